/*
 * Plays one narration at a time and derives the lit word from the frame count. read and readWord
 * both go through begin, which fills reading_; update then logs each new word and calls stop at
 * the end. The music level is held apart from the reading: begin saves it in musicBefore_, silence
 * leaves it lowered, and stop puts it back.
 */
#include "frame/Narrator.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

std::string narrationStem(const std::string& pattern) {
    std::string stem = pattern.substr(pattern.rfind('/') == std::string::npos ? 0 : pattern.rfind('/') + 1);
    for (size_t at = stem.find("%s"); at != std::string::npos; at = stem.find("%s")) stem.erase(at, 2);
    const std::string png = ".png";
    if (stem.size() > png.size() && stem.compare(stem.size() - png.size(), png.size(), png) == 0)
        stem.resize(stem.size() - png.size());
    return stem;
}

Narrator* Narrator::create(const std::string& langSuffix) {
    auto* narrator = new Narrator(langSuffix);
    if (!narrator->init()) {
        delete narrator;
        return nullptr;
    }
    narrator->autorelease();
    narrator->setOn(AppConfig::getInstance()->getUserDefaultIsReadToMe());
    // Without the updates a reading would neither log its later words nor end and raise the music
    // by itself.
    narrator->scheduleUpdate();
    return narrator;
}

Narrator::Narrator(std::string langSuffix) : langSuffix_(std::move(langSuffix)) {}

const NarrationTiming* Narrator::timingOf(const std::string& stem) {
    auto it = timings_.find(stem);
    if (it == timings_.end()) {
        const std::string path = GET_FULL_PATH_FILE(kFolder + stem + langSuffix_ + ".timing");
        std::optional<NarrationTiming> timing;
        if (auto text = engine::FileUtils::instance().getStringFromFile(path)) {
            std::string error;
            timing = parseNarrationTiming(*text, error);
            if (!timing) engine::log("narration: %s is not a timing file (%s)", path.c_str(), error.c_str());
        } else {
            engine::log("narration: no narration %s", path.c_str());
        }
        // A failure is stored too, as an empty entry, so a missing file is looked for and logged
        // once per stem. Entries of a std::map keep their address when others are added, which
        // keeps Reading::timing valid; an entry must not be erased while it is being read.
        it = timings_.emplace(stem, std::move(timing)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool Narrator::read(const std::string& stem) {
    return begin(stem, -1);
}

bool Narrator::readWord(const std::string& stem, int index) {
    return begin(stem, index);
}

bool Narrator::begin(const std::string& stem, int onlyWord) {
    if (!on_) return false;
    const NarrationTiming* timing = timingOf(stem);
    if (!timing) return false;
    // The cast matters: compared as unsigned, the -1 that stands for the whole narration would
    // count as out of range. All checks up to here come before silence, so a refused request
    // leaves the current reading running.
    if (onlyWord >= static_cast<int>(timing->words.size())) return false;
    silence();  // the music stays down from one reading to the next
    Reading r;
    r.stem = stem;
    r.timing = timing;
    r.onlyWord = onlyWord;
    r.startFrame = engine::Director::instance().getFrameCount();
    r.offset = onlyWord >= 0 ? timing->words[onlyWord].start : 0;
    r.end = onlyWord >= 0 ? timing->words[onlyWord].end : timing->duration;
    auto& audio = engine::AudioEngine::instance();
    const std::string sound = GET_FULL_PATH_FILE(timing->sound);
    if (!(onlyWord >= 0 ? audio.playNarration(sound, r.offset, r.end) : audio.playNarration(sound))) {
        audio.stopNarration();
        return false;
    }
    // Saved only when no level is held yet. A second reading would otherwise take the lowered
    // level for the original: 1.0 becomes 0.3, then 0.09, and stop would restore 0.3.
    if (!musicBefore_) {
        musicBefore_ = audio.getBackgroundMusicVolume();
        audio.setBackgroundMusicVolume(*musicBefore_ * kMusicShare);
    }
    reading_ = r;
    ++readings_;
    logWord(litWord());
    return true;
}

double Narrator::secondsRead() const {
    if (!reading_) return 0;
    const auto& director = engine::Director::instance();
    // A word alone begins at its own place in the sound: from an offset of 2.0 s, 30 frames of
    // 1/60 s give 2.5 s, which compares directly with the timing's starts and ends.
    return reading_->offset + static_cast<double>(director.getFrameCount() - reading_->startFrame) *
                                  director.getAnimationInterval();
}

bool Narrator::isReading() const {
    return reading_ && secondsRead() < reading_->end;
}

std::string Narrator::readingStem() const {
    return isReading() ? reading_->stem : std::string();
}

int Narrator::litWord() const {
    if (!reading_) return -1;
    const double t = secondsRead();
    if (t >= reading_->end) return -1;
    const int word = reading_->timing->wordAt(t);
    // Neighbouring words may overlap by a fraction of a millisecond, so wordAt can still name the
    // word before the tapped one; that one is not shown as lit.
    return reading_->onlyWord < 0 || word == reading_->onlyWord ? word : -1;
}

void Narrator::logWord(int index) {
    // update calls this every frame; loggedWord keeps it to one log entry per word.
    if (!reading_ || index < 0 || index == reading_->loggedWord) return;
    reading_->loggedWord = index;
    engine::AudioEngine::instance().logNarrationWord(index, reading_->timing->words[index].text);
}

void Narrator::silence() {
    if (!reading_) return;
    reading_.reset();
    engine::AudioEngine::instance().stopNarration();
}

void Narrator::stop() {
    silence();
    if (musicBefore_) {
        engine::AudioEngine::instance().setBackgroundMusicVolume(*musicBefore_);
        musicBefore_.reset();
    }
}

void Narrator::stopReading(const std::string& stem) {
    if (reading_ && reading_->stem == stem) stop();
}

void Narrator::update(float) {
    if (!reading_) return;
    // Tested before logging, since stop clears reading_.
    if (secondsRead() >= reading_->end) {
        stop();
        return;
    }
    logWord(litWord());
}

void Narrator::onExitTransitionDidStart() {
    stop();
    engine::Node::onExitTransitionDidStart();
}

// Covers a node removed without a transition. After onExitTransitionDidStart this second stop
// finds nothing left to do.
void Narrator::onExit() {
    stop();
    engine::Node::onExit();
}
