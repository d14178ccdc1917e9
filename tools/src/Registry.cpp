/*
 * Keeps painters under exact keys and behind predicates, and answers lookups from one instance
 * that get() shares across the program.
 */
#include "Registry.h"

#include <stdexcept>

namespace assets {

Registry& Registry::get() {
    static Registry r;
    return r;
}

void Registry::add(const std::string& key, Painter painter) {
    if (!exact_.emplace(key, std::move(painter)).second) throw std::logic_error("two painters for " + key);
}

void Registry::addFallback(std::function<bool(const std::string&)> matches, Painter painter) {
    fallbacks_.emplace_back(std::move(matches), std::move(painter));
}

const Painter* Registry::find(const std::string& key) const {
    auto it = exact_.find(key);
    if (it != exact_.end()) return &it->second;
    // Fallbacks are tried in the order they were added, so an earlier match hides later ones.
    for (const auto& [matches, painter] : fallbacks_)
        if (matches(key)) return &painter;
    return nullptr;
}

}  // namespace assets
