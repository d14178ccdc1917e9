/*
 * Renders draw lists with the GL renderer into a texture-backed framebuffer and reads pixels back
 * from it. create() builds the pieces in dependency order (video subsystem, hidden window, context
 * with its renderer, framebuffer) into an Impl, whose destructor takes down however many of them
 * exist. present() refits the viewport and draws; the reading methods then fetch from the same
 * framebuffer, captureDesignArea() with the viewport stored last. Drawing and reading make the
 * context current first, because another one may have been used in between.
 */
#include "engine/render/gl/GlOffscreenTarget.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"

namespace engine {

namespace {
constexpr GLenum kDepth24Stencil8 = 0x88F0;  // OES_packed_depth_stencil, core in desktop GL 3.0
}

// Owns the window, the context and the GL names. Null and 0 mean not made yet, so it can be
// destroyed after any step of create().
struct GlOffscreenTarget::Impl {
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    std::unique_ptr<GlContext> context;
    GLuint framebuffer = 0, colour = 0, stencil = 0;
    ~Impl() {
        if (context) {
            // GL deletes names in the current context, so this one has to be current before the
            // deletes.
            context->makeCurrent();
            const GlApi& gl = context->renderer().api();
            if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
            if (colour) gl.DeleteTextures(1, &colour);
            if (stencil) gl.DeleteRenderbuffers(1, &stencil);
        }
        // The context must go before its window, and the window before the video subsystem.
        context.reset();
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    /// The framebuffer with a colour texture and, where the driver takes one, a stencil buffer.
    bool makeFramebuffer(const GlApi& gl, int width, int height) {
        if (!gl.hasFramebuffers) return false;
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.GenTextures(1, &colour);
        gl.BindTexture(GL_TEXTURE_2D, colour);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        gl.GenRenderbuffers(1, &stencil);
        gl.BindRenderbuffer(GL_RENDERBUFFER, stencil);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Some desktop drivers take stencil only packed with depth.
            gl.RenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, width, height);
            // Depth and stencil share the one packed renderbuffer, so it is attached at both
            // points.
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
        }
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Without stencil: regions are then drawn rectangle by rectangle.
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            // Attaching 0 detaches the renderbuffer. useFramebuffer() then finds no stencil bits,
            // and the renderer takes its path without stencil.
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        }
        // Drops an error left by a refused storage format, which a later GetError() check, such as
        // the one in readPixels(), would take for its own.
        gl.GetError();
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
        gl.ClearColor(0, 0, 0, 1);  // black before the first frame, as presented
        gl.Clear(GL_COLOR_BUFFER_BIT);
        return true;
    }
};

std::unique_ptr<GlOffscreenTarget> GlOffscreenTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("cannot make a %dx%d GL target", width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("gl: no display for an offscreen target: %s", SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    GlContext::requestAttributes();
    // The window only carries the context: drawing goes to the framebuffer, so 16x16 does whatever
    // the target's size.
    impl->window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!impl->window) {
        log("gl: cannot make a window for the context: %s", SDL_GetError());
        return nullptr;
    }
    impl->context = GlContext::create(impl->window, false, false);
    if (!impl->context) return nullptr;
    if (!impl->makeFramebuffer(impl->context->renderer().api(), width, height)) {
        log("gl: cannot make a %dx%d framebuffer", width, height);
        return nullptr;
    }
    // Needs the finished framebuffer, as it reads the stencil bits and warms up against it.
    impl->context->renderer().useFramebuffer(impl->framebuffer);
    return std::unique_ptr<GlOffscreenTarget>(new GlOffscreenTarget(std::move(impl), width, height));
}

GlOffscreenTarget::GlOffscreenTarget(std::unique_ptr<Impl> impl, int width, int height)
    : impl_(std::move(impl)), width_(width), height_(height) {
    // Set here as well as in present(), so captureDesignArea() has a viewport before the first
    // frame.
    viewport_ = Viewport::showAll(Director::instance().getDesignResolution(),
                                  {static_cast<float>(width_), static_cast<float>(height_)});
}

// Defined here because Impl is incomplete in the header and unique_ptr needs the whole type to
// delete it.
GlOffscreenTarget::~GlOffscreenTarget() = default;

void GlOffscreenTarget::present(const DrawList& list) {
    impl_->context->makeCurrent();
    viewport_ = Viewport::showAll(Director::instance().getDesignResolution(),
                                  {static_cast<float>(width_), static_cast<float>(height_)});
    impl_->context->renderer().draw(list, viewport_);
}

unsigned GlOffscreenTarget::getDrawCalls() const {
    return impl_->context->renderer().getDrawCalls();
}

size_t GlOffscreenTarget::getUploadedTextureBytes() const {
    return impl_->context->renderer().getUploadedBytes();
}

std::string GlOffscreenTarget::getName() const {
    return "gl (offscreen)";
}

Color4B GlOffscreenTarget::readPixel(int x, int y) const {
    // Coordinates count from the top left. A pixel outside the target reads as transparent black,
    // and so does a failed read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B{0, 0, 0, 0};
    impl_->context->makeCurrent();
    Image one = impl_->context->renderer().readPixels(x, y, 1, 1, height_);
    if (one.empty()) return Color4B{0, 0, 0, 0};
    return Color4B{one.pixels[0], one.pixels[1], one.pixels[2], one.pixels[3]};
}

Image GlOffscreenTarget::capture() const {
    impl_->context->makeCurrent();
    return impl_->context->renderer().readPixels(0, 0, width_, height_, height_);
}

Image GlOffscreenTarget::captureDesignArea() const {
    impl_->context->makeCurrent();
    return impl_->context->renderer().readDesignArea(viewport_);
}

}  // namespace engine
