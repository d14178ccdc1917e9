// GlRenderer: draws a draw list with OpenGL ES 2.0 calls into the current framebuffer. All vertices
// of a frame are streamed into one vertex buffer, four per quad, and drawn through a static index
// buffer of two triangles per quad: one glDrawElements per batch of the list (same texture, blend
// mode and clip), and on a software rasterizer a glFlush every few thousand quads of a long frame.
// Clips are scissor rectangles; a clip region (several rectangles) is written to the stencil buffer
// once and tested, or drawn rectangle by rectangle when there is no stencil buffer.
// With smooth scaling, quads drawn scaled or turned are sampled linearly, quads that show their
// texels one to one by nearest texel (the same picture at whole pixels, and much cheaper for a
// software rasterizer). Textures are uploaded on first use (straight alpha, as decoded) and again when their
// pixels change; a texture that goes away frees its GL copy at the next frame. Internal to the GL backends:
// the window and offscreen targets own one each, with its context.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Viewport.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class GlRenderer : public Texture::Observer {
  public:
    /// A renderer in the current GL context (which must outlive it and be current whenever it is
    /// used); null (and a log line) when the context lacks GLES 2 calls or the shaders do not build.
    static std::unique_ptr<GlRenderer> create(bool smoothScaling);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const GlApi& api() const { return gl_; }
    /// Draws into this framebuffer object from now on (0: the window's); its stencil bits decide
    /// how regions are clipped.
    void useFramebuffer(GLuint framebuffer);
    /// Clears the framebuffer (viewport.window pixels) to black and draws the list inside the design area.
    void draw(const DrawList& list, const Viewport& viewport);
    unsigned getDrawCalls() const { return drawCalls_; }
    /// Bytes of the textures this renderer holds in GL (four a pixel).
    size_t getUploadedBytes() const { return uploadedBytes_; }
    /// The design area of the framebuffer, resampled to the design size.
    Image readDesignArea(const Viewport& viewport) const;
    /// A rectangle of the framebuffer (origin top-left, y down) of a framebuffer `height` pixels high.
    Image readPixels(int x, int y, int w, int h, int height) const;

    void textureDestroyed(uint64_t id) override;

  private:
    struct Uploaded {
        GLuint name = 0;
        int width = 0, height = 0;
        unsigned version = 0;
    };
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;  // framebuffer pixels, origin bottom-left
        bool empty() const { return w <= 0 || h <= 0; }
    };
    GlRenderer(bool smoothScaling, const GlApi& gl);
    bool initBuffers();
    void warmUp();
    GLuint textureFor(const Texture& texture);
    PixelRect toPixels(const Rect& designRect, const Viewport& viewport) const;
    void streamVertices(const DrawList& list);
    void pointAttributesAt(size_t firstVertex);
    void drawQuads(size_t firstQuad, size_t count);
    void writeStencil(const std::vector<Rect>& region, size_t firstQuad, const PixelRect& bounds);
    void setScissor(const PixelRect& rect);
    /// Sets the bound texture's sampling (linear or nearest) when it differs.
    void setFilter(GLuint name, bool smooth);
    void deletePending();

    GlApi gl_;
    bool smoothScaling_;
    std::unique_ptr<GlProgram> program_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0, framebuffer_ = 0;
    size_t vertexBufferBytes_ = 0;
    bool hasStencil_ = false;
    GLint maxTextureSize_ = 0;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::vector<GLuint> pendingDeletes_;
    std::unordered_map<GLuint, bool> filters_;  // textures sampled linearly now
    size_t uploadedBytes_ = 0;
    std::vector<DrawVertex> vertices_;
    std::vector<size_t> regionFirstQuad_;  // where each region's rectangles sit in vertices_, in quads
    size_t attributesAt_ = SIZE_MAX;       // the vertex the attribute pointers start at
    int framebufferHeight_ = 0;
    unsigned drawCalls_ = 0;
    bool flushesLongFrames_ = false;  // a software rasterizer, which draws in parallel only after a flush
    size_t quadsSinceFlush_ = 0;      // drawn this frame since the last flush
};

}  // namespace engine
