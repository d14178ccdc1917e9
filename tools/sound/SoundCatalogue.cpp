/*
 * Ties each asset name to its expected length and the function that renders it, and turns one such
 * entry into an MP3 file. writeSound renders, compares the length with the table, encodes with
 * loop context for music, and moves the finished file into place. A step whose failure it detects
 * fills error and returns false.
 */
#include "SoundCatalogue.h"

#include <filesystem>
#include <fstream>

#include "Effects.h"
#include "Mp3Encoder.h"
#include "Music.h"

namespace sound {

namespace {
constexpr size_t seconds(double s) {
    return static_cast<size_t>(s * kSampleRate + 0.5);
}
}  // namespace

const std::vector<SoundSpec>& soundCatalogue() {
    // Built on the first call, which C++ guarantees happens once even with several threads. The
    // list is never changed afterwards, so workers can share it and pointers from findSound stay
    // valid while the program runs.
    static const std::vector<SoundSpec> catalogue{
        {"Sound/main_BGM.mp3", true, seconds(48.0), composeMainTheme},
        {"Sound/home.mp3", true, seconds(32.0), composeCoverTheme},
        {"Sound/p22_BGM.mp3", true, seconds(40.0), composeFlightTheme},
        {"Sound/ending.mp3", true, seconds(60.0), composeEndingTheme},
        {"Sound/button.mp3", false, seconds(0.18), makeButton},
        {"Sound/IndexSceneButton.mp3", false, seconds(0.6), makeIndexButton},
        {"Sound/Lighting.mp3", false, seconds(1.6), makeLighting},
        {"Sound/PageNext.mp3", false, seconds(0.45), makePageNext},
        {"Sound/PagePrv.mp3", false, seconds(0.45), makePagePrev},
        {"Sound/textPageSlide.mp3", false, seconds(0.3), makeTextPageSlide},
        {"Sound/PopupSound.mp3", false, seconds(0.35), makePopup},
        {"Sound/blip_voice.mp3", false, seconds(0.75), makeBlipVoice},
        {"Sound/slidebar.mp3", false, seconds(0.28), makeSlidebar},
        {"Sound/wordexplain.mp3", false, seconds(0.7), makeWordExplain},
        {"Sound/p4_light_on.mp3", false, seconds(0.7), makeLightOn},
        {"Sound/p4_light_off.mp3", false, seconds(0.6), makeLightOff},
        {"Sound/p5_moonbutton.mp3", false, seconds(0.25), makeMoonButton},
        {"Sound/index_ship.mp3", false, seconds(2.0), makeIndexShip},
        {"Sound/landing.mp3", false, seconds(2.0), makeLanding},
        {"Sound/go.mp3", false, seconds(2.0), makeTakeOff},
        {"Sound/end_menu.mp3", false, seconds(0.45), makeEndMenu},
    };
    return catalogue;
}

// Compares the full name exactly, folder and extension included, and returns null when nothing
// matches.
const SoundSpec* findSound(const std::string& name) {
    for (const SoundSpec& s : soundCatalogue())
        if (s.name == name) return &s;
    return nullptr;
}

bool writeSound(const SoundSpec& spec, const std::string& outDir, std::string& error) {
    AudioBuffer audio = spec.make();
    // The table and the composing code state the length separately. This catches a change made to
    // only one of them before any file is touched.
    if (audio.frames() != spec.frames) {
        error = spec.name + ": made " + std::to_string(audio.frames()) + " frames, expected " +
                std::to_string(spec.frames);
        return false;
    }
    Mp3Options options;
    // These frames are added to both 12-bit fields of the LAME tag, so a larger context soon meets
    // their limit of 4095.
    if (spec.music) options.loopContext = 1152;  // one MPEG frame of the loop on each side
    std::vector<uint8_t> mp3 = encodeMp3(audio, options, error);
    if (mp3.empty()) {
        error = spec.name + ": " + error;
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path path = fs::path(outDir) / spec.name;
    std::error_code ec;
    // The result is not examined here; if the folder is missing, opening the file below fails and
    // reports it.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // The temporary file lies in the target's own folder, so the rename stays on one file system
    // and the final name never shows a half-written MP3.
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace sound
