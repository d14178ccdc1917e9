// BaseScene: the base of every book screen but the loading scene. It takes the language suffix and
// the music and effect settings once, when the screen is initialised, records which scene is
// showing, and owns the class-wide music marker that decides when the main music is restarted.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "frame/SceneIndex.h"

class BaseScene : public engine::Layer {
  public:
    /// Which background music the book started last: 0 the main page music, 1 page 22's, 2 at
    /// program start and after the cover's overlay started the cover music, 3 the ending's, 4 after
    /// the index map stopped the music.
    static int _mBGMType;

    bool init() override;
    /// Once the screen is in, the pictures of the screens its buttons lead to are decoded ahead.
    void onEnterTransitionDidFinish() override;
    const char* className() const override { return "BaseScene"; }

    /// Stores the scene number and persists it under "isPageIndex" at once.
    void setPageIndex(SceneIndex index);
    SceneIndex getPageIndex() const { return pageIndex; }

    /// Builds the screen's nodes.
    virtual void loadRes() = 0;
    /// Empty here; page 2 overrides it with an empty body of its own.
    virtual void getLanguageByConfig() {}

    std::string langSuffix;  // "_kr", "" or "_jp"
    SceneIndex pageIndex = SceneIndex(0);
    bool isBGM = false;
    bool isEffect = false;
};
