/*
 * Turns three environment variables into a driver list, passes it to SDL as a hint and starts
 * video, filling the error text on failure. The hint has to be set before SDL_InitSubSystem, since
 * SDL picks its video driver inside that call.
 */
#include "desktop/DisplayChoice.h"

#include <SDL.h>

#include <cstdlib>

namespace desktop {

namespace {
// A variable that is set but empty counts as unset.
bool isSet(const char* value) {
    return value && *value;
}
}  // namespace

std::string videoDriversFor(const char* sdlVideoDriver, const char* display, const char* waylandDisplay) {
    if (isSet(sdlVideoDriver)) return {};
    // SDL's own order: X11 first, so that XWayland serves when both are there.
    if (isSet(display) && isSet(waylandDisplay)) return "x11,wayland";
    if (isSet(display)) return "x11";
    if (isSet(waylandDisplay)) return "wayland";
    return {};
}

bool startVideoForWindow(std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string drivers = videoDriversFor(chosen, display, wayland);
    // An empty list is an error only here: with SDL_VIDEODRIVER set it just means that SDL reads
    // the variable itself.
    if (!isSet(chosen)) {
        if (drivers.empty()) {
            error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    std::string where;
    if (isSet(display)) where += std::string(" DISPLAY=") + display;
    if (isSet(wayland)) where += std::string(" WAYLAND_DISPLAY=") + wayland;
    if (isSet(chosen)) where += std::string(" SDL_VIDEODRIVER=") + chosen;
    error = "no display to open a window on (" + std::string(SDL_GetError()) + ";" + where + ")";
    return false;
}

}  // namespace desktop
