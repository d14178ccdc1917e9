// WindowPlacement: the window's first size and place. It opens at the largest whole multiple of the
// design size whose window, with its borders, fits the display's usable area (the screen less the
// desktop's panels), at half the design size when not even one does, centred there; it cannot be
// made smaller than half the design size.
#pragma once

#include <SDL.h>

namespace desktop {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// The window's inner size for a usable area and the window's border sizes (both sides added).
WindowSize windowSizeFor(int usableWidth, int usableHeight, int borderWidth, int borderHeight,
                         int designWidth, int designHeight);
/// The smallest inner size the window may be given.
WindowSize minimumWindowSize(int designWidth, int designHeight);

/// Sizes, centres and shows the hidden `window` on the display it stands on, and sets its
/// minimum size. The borders are known once the window is shown; a window that turns out too
/// large with them is made a size smaller.
void placeAndShowWindow(SDL_Window* window, int designWidth, int designHeight);

}  // namespace desktop
