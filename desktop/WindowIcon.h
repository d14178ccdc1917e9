// WindowIcon: the window's icon from a PNG file.
#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

/// Gives `window` the picture in `pngPath` as its icon; false (and a warning) when it cannot be read.
bool setWindowIcon(SDL_Window* window, const std::string& pngPath);

}  // namespace desktop
