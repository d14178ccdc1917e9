/*
 * Compares the three parsed text files and gathers the disagreements as messages instead of
 * stopping at the first. One walk goes down the three trees in step, matching keys and counts of
 * "[[" marks. A second walk takes each edition alone and looks for line breaks, outer spaces and
 * paragraphs that stop mid-sentence. Both append to the same vector, so the comparison messages
 * come first.
 */
#include "EditionChecks.h"

#include <nlohmann/json.hpp>

namespace assets {

namespace {

// Indexed like the editions arrays: 0 Korean, 1 English, 2 Japanese. compare() uses index 1 as its
// reference.
const char* const kFiles[] = {"text_kr.json", "text_en.json", "text_jp.json"};

int countMarks(const std::string& s) {
    int n = 0;
    // Stepping past both brackets keeps matches from overlapping: "[[[[" counts as 2, not 3.
    for (size_t i = s.find("[["); i != std::string::npos; i = s.find("[[", i + 2)) ++n;
    return n;
}

// Sums over nested arrays and objects; numbers, booleans and null count as 0. Only the total is
// compared, so an entry may be split into paragraphs differently in each edition.
int marksIn(const nlohmann::json& j) {
    if (j.is_string()) return countMarks(j.get<std::string>());
    int n = 0;
    if (j.is_array() || j.is_object())
        for (const auto& v : j) n += marksIn(v);
    return n;
}

bool endsSentence(const std::string& s) {
    static const char* const ends[] = {".", "!", "?", "。", "！", "？", "」", "\"", ")", "）"};
    for (const char* e : ends) {
        std::string end(e);
        // The size test comes first because the unsigned subtraction would wrap for a short
        // string. Whole byte sequences are compared, since the full-width marks take three bytes
        // each in UTF-8.
        if (s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0) return true;
    }
    return false;
}

void checkStrings(const nlohmann::json& j, const std::string& file, const std::string& path,
                  std::vector<std::string>& faults) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.find('\n') != std::string::npos)
            faults.push_back(file + ": '" + path + "' has a hand line break; write whole paragraphs");
        // front() and back() are undefined on an empty string, hence the first test.
        if (!s.empty() && (s.front() == ' ' || s.back() == ' '))
            faults.push_back(file + ": '" + path + "' begins or ends with a space");
    } else if (j.is_object()) {
        // Builds paths such as "a/b/0" with no leading slash. Array positions count from 0 here,
        // while checkParagraphs numbers paragraphs from 1.
        for (const auto& [k, v] : j.items()) checkStrings(v, file, path.empty() ? k : path + "/" + k, faults);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            checkStrings(j[i], file, path + "/" + std::to_string(i), faults);
    }
}

// A text page's paragraphs are whole sentences: one that stops mid-sentence is a line broken by hand.
void checkParagraphs(const std::string& key, const nlohmann::json& j, const std::string& file,
                     std::vector<std::string>& faults) {
    if (key.rfind("HB_", 0) != 0 || !j.is_array()) return;
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i].is_string() && !endsSentence(j[i].get<std::string>()))
            faults.push_back(file + ": '" + key + "' paragraph " + std::to_string(i + 1) +
                             " stops mid-sentence (a line broken by hand): " + j[i].get<std::string>());
}

// `path` is empty at the root and otherwise ends in "/", so a key can be appended directly.
void compare(const nlohmann::json* editions[3], const std::string& path, std::vector<std::string>& faults) {
    // Entries: the same keys in every edition, object by object.
    if (editions[1]->is_object()) {
        for (int e = 0; e < 3; ++e) {
            if (!editions[e]->is_object()) {
                faults.push_back(std::string(kFiles[e]) + ": '" + path +
                                 "' is not a group of entries as in " + kFiles[1]);
                return;
            }
        }
        // Each edition's keys are looked up in all three, so a key that only the Japanese file
        // lacks gives two messages, one for each edition that has it.
        for (int e = 0; e < 3; ++e)
            for (const auto& [key, value] : editions[e]->items())
                for (int other = 0; other < 3; ++other)
                    if (!editions[other]->contains(key))
                        faults.push_back(std::string(kFiles[other]) + ": no entry '" + path + key + "' (" +
                                         kFiles[e] + " has it)");
        for (const auto& [key, value] : editions[1]->items()) {
            // Missing keys are already reported, and at() would throw on them.
            if (!editions[0]->contains(key) || !editions[2]->contains(key)) continue;
            const nlohmann::json* sub[3] = {&editions[0]->at(key), &value, &editions[2]->at(key)};
            compare(sub, path + key + "/", faults);
        }
        return;
    }
    // Words: the same number of marked words in every edition.
    const int marks[3] = {marksIn(*editions[0]), marksIn(*editions[1]), marksIn(*editions[2])};
    if (marks[0] != marks[1] || marks[2] != marks[1]) {
        // Drops the closing slash: "a/b/" is reported as "a/b".
        std::string entry = path.empty() ? path : path.substr(0, path.size() - 1);
        faults.push_back("'" + entry + "' marks " + std::to_string(marks[0]) + " word(s) in " + kFiles[0] +
                         ", " + std::to_string(marks[1]) + " in " + kFiles[1] + " and " +
                         std::to_string(marks[2]) + " in " + kFiles[2] +
                         "; the editions mark the same words");
    }
}

}  // namespace

std::vector<std::string> editionFaults(const nlohmann::json& korean, const nlohmann::json& english,
                                       const nlohmann::json& japanese) {
    std::vector<std::string> faults;
    const nlohmann::json* editions[3] = {&korean, &english, &japanese};
    compare(editions, "", faults);
    for (int e = 0; e < 3; ++e) {
        checkStrings(*editions[e], kFiles[e], "", faults);
        if (editions[e]->is_object())
            for (const auto& [key, value] : editions[e]->items())
                checkParagraphs(key, value, kFiles[e], faults);
    }
    return faults;
}

}  // namespace assets
