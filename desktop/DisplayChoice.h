// DisplayChoice: the video drivers a window may use. A window needs a display: X11 when DISPLAY is
// set, Wayland when WAYLAND_DISPLAY is set, and SDL_VIDEODRIVER, when set, decides alone. Left to
// itself SDL falls back to its offscreen driver when the display cannot be reached, and the program
// would run on with a window nobody sees.
#pragma once

#include <string>

namespace desktop {

/// The value for SDL's video driver hint in this environment (null for unset variables); empty
/// when SDL_VIDEODRIVER is set (SDL reads it itself) or when there is no display.
std::string videoDriversFor(const char* sdlVideoDriver, const char* display, const char* waylandDisplay);

/// Sets SDL's video driver hint from the process's environment and starts SDL's video; false with
/// `error` saying why when there is no display to open a window on.
bool startVideoForWindow(std::string& error);

}  // namespace desktop
