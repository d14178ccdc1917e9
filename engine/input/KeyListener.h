// KeyListener: hears keys released. Key codes are the engine's own; the Android back key (Escape
// and Backspace on the desktop) is KeyCode::Back.
#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

namespace KeyCode {
/// The Android back key.
inline constexpr int Back = 6;
}  // namespace KeyCode

class KeyListener : public EventListener {
  public:
    static KeyListener* create();

    std::function<void(int keyCode)> onKeyReleased;

    KeyListener() : EventListener(Type::Key) {}
};

}  // namespace engine
