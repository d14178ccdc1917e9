// EditionChecks: the checks that the three editions' text files hold the same book.
#pragma once
// One book in three editions: the text files must have the same entries, the same marked words in
// each entry, and no hand-made line breaks (the generator wraps every paragraph itself).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace assets {

// Every disagreement between the editions' words (given in Korean, English, Japanese order) and
// every hand line break, one message each naming the file and the entry; empty when the three
// agree.
std::vector<std::string> editionFaults(const nlohmann::json& korean, const nlohmann::json& english,
                                       const nlohmann::json& japanese);

}  // namespace assets
