// Registry: which painter draws which asset, by manifest pattern.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Image.h"
#include "Lang.h"

namespace assets {

class TextLog;

// What a painter knows about the picture it draws.
struct PaintContext {
    std::string key;            // manifest pattern with {L} kept, e.g. "Images/Scenes/p8/p8_bg{L}.png"
    Lang lang = Lang::English;  // the edition (English for pictures without variants)
    std::vector<int> numbers;   // values of the name's {a..b} ranges
    TextLog* log = nullptr;     // where the painter records the text it draws
    int number(size_t i = 0) const { return numbers.at(i); }
};

using Painter = std::function<Image(const PaintContext&)>;

// Painters by manifest pattern; each art module registers its own.
class Registry {
  public:
    static Registry& get();
    void add(const std::string& key, Painter painter);
    // Painters for a family of names: used when no exact key matches.
    void addFallback(std::function<bool(const std::string&)> matches, Painter painter);
    const Painter* find(const std::string& key) const;

  private:
    std::map<std::string, Painter> exact_;
    std::vector<std::pair<std::function<bool(const std::string&)>, Painter>> fallbacks_;
};

// Registers every art module's painters once (see ArtModules.cpp).
void registerAllArt();

}  // namespace assets
