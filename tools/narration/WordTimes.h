// WordTimes: when each word of a spoken text is heard, from the voice's word events. The voice
// runs some words together (Korean particles, short English words) and then reports one event for
// the run or none; such words share the time between the words around them by their length,
// clause by clause: a word that opens a clause starts where the voice is heard again after the
// clause's pause. So every word gets an interval, in order.
#pragma once

#include <vector>

#include "SpeechText.h"
#include "Voice.h"

namespace narration {

struct WordTime {
    double start = 0, end = 0;  // seconds
};

/// One interval per word of `speech`, inside the utterance: a word starts at the first event
/// inside it (an event no later than the word before it is ignored), or where its share of the
/// time between its known neighbours begins; it ends where the next word starts, or at the end of
/// its clause when that comes first.
std::vector<WordTime> wordTimes(const SpeechText& speech, const Utterance& utterance);

}  // namespace narration
