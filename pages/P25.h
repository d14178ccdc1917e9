// P25, a sign-board map: five sign boards whose cards slide in (SignBoardPage). Its labels stand a
// few pixels apart in the Korean edition.
#pragma once

#include "pages/SignBoardPage.h"

namespace engine {
class Scene;
}

class P25 : public SignBoardPage {
  public:
    static SignBoardTable signBoards();
    static engine::Scene* createScene();
    static P25* create();

    P25();
    const char* className() const override { return "P25"; }
};
