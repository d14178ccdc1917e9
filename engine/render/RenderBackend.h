// RenderBackend: turns a frame's draw list into pixels (a window, an offscreen target).
#pragma once

namespace engine {

class DrawList;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Draws the list and shows it (or keeps it, for an offscreen target).
    virtual void present(const DrawList& list) = 0;
};

}  // namespace engine
