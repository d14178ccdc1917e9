// Narrator: the robots' voice on a scene, with "Read to me" on ("isReadToMe", read when the
// scene is built). It reads a picture's narration by the picture's stem ("HB_2_1", "p10_BB"):
// the sound "Sound/Narration/<stem><suffix>.mp3" of the installed package, timed by its timing
// file (NarrationTiming.h), on simulated time: the word lit at a frame is the word whose interval
// holds the frames since the reading began. The music is lowered while it speaks and raised when
// it ends or stops; a new reading replaces the one before; the voice stops at once when the scene
// starts to leave. Every start, word and stop goes to the audio log. A missing or bad timing file
// gives no voice and one log line.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "frame/NarrationTiming.h"

/// The narration stem of a picture's name pattern: "%sHB_2_1%s.png" and "p2_bb%s.png" give "HB_2_1"
/// and "p2_bb" (the folder, the "%s" of folder and suffix and the extension left out).
std::string narrationStem(const std::string& picturePattern);

class Narrator : public engine::Node {
  public:
    static constexpr const char* kFolder = "Sound/Narration/";
    /// The music's level while the voice speaks, as a share of its level before.
    static constexpr float kMusicShare = 0.3f;

    /// A narrator for the edition of `langSuffix`, on when "Read to me" is.
    static Narrator* create(const std::string& langSuffix);
    explicit Narrator(std::string langSuffix);
    const char* kind() const override { return "Narrator"; }

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }

    /// Reads the whole narration of `stem`; false (and silent) when off or when it has none.
    bool read(const std::string& stem);
    /// Reads word `index` of the narration of `stem` alone.
    bool readWord(const std::string& stem, int index);
    /// Stops the voice (nothing when silent).
    void stop();
    /// Stops only a reading of `stem` (a bubble closing while another one speaks leaves it).
    void stopReading(const std::string& stem);

    /// Whether the voice speaks in this frame.
    bool isReading() const;
    /// The stem being read, empty when silent.
    std::string readingStem() const;
    /// The word lit in this frame, -1 when none.
    int litWord() const;
    /// Counts the readings started, so that a touch can tell whether one started while it lasted.
    unsigned readings() const { return readings_; }
    /// The timing of `stem`, loaded on first use; null when it has none.
    const NarrationTiming* timingOf(const std::string& stem);

    void update(float dt) override;
    void onExitTransitionDidStart() override;
    void onExit() override;

  private:
    struct Reading {
        std::string stem;
        const NarrationTiming* timing = nullptr;
        unsigned long long startFrame = 0;
        int onlyWord = -1;  // a tapped word alone
        double offset = 0;  // seconds of the sound where the voice began
        double end = 0;     // seconds of the sound where it ends
        int loggedWord = -1;
    };

    bool begin(const std::string& stem, int onlyWord);
    /// Ends the reading, leaving the music where it is.
    void silence();
    double secondsRead() const;
    void logWord(int index);

    std::string langSuffix_;
    bool on_ = false;
    std::optional<Reading> reading_;
    std::map<std::string, std::optional<NarrationTiming>> timings_;
    std::optional<float> musicBefore_;
    unsigned readings_ = 0;
};
