// BookApplication: the book's application object, made once by the host when the program starts.
// When launching has finished it fixes the display (1024 x 768 design points, the whole design
// area shown, 60 frames a second) and runs the first scene inside a 0.3 s fade; going to the
// background stops the frame loop and coming back starts it, nothing else.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

class BookApplication {
  public:
    /// The name of the display view the application makes when the host has none yet.
    static constexpr const char* kViewName = "My Game";
    static constexpr float kDesignWidth = 1024, kDesignHeight = 768;
    /// The engine's number for the show-all policy (the only one the director offers).
    static constexpr int kShowAllPolicy = 2;

    /// Makes the first scene (the loading scene).
    using SceneCreator = engine::Scene* (*)();
    /// Gives the host's display view, making one with the given name when there is none.
    using ViewProvider = std::function<void(const std::string& name)>;

    BookApplication(SceneCreator firstScene, ViewProvider viewProvider = {});
    /// Scripted runs that start on a chosen scene run it at once, without the fade.
    void setFirstSceneFades(bool fades) { firstSceneFades_ = fades; }

    /// Returns true once the display is set up and the first scene runs.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

  private:
    SceneCreator firstScene_;
    ViewProvider viewProvider_;
    bool firstSceneFades_ = true;
};
