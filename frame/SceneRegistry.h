// SceneRegistry: which class builds the screen of each scene number. The navigation bar's factory
// (SceneGUI::createSceneByIndex) and the index map build scenes through it; the pages library fills
// it with one line per page (pages/BookPages.cpp), and the cover registers itself by name.
// A number without a builder builds nothing.
#pragma once

#include <map>
#include <string>

namespace engine {
class Scene;
}

class SceneRegistry {
  public:
    /// A screen's static createScene().
    using Creator = engine::Scene* (*)();

    /// The registry of the run, made on first use.
    static SceneRegistry& instance();
    /// Drops it with every builder; the next instance() makes an empty one (tests).
    static void resetInstance();

    /// Registers (or replaces) the builder of scene number `index`; null removes it.
    void add(int index, Creator creator);
    /// Registers (or replaces) the builder of a screen known by name ("cover", "index", "load").
    void addNamed(const std::string& name, Creator creator);
    bool has(int index) const { return byIndex_.count(index) != 0; }
    bool hasNamed(const std::string& name) const { return byName_.count(name) != 0; }

    /// A new scene for the number; null (and one log line) when nothing builds it.
    engine::Scene* create(int index) const;
    /// A new scene for the name; null (and one log line) when nothing builds it.
    engine::Scene* createNamed(const std::string& name) const;

  private:
    std::map<int, Creator> byIndex_;
    std::map<std::string, Creator> byName_;
};
