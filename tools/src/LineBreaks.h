// LineBreaks: where each edition's lines may break.
#pragma once
// Where a line may break in each edition: Korean and English between words (at spaces only),
// Japanese between phrases (bunsetsu), keeping the line-start and line-end rules (kinsoku) for
// punctuation, brackets and small kana.
#include <string>
#include <vector>

#include "Lang.h"

namespace assets {

// Byte offsets in `paragraph` (plain text, no line breaks) at which a new line may begin,
// ascending; 0 is not listed. After a space the offset is that of the next word.
std::vector<int> breakOpportunities(Lang lang, const std::string& paragraph);

// The kinsoku rules: characters that may not begin a line (closing punctuation, small kana, the
// long-vowel mark) and that may not end one (opening brackets).
bool mayNotBeginLine(const std::string& text, int offset);
bool mayNotEndLine(const std::string& text, int offset);

// Byte length of the UTF-8 character at `offset` (1 for a stray byte).
int utf8Length(const std::string& text, int offset);

}  // namespace assets
