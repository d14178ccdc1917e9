// P23, the first sign-board map: five sign boards whose cards slide in (SignBoardPage). It logs its
// selections and its entrance and shows its tutorial overlay while the tutorial is on.
#pragma once

#include "pages/SignBoardPage.h"

namespace engine {
class Scene;
}
class GuideLayer;

class P23 : public SignBoardPage {
  public:
    static SignBoardTable signBoards();
    static engine::Scene* createScene();
    static P23* create();

    P23();
    const char* className() const override { return "P23"; }
    void setGuideLayer();

    GuideLayer* guideLayer = nullptr;  // a child of the page once shown

  protected:
    void onInitialised() override;
};
