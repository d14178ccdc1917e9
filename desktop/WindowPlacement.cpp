/*
 * Sizes a window to a whole multiple of the design size and centres it in the display's usable
 * area. Placement runs twice, before and after the window is shown, because the frame's borders
 * are measured once it is on screen.
 */
#include "desktop/WindowPlacement.h"

#include <algorithm>

namespace desktop {

WindowSize windowSizeFor(int usableWidth, int usableHeight, int borderWidth, int borderHeight,
                         int designWidth, int designHeight) {
    const int freeWidth = usableWidth - borderWidth, freeHeight = usableHeight - borderHeight;
    // The tighter side decides: 1920x1040 free with a 480x320 design gives min(4, 3) = 3, so
    // 1440x960. Design sizes must not be zero.
    const int multiple = std::min(freeWidth / designWidth, freeHeight / designHeight);
    if (multiple < 1) return minimumWindowSize(designWidth, designHeight);
    return {designWidth * multiple, designHeight * multiple};
}

WindowSize minimumWindowSize(int designWidth, int designHeight) {
    return {designWidth / 2, designHeight / 2};
}

namespace {

SDL_Rect usableArea(SDL_Window* window) {
    // SDL returns a negative index on error; display 0 is used then.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
        SDL_GetDisplayBounds(display, &area);
    return area;
}

void sizeAndCentre(SDL_Window* window, const SDL_Rect& area, WindowSize size, int top, int left) {
    SDL_SetWindowSize(window, size.width, size.height);
    // Centres within what the border leaves. When the window is larger than the area, max keeps
    // its corner at the area's edge and not beyond it.
    const int x = area.x + left + std::max(0, (area.w - size.width - left) / 2);
    const int y = area.y + top + std::max(0, (area.h - size.height - top) / 2);
    SDL_SetWindowPosition(window, x, y);
}

}  // namespace

void placeAndShowWindow(SDL_Window* window, int designWidth, int designHeight) {
    const SDL_Rect area = usableArea(window);
    WindowSize minimum = minimumWindowSize(designWidth, designHeight);
    SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
    WindowSize size = windowSizeFor(area.w, area.h, 0, 0, designWidth, designHeight);
    sizeAndCentre(window, area, size, 0, 0);
    SDL_ShowWindow(window);
    int top = 0, left = 0, bottom = 0, right = 0;
    // Without border sizes the first placement stands.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    WindowSize framed = windowSizeFor(area.w, area.h, left + right, top + bottom, designWidth, designHeight);
    if (framed == size) return;
    sizeAndCentre(window, area, framed, top, left);
}

}  // namespace desktop
