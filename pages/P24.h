// P24, a sign-board map: five sign boards whose cards slide in (SignBoardPage).
#pragma once

#include "pages/SignBoardPage.h"

namespace engine {
class Scene;
}

class P24 : public SignBoardPage {
  public:
    static SignBoardTable signBoards();
    static engine::Scene* createScene();
    static P24* create();

    P24();
    const char* className() const override { return "P24"; }
};
