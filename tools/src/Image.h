// Image: one cairo picture in memory, with PNG reading and writing and copying onto another.
#pragma once
#include <cairo.h>

#include <memory>
#include <string>

namespace assets {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;

// One picture in premultiplied ARGB32, transparent at creation.
class Image {
  public:
    Image() = default;
    Image(int width, int height);
    explicit Image(SurfacePtr surface);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return !surface_; }
    cairo_surface_t* surface() const { return surface_.get(); }
    // A fresh drawing context on the picture; the caller keeps it for one drawing pass.
    CairoPtr context() const;
    // Copies `other` onto this picture with its top-left corner at (x, y).
    void blit(const Image& other, double x, double y, double alpha = 1.0) const;

    bool writePng(const std::string& path) const;
    static Image readPng(const std::string& path);

  private:
    SurfacePtr surface_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace assets
