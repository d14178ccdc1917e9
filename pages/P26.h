// P26, the last sign-board map: five sign boards whose cards slide in (SignBoardPage). Its signs,
// title and cards come from two sprite sheets, and the English edition has its own label places.
#pragma once

#include "pages/SignBoardPage.h"

namespace engine {
class Scene;
}

class P26 : public SignBoardPage {
  public:
    static SignBoardTable signBoards();
    static engine::Scene* createScene();
    static P26* create();

    P26();
    const char* className() const override { return "P26"; }
};
