// RenderBackend: turns a frame's draw list into pixels (a window, an offscreen target).
// Backends live in subfolders (sdl/: SoftwareTarget, WindowTarget; gl/: GlWindowTarget,
// GlOffscreenTarget); a headless run without pictures simply has no backend.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class DrawList;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Draws the list and shows it (or keeps it, for an offscreen target).
    virtual void present(const DrawList& list) = 0;
    /// Draw calls the last present issued (one per batch of the draw list).
    virtual unsigned getDrawCalls() const { return 0; }
    /// Bytes of the textures the backend holds copies of now (on the GPU for GL), four a pixel.
    virtual size_t getUploadedTextureBytes() const { return 0; }
    /// What draws ("gl", "sdl opengl", "sdl software", ...), for logs and statistics.
    virtual std::string getName() const { return ""; }
    /// Writes the last presented frame's design area as a PNG at design size; false (and one log
    /// line) when it cannot.
    virtual bool saveScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
};

}  // namespace engine
