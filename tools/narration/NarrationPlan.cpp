/*
 * Joins two JSON files into the list of narrations to make. Each manifest entry of the narration
 * kind becomes one job, in manifest order, and its picture's name is the key that finds the words
 * in the layout. Problems are thrown, so a caller gets the whole plan or nothing.
 */
#include "NarrationPlan.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace narration {

namespace {

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return nlohmann::json::parse(in);
}

assets::Lang langOf(const std::string& code) {
    for (assets::Lang lang : assets::kAllLangs)
        if (code == assets::codeOf(lang)) return lang;
    throw std::runtime_error("unknown edition " + code);
}

// "Sound/Narration/HB_2_1_kr.mp3" loses its folder, then ".mp3", then the edition's suffix,
// leaving "HB_2_1". Without a slash, npos + 1 wraps to 0 and the whole name is taken.
std::string stemOf(const std::string& sound, assets::Lang lang) {
    std::string file = sound.substr(sound.rfind('/') + 1);
    file = file.substr(0, file.rfind('.'));
    const std::string suffix = assets::suffixOf(lang);
    // Strictly longer, so that a name consisting only of the suffix is not cut down to an empty
    // stem.
    if (!suffix.empty() && file.size() > suffix.size() &&
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        file.resize(file.size() - suffix.size());
    return file;
}

}  // namespace

std::vector<NarrationJob> readPlan(const std::string& assetsDir) {
    const nlohmann::json manifest = readJson(assetsDir + "/manifest.json");
    const nlohmann::json layout = readJson(assetsDir + "/text-layout.json");
    std::vector<NarrationJob> jobs;
    for (const auto& entry : manifest.at("assets")) {
        if (entry.at("kind") != "narration") continue;
        NarrationJob job;
        job.sound = entry.at("name");
        job.timing = entry.at("timing");
        job.picture = entry.at("picture");
        job.lang = langOf(entry.at("language"));
        job.stem = stemOf(job.sound, job.lang);
        // Tested before at(), whose own exception would not say which narration is affected.
        if (!layout.contains(job.picture) || !layout.at(job.picture).contains("readAloud"))
            throw std::runtime_error(job.sound + ": the picture " + job.picture +
                                     " has no words laid out to read");
        for (const auto& t : layout.at(job.picture).at("readAloud")) {
            assets::DrawnText text{t.at("plain"), {}};
            for (const auto& w : t.at("words"))
                text.words.push_back({w.at(0), w.at(1), w.at(2), w.at(3), w.at(4), w.at(5)});
            // A text without words is dropped here, so it adds neither speech nor a pause to the
            // sound.
            if (!text.words.empty()) job.texts.push_back(std::move(text));
        }
        if (job.texts.empty())
            throw std::runtime_error(job.sound + ": the picture " + job.picture + " draws no words");
        jobs.push_back(std::move(job));
    }
    return jobs;
}

}  // namespace narration
