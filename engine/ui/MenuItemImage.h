// MenuItemImage: a sprite menu item made from picture files (normal, and optionally selected and
// disabled). Null, with one log line per missing picture, when the normal picture cannot load; a
// missing selected or disabled picture leaves that state on the normal picture.
#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath = "",
                                 const std::string& disabledPath = "", Callback callback = {});
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 Callback callback) {
        return create(normalPath, selectedPath, "", std::move(callback));
    }
    bool init(const std::string& normalPath, const std::string& selectedPath, const std::string& disabledPath,
              Callback callback);

    const char* kind() const override { return "MenuItemImage"; }
};

}  // namespace engine
