#include "Voice.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <stdexcept>

namespace narration {

namespace {

// espeak-ng's own voice of each language: clearly a machine, as the book's robots are, and clear
// enough to follow. A higher pitch makes a small, friendly robot; 130 to 140 words a minute is
// the pace of reading aloud to a six-year-old; a slightly narrower range keeps it even; a short
// gap between words lets the eye follow the lit word.
constexpr VoiceSettings kKorean{"ko", 140, 64, 40, 1};
constexpr VoiceSettings kEnglish{"en-us", 135, 64, 40, 1};
constexpr VoiceSettings kJapanese{"ja", 140, 64, 40, 1};

Utterance* current = nullptr;

int collect(short* wav, int count, espeak_EVENT* events) {
    if (!current) return 1;
    if (wav && count > 0) current->samples.insert(current->samples.end(), wav, wav + count);
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        const double seconds = e->audio_position / 1000.0;
        if (e->type == espeakEVENT_WORD && e->length > 0)
            current->words.push_back({e->text_position - 1, seconds});
        else if (e->type == espeakEVENT_END)
            current->clauseEnds.push_back(seconds);
    }
    return 0;
}

}  // namespace

const VoiceSettings& voiceSettingsFor(assets::Lang lang) {
    switch (lang) {
        case assets::Lang::Korean:
            return kKorean;
        case assets::Lang::Japanese:
            return kJapanese;
        default:
            return kEnglish;
    }
}

std::string describe(const VoiceSettings& s) {
    return std::string("espeak-ng ") + espeak_Info(nullptr) + " " + s.voice + " rate " +
           std::to_string(s.rate) + " pitch " + std::to_string(s.pitch) + " range " +
           std::to_string(s.range) + " gap " + std::to_string(s.wordGap);
}

Voice::Voice() {
    sampleRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (sampleRate_ <= 0) throw std::runtime_error("espeak-ng cannot start (is espeak-ng-data installed?)");
    espeak_SetSynthCallback(collect);
}

Voice::~Voice() {
    espeak_Terminate();
}

Utterance Voice::speak(assets::Lang lang, const std::string& text) {
    const VoiceSettings& s = voiceSettingsFor(lang);
    if (espeak_SetVoiceByName(s.voice) != EE_OK)
        throw std::runtime_error(std::string("espeak-ng has no voice ") + s.voice);
    espeak_SetParameter(espeakRATE, s.rate, 0);
    espeak_SetParameter(espeakPITCH, s.pitch, 0);
    espeak_SetParameter(espeakRANGE, s.range, 0);
    espeak_SetParameter(espeakWORDGAP, s.wordGap, 0);
    Utterance out;
    out.sampleRate = sampleRate_;
    current = &out;
    espeak_ERROR status =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    if (status == EE_OK) status = espeak_Synchronize();
    current = nullptr;
    if (status != EE_OK) throw std::runtime_error("espeak-ng could not speak: " + text);
    return out;
}

}  // namespace narration
