/*
 * Wraps cairo image surfaces: each Image owns one, makes a new context for each drawing pass, and
 * counts as empty when its surface is null.
 */
#include "Image.h"

namespace assets {

Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      width_(width),
      height_(height) {}

Image::Image(SurfacePtr surface) : surface_(std::move(surface)) {
    // Cairo reports failure through a surface in an error state, not a null pointer. Dropping it
    // leaves the size at 0, so a failed readPng() shows up as an empty image.
    if (surface_ && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS) {
        width_ = cairo_image_surface_get_width(surface_.get());
        height_ = cairo_image_surface_get_height(surface_.get());
    } else {
        surface_.reset();
    }
}

CairoPtr Image::context() const {
    return CairoPtr(cairo_create(surface_.get()));
}

void Image::blit(const Image& other, double x, double y, double alpha) const {
    if (other.empty()) return;
    CairoPtr cr = context();
    cairo_set_source_surface(cr.get(), other.surface(), x, y);
    cairo_paint_with_alpha(cr.get(), alpha);
}

bool Image::writePng(const std::string& path) const {
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface_.get());
    return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Image Image::readPng(const std::string& path) {
    return Image(SurfacePtr(cairo_image_surface_create_from_png(path.c_str())));
}

}  // namespace assets
