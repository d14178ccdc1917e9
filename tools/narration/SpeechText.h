// SpeechText: what the voice is given for one drawn text (a paragraph, a bubble's words): one
// spoken token per word of the layout, joined by spaces, with each word's place in the spoken text
// so that the voice's word events lead back to the words. Korean and English speak the words as
// written; Japanese speaks each phrase in the katakana of its pronunciation from MeCab, since the
// voice reads kana only. A few written forms are spoken in full in every edition ("km", "°C").
#pragma once

#include <string>
#include <vector>

#include "Lang.h"
#include "TextLog.h"

namespace narration {

struct SpokenWord {
    int first = 0, last = 0;  // code points of the spoken text: [first, last)
};

struct SpeechText {
    std::string text;               // UTF-8, words separated by one space
    std::vector<SpokenWord> words;  // one per word of the drawn text, in order
};

/// Throws when a Japanese word keeps a kanji MeCab has no reading for.
SpeechText speechFor(assets::Lang lang, const assets::DrawnText& drawn);

}  // namespace narration
