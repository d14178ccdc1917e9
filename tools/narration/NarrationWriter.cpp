/*
 * Turns a job into sound and word times, then into the two files on disk. speak() first compares
 * the job's digest with the one in an earlier timing file and either takes over the old times or
 * has the voice speak each text, joining the samples into one track. write() encodes that track
 * unless it was kept, and writes the timing file in both cases. Times carry no word of their own:
 * both functions pair them with the job's words by position, so the order of texts and words must
 * not change between the calls.
 */
#include "NarrationWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Mp3Encoder.h"
#include "SpeechText.h"
#include "frame/NarrationTiming.h"

namespace narration {

namespace fs = std::filesystem;

namespace {

// Raised whenever the way words become sound changes (the spoken forms, the timing rules).
constexpr int kSpeechRevision = 1;
// LAME's VBR scale: speech at the voice's own 22 kHz stays clear at about 40 kbit/s. (Resampling
// to 16 kHz saves little and loses the sound's exact length.)
constexpr int kMp3Quality = 7;

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned char because a signed byte above 127 would sign-extend into the high bits,
    // making the digest depend on the platform's char.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

size_t wordCount(const NarrationJob& job) {
    size_t n = 0;
    for (const auto& t : job.texts) n += t.words.size();
    return n;
}

}  // namespace

// Everything that shapes the sound goes into the key: voice settings, revision, pause, MP3 quality
// and the spoken form of each text. Word boxes stay out, so words that only moved in the picture
// do not cause new speech.
std::string speechDigest(const NarrationJob& job) {
    std::string key = describe(voiceSettingsFor(job.lang)) + "\nrevision " + std::to_string(kSpeechRevision) +
                      " pause " + std::to_string(kParagraphPause) + " mp3 " + std::to_string(kMp3Quality);
    for (const auto& text : job.texts) key += "\n" + speechFor(job.lang, text).text;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(key)));
    return hex;
}

SpokenNarration speak(Voice& voice, const NarrationJob& job, const std::string& outDir) {
    SpokenNarration out;
    // Only a pointer is kept, so the job must outlive the result until write() has used it.
    out.job = &job;
    out.digest = speechDigest(job);
    const fs::path dir(outDir);
    if (fs::exists(dir / job.sound) && fs::exists(dir / job.timing)) {
        std::string error;
        auto old = parseNarrationTiming(readFile(dir / job.timing), error);
        // The word count must match as well as the digest, since the old times are handed to the
        // words by index.
        if (old && old->speech == out.digest && old->words.size() == wordCount(job)) {
            out.kept = true;
            out.seconds = old->duration;
            for (const NarrationWord& w : old->words) out.times.push_back({w.start, w.end});
            return out;
        }
    }
    for (size_t t = 0; t < job.texts.size(); ++t) {
        const SpeechText speech = speechFor(job.lang, job.texts[t]);
        Utterance u = voice.speak(job.lang, speech.text);
        if (u.samples.empty()) throw std::runtime_error("the voice said nothing for: " + speech.text);
        out.sampleRate = u.sampleRate;
        if (t > 0)
            out.samples.insert(out.samples.end(), static_cast<size_t>(kParagraphPause * u.sampleRate), 0);
        // Taken after the pause is added and before this text's samples are. At 22050 Hz, a first
        // text of 22050 samples and a pause of 11025 give 33075 / 22050 = 1.5 s, so a word 0.2 s
        // into the second text starts at 1.7 s.
        const double offset = double(out.samples.size()) / u.sampleRate;
        for (const WordTime& w : wordTimes(speech, u))
            out.times.push_back({offset + w.start, offset + w.end});
        out.samples.insert(out.samples.end(), u.samples.begin(), u.samples.end());
    }
    // The rate is set by the loop above, so a job needs at least one text; readPlan refuses those
    // without.
    out.seconds = double(out.samples.size()) / out.sampleRate;
    size_t k = 0;
    for (const auto& text : job.texts)
        for (const auto& word : text.words) {
            const WordTime& w = out.times.at(k++);
            // Less than a millisecond counts as no time. Throwing here comes before write(), so
            // nothing of this job has reached the disk.
            if (w.end - w.start < 0.001)
                throw std::runtime_error("the word \"" +
                                         text.plain.substr(word.start, word.end - word.start) +
                                         "\" gets no time in the sound");
        }
    return out;
}

bool write(const SpokenNarration& spoken, const std::string& outDir, std::string& error) {
    const NarrationJob& job = *spoken.job;
    const fs::path dir(outDir);
    std::error_code ec;
    fs::create_directories((dir / job.sound).parent_path(), ec);
    if (!spoken.kept) {
        sound::AudioBuffer audio(1, spoken.samples.size());
        // Scales 16-bit samples to floats from -1.0 (-32768) to just under 1.0 (32767).
        for (size_t i = 0; i < spoken.samples.size(); ++i) audio.samples[i] = spoken.samples[i] / 32768.0f;
        sound::Mp3Options options;
        options.vbrQuality = kMp3Quality;
        options.sampleRate = spoken.sampleRate;
        std::vector<uint8_t> mp3 = sound::encodeMp3(audio, options, error);
        if (mp3.empty()) return false;
        std::ofstream out(dir / job.sound, std::ios::binary);
        out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
        if (!out) {
            error = "cannot write " + (dir / job.sound).string();
            return false;
        }
    }
    // Written after the sound, because the digest in it is what lets a later run keep that sound.
    // The boxes come from the current job even when the times are old.
    NarrationTiming timing;
    timing.sound = job.sound;
    timing.speech = spoken.digest;
    timing.duration = spoken.seconds;
    size_t k = 0;
    for (const auto& text : job.texts)
        for (const auto& word : text.words) {
            const WordTime& t = spoken.times.at(k++);
            timing.words.push_back({t.start, t.end, float(word.x), float(word.y), float(word.w),
                                    float(word.h), text.plain.substr(word.start, word.end - word.start)});
        }
    std::ofstream out(dir / job.timing, std::ios::binary);
    out << formatNarrationTiming(timing);
    if (!out) {
        error = "cannot write " + (dir / job.timing).string();
        return false;
    }
    return true;
}

}  // namespace narration
