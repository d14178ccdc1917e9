/*
 * Turns a DrawList into GL calls. draw() clears the frame, copies the list's quads and clip
 * rectangles into one vertex buffer, then walks the batches, tracking the bound texture, blend
 * mode and stencil contents to skip repeated state changes. Uploads are cached by texture id and
 * version; a destroyed texture's GL name is queued until a later draw() deletes it. The index
 * buffer, attribute arrays and texture unit are set once in initBuffers(), so other code using
 * this context must leave them alone. Window boxes have y downwards until toPixels() or
 * readPixels() flips them for GL.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// 16-bit indices reach 65,536 vertices: the index buffer covers that many quads, and longer runs
// are drawn in chunks with the attribute pointers moved along.
constexpr size_t kQuadsPerChunk = 65536 / 4;

// Software rasterizers (Mesa's llvmpipe) bin a frame's triangles on the calling thread and start
// their drawing threads only at a flush: there a long frame is handed over every so many quads, so
// that the threads draw one part while the next is binned. Not on a GPU: a tiled one pays for each
// flush with a store and reload of the frame's tiles.
constexpr size_t kQuadsPerFlush = 2048;

bool isSoftwareRasterizer(const GlApi& gl) {
    const GLubyte* name = gl.GetString(GL_RENDERER);
    if (!name) return false;
    std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// Halves round away from zero (2.5 gives 3). toPixels() and readDesignArea() share this, so two
// boxes with a common edge meet at the same pixel.
int roundPixel(float v) {
    return static_cast<int>(std::lround(v));
}

// Whether every quad of the batch shows its texels one to one, upright: then nearest sampling
// draws exactly what filtering would (at whole pixels) and costs a software rasterizer far less.
bool oneTexelPerPixel(const std::vector<DrawQuad>& quads, const DrawBatch& batch, float scale, int texW,
                      int texH) {
    constexpr float kTolerance = 1e-3f;
    for (size_t i = batch.firstQuad; i < batch.firstQuad + batch.quadCount; ++i) {
        const DrawVertex* v = quads[i].vertices;
        // Only the bottom and left edges are compared, in position and in uv, so the quad is taken
        // to be a parallelogram; a turned or sheared one fails here.
        bool upright = v[0].position.y == v[1].position.y && v[0].position.x == v[3].position.x &&
                       v[0].uv.y == v[1].uv.y && v[0].uv.x == v[3].uv.x;
        if (!upright) return false;
        // Pixels covered less texels shown. At scale 1.5, 64 points cover 96 pixels; with u
        // spanning 0.5 of a 128-wide texture that is 64 texels, so the difference is 32 and the
        // batch is filtered. The absolute values let mirrored quads pass.
        float across =
            std::abs(v[1].position.x - v[0].position.x) * scale - std::abs(v[1].uv.x - v[0].uv.x) * texW;
        float up =
            std::abs(v[3].position.y - v[0].position.y) * scale - std::abs(v[3].uv.y - v[0].uv.y) * texH;
        if (std::abs(across) > kTolerance || std::abs(up) > kTolerance) return false;
    }
    return true;
}

void fillQuad(DrawVertex* out, const Rect& r) {
    const Color4B white{255, 255, 255, 255};
    out[0] = {{r.minX(), r.minY()}, {0, 0}, white};
    out[1] = {{r.maxX(), r.minY()}, {0, 0}, white};
    out[2] = {{r.maxX(), r.maxY()}, {0, 0}, white};
    out[3] = {{r.minX(), r.maxY()}, {0, 0}, white};
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(bool smoothScaling) {
    GlApi gl;
    if (!gl.load()) return nullptr;
    auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer(smoothScaling, gl));
    // The program keeps a reference to the table it is given, so it gets the renderer's member
    // rather than the local gl, which ends with this function.
    renderer->program_ = GlProgram::create(renderer->gl_);
    if (!renderer->program_ || !renderer->initBuffers()) return nullptr;
    renderer->warmUp();
    return renderer;
}

GlRenderer::GlRenderer(bool smoothScaling, const GlApi& gl) : gl_(gl), smoothScaling_(smoothScaling) {
    Texture::addObserver(this);
}

// Unregisters first, so no texture callback arrives during teardown. The GL context must still be
// current for the deletes.
GlRenderer::~GlRenderer() {
    Texture::removeObserver(this);
    for (auto& [id, uploaded] : textures_) pendingDeletes_.push_back(uploaded.name);
    if (white_) pendingDeletes_.push_back(white_);
    deletePending();
    if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
}

bool GlRenderer::initBuffers() {
    std::vector<GLushort> indices(kQuadsPerChunk * 6);
    for (size_t q = 0; q < kQuadsPerChunk; ++q) {
        // Two triangles, bottom-left, bottom-right, top-right and top-left.
        static constexpr GLushort kQuad[6] = {0, 1, 2, 0, 2, 3};
        // Quad 1 gets 4, 5, 6, 4, 6, 7. The last quad, 16383, reaches 16383 * 4 + 3 = 65535, the
        // largest value a 16-bit index holds.
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = static_cast<GLushort>(q * 4 + kQuad[i]);
    }
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.GenBuffers(1, &vertexBuffer_);
    // This binding stays for the renderer's life: drawQuads() passes offsets into it, and nothing
    // here binds it again.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);

    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    GLint stencilBits = 0;
    gl_.GetIntegerv(GL_STENCIL_BITS, &stencilBits);
    hasStencil_ = stencilBits > 0;
    flushesLongFrames_ = isSoftwareRasterizer(gl_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ActiveTexture(GL_TEXTURE0);
    for (GLuint attribute : {GlProgram::kPosition, GlProgram::kUv, GlProgram::kColor})
        gl_.EnableVertexAttribArray(attribute);
    if (gl_.GetError() != GL_NO_ERROR) {
        log("gl: cannot set up the vertex and index buffers");
        return false;
    }
    return true;
}

void GlRenderer::useFramebuffer(GLuint framebuffer) {
    framebuffer_ = framebuffer;
    if (gl_.hasFramebuffers) gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLint stencilBits = 0;
    gl_.GetIntegerv(GL_STENCIL_BITS, &stencilBits);
    hasStencil_ = stencilBits > 0;
    warmUp();  // the framebuffer's format is part of what drivers compile for
}

void GlRenderer::warmUp() {
    // Drivers that compile a pipeline for each new mix of blending, sampling and stencil state (Mesa's
    // software rasterizer takes milliseconds for each) compile them here, not in the frame that first
    // needs one: every mix the renderer uses is drawn once into a corner, which is then cleared.
    // Not autoreleased: it goes at the end of this function, before any frame.
    auto* texture = new Texture();
    texture->init(Image(2, 2), "warm-up");
    DrawList list;
    auto quad = [&list, &texture](float x, float size, BlendMode blend, bool textured) {
        Color4B c{0, 0, 0, 0};
        DrawVertex v[4] = {{{x, 0}, {0, 1}, c},
                           {{x + size, 0}, {1, 1}, c},
                           {{x + size, size}, {1, 0}, c},
                           {{x, size}, {0, 0}, c}};
        list.addQuad(textured ? texture : nullptr, blend, v);
    };
    auto every = [&quad] {
        for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
            quad(0, 2, blend, true);  // one texel a pixel: nearest
            quad(0, 3, blend, true);  // scaled: filtered
            quad(0, 2, blend, false);
        }
    };
    every();
    list.pushClipRegion({Rect(0, 0, 1, 4), Rect(2, 0, 1, 4)});
    every();
    list.popClip();
    // Equal design and window sizes make a point a pixel. The 2-point quad then covers its 2
    // texels exactly, while the 3-point one is 3 - 2 = 1 pixel over, past the tolerance in
    // oneTexelPerPixel(), and selects linear filtering when smooth scaling is on.
    Viewport corner = Viewport::showAll({4, 4}, {4, 4});
    draw(list, corner);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl_.Finish();
    drawCalls_ = 0;
    texture->release();
}

void GlRenderer::textureDestroyed(uint64_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // The context may not be current here: the name goes at the next frame, the bytes at once.
    pendingDeletes_.push_back(it->second.name);
    // GL may hand the same number out again, and textureFor() creates textures with nearest
    // sampling. A stale entry saying smooth would make setFilter() skip a change the new texture
    // needs.
    filters_.erase(it->second.name);
    uploadedBytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
    textures_.erase(it);
}

void GlRenderer::deletePending() {
    if (pendingDeletes_.empty()) return;
    gl_.DeleteTextures(static_cast<GLsizei>(pendingDeletes_.size()), pendingDeletes_.data());
    pendingDeletes_.clear();
}

// Returns the GL name for the texture, uploading when its id is new or its version has changed; an
// upload leaves the texture bound. 0 means the image is too large, and draw() skips the batch.
GLuint GlRenderer::textureFor(const Texture& texture) {
    auto found = textures_.find(texture.getId());
    if (found != textures_.end() && found->second.version == texture.getVersion()) return found->second.name;
    const Image& image = texture.getImage();
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        logWarning("cannot create a %dx%d texture for %s: larger than %d", image.width, image.height,
                   texture.getPath().c_str(), maxTextureSize_);
        return 0;
    }
    Uploaded& entry = textures_[texture.getId()];
    if (!entry.name) {
        gl_.GenTextures(1, &entry.name);
        gl_.BindTexture(GL_TEXTURE_2D, entry.name);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Without clamping, core GLES 2 cannot sample a texture whose sides are not powers of two.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        gl_.BindTexture(GL_TEXTURE_2D, entry.name);
    }
    // At the same size the pixels are replaced in the existing storage and the byte count stands.
    // Otherwise new storage is made and the count swaps the old size for the new: going from 64x64
    // to 128x64 takes off 16384 and adds 32768.
    if (entry.width == image.width && entry.height == image.height) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                          image.pixels.data());
    } else {
        uploadedBytes_ -= static_cast<size_t>(entry.width) * entry.height * 4;
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       image.pixels.data());
        entry.width = image.width;
        entry.height = image.height;
        uploadedBytes_ += static_cast<size_t>(entry.width) * entry.height * 4;
    }
    entry.version = texture.getVersion();
    return entry.name;
}

// Works on the bound texture, so name must be the one bound. filters_ remembers the last setting
// to avoid repeated calls; a missing name counts as nearest.
void GlRenderer::setFilter(GLuint name, bool smooth) {
    auto it = filters_.find(name);
    bool current = it != filters_.end() && it->second;
    if (current == smooth) return;
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filters_[name] = smooth;
}

// The design's top edge (maxY) becomes the smaller window y. The result is clamped to the design
// area and may be empty. It reads framebufferHeight_, so draw() must set that first.
GlRenderer::PixelRect GlRenderer::toPixels(const Rect& designRect, const Viewport& viewport) const {
    Vec2 topLeft = viewport.designToWindow({designRect.minX(), designRect.maxY()});
    Vec2 bottomRight = viewport.designToWindow({designRect.maxX(), designRect.minY()});
    int x0 = roundPixel(topLeft.x), y0 = roundPixel(topLeft.y);
    int x1 = roundPixel(bottomRight.x), y1 = roundPixel(bottomRight.y);
    // Inside the design area only, so the borders stay black.
    int ax0 = roundPixel(viewport.offsetX), ay0 = roundPixel(viewport.offsetY);
    int ax1 = roundPixel(viewport.offsetX + viewport.design.width * viewport.scale);
    int ay1 = roundPixel(viewport.offsetY + viewport.design.height * viewport.scale);
    x0 = std::max(x0, ax0), y0 = std::max(y0, ay0), x1 = std::min(x1, ax1), y1 = std::min(y1, ay1);
    if (x1 <= x0 || y1 <= y0) return {};
    // GL counts rows from the bottom: window rows 100 to 300 of a 768-high frame start at 768 -
    // 300 = 468 and are 200 high.
    return {x0, framebufferHeight_ - y1, x1 - x0, y1 - y0};
}

void GlRenderer::streamVertices(const DrawList& list) {
    const auto& quads = list.quads();
    size_t regionQuads = 0;
    for (const auto& region : list.regions()) regionQuads += region.size();
    vertices_.resize((quads.size() + regionQuads) * 4);
    DrawVertex* out = vertices_.data();
    for (const DrawQuad& q : quads) {
        std::copy(std::begin(q.vertices), std::end(q.vertices), out);
        out += 4;
    }
    // The regions' rectangles follow the list's quads, for writing the stencil.
    regionFirstQuad_.clear();
    // regionFirstQuad_ holds each region's place in the buffer: after 10 quads, regions of 2 and 3
    // rectangles start at 10 and 12.
    size_t next = quads.size();
    for (const auto& region : list.regions()) {
        regionFirstQuad_.push_back(next);
        for (const Rect& r : region) {
            fillQuad(out, r);
            out += 4;
            ++next;
        }
    }
    size_t bytes = vertices_.size() * sizeof(DrawVertex);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (bytes > vertexBufferBytes_) vertexBufferBytes_ = std::max(bytes, vertexBufferBytes_ * 2);
    // A fresh store each frame, so the driver need not wait for last frame's draws to finish.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes_), nullptr, GL_STREAM_DRAW);
    if (bytes) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // Matches no real first vertex, so the next draw sets the pointers again.
    attributesAt_ = SIZE_MAX;
}

void GlRenderer::pointAttributesAt(size_t firstVertex) {
    if (attributesAt_ == firstVertex) return;
    attributesAt_ = firstVertex;
    const auto* base = reinterpret_cast<const uint8_t*>(firstVertex * sizeof(DrawVertex));
    constexpr GLsizei stride = sizeof(DrawVertex);
    gl_.VertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                            base + offsetof(DrawVertex, position));
    gl_.VertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(DrawVertex, uv));
    gl_.VertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            base + offsetof(DrawVertex, color));
}

void GlRenderer::drawQuads(size_t firstQuad, size_t count) {
    while (count > 0) {
        // Indices start over at each chunk. Without flushes, quads 16000 to 16999 are two draws:
        // 384 up to the chunk's end at 16384, then 616 with the attribute pointers at vertex 65536
        // and index offset 0.
        size_t chunkStart = firstQuad / kQuadsPerChunk * kQuadsPerChunk;
        size_t inChunk = std::min(count, chunkStart + kQuadsPerChunk - firstQuad);
        // Cuts the run where the flush falls due: 5000 quads at the start of a frame go as 2048,
        // 2048 and 904. The counter is reset on reaching the limit, so this never gives 0 and the
        // loop advances.
        if (flushesLongFrames_) inChunk = std::min(inChunk, kQuadsPerFlush - quadsSinceFlush_);
        pointAttributesAt(chunkStart * 4);
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(inChunk * 6), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>((firstQuad - chunkStart) * 6 * sizeof(GLushort)));
        ++drawCalls_;
        quadsSinceFlush_ += inChunk;
        if (flushesLongFrames_ && quadsSinceFlush_ == kQuadsPerFlush) {
            gl_.Flush();
            quadsSinceFlush_ = 0;
        }
        firstQuad += inChunk;
        count -= inChunk;
    }
}

void GlRenderer::setScissor(const PixelRect& r) {
    gl_.Scissor(r.x, r.y, r.w, r.h);
}

// Marks the region with 1s in the stencil buffer, then leaves the test passing only there and
// writing nothing. It changes the scissor and leaves white_ bound, which draw() allows for, and
// its draw calls are counted with the rest.
void GlRenderer::writeStencil(const std::vector<Rect>& region, size_t firstQuad, const PixelRect& bounds) {
    setScissor(bounds);
    gl_.ClearStencil(0);
    gl_.Clear(GL_STENCIL_BUFFER_BIT);
    gl_.Enable(GL_STENCIL_TEST);
    // REPLACE in all three cases writes 1 whatever the buffer held, so overlapping rectangles
    // still give 1.
    gl_.StencilFunc(GL_ALWAYS, 1, 0xff);
    gl_.StencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    drawQuads(firstQuad, region.size());
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.StencilFunc(GL_EQUAL, 1, 0xff);
    gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::draw(const DrawList& list, const Viewport& viewport) {
    drawCalls_ = 0;
    quadsSinceFlush_ = 0;
    deletePending();
    if (gl_.hasFramebuffers) gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    int width = roundPixel(viewport.window.width);
    framebufferHeight_ = roundPixel(viewport.window.height);
    gl_.Viewport(0, 0, width, framebufferHeight_);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_STENCIL_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    program_->use();
    // Design points to clip space through the show-all viewport (window y grows downwards).
    float sx = 2 * viewport.scale / viewport.window.width, sy = 2 * viewport.scale / viewport.window.height;
    // For a 400x300 design at scale 2 filling 800x600, x is scaled by 4 / 800 = 0.005 and offset
    // by -1, so 400 lands on 1. In y the offset is 1 - 2 * 600 / 600 = -1, putting design y 0 at
    // the bottom edge.
    program_->setTransform(
        sx, sy, 2 * viewport.offsetX / viewport.window.width - 1,
        1 - 2 * (viewport.offsetY + viewport.design.height * viewport.scale) / viewport.window.height);
    streamVertices(list);

    const PixelRect designArea =
        toPixels(Rect(0, 0, viewport.design.width, viewport.design.height), viewport);
    const auto& clips = list.clips();
    // Starting from 0 and -1 makes the first batch set its texture and blending, whatever the last
    // frame left.
    GLuint boundTexture = 0;
    int blend = -1;
    int stencilRegion = -1;  // the region the stencil buffer holds now
    bool stencilOn = false;
    for (const DrawBatch& batch : list.batches()) {
        if (batch.texture && !Texture::isAlive(batch.texture)) continue;  // a stale list drawn again
        PixelRect bounds = batch.clip < 0 ? designArea : toPixels(clips[batch.clip], viewport);
        if (bounds.empty()) continue;
        GLuint texture = batch.texture ? textureFor(*batch.texture) : white_;
        if (!texture) continue;
        if (static_cast<int>(batch.blend) != blend) {
            blend = static_cast<int>(batch.blend);
            // Straight alpha: src*a + dst*(1-a), or src*a + dst keeping the destination's alpha.
            if (batch.blend == BlendMode::Additive)
                gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        int region = list.clipRegion(batch.clip);
        if (region >= 0 && !hasStencil_) {
            // No stencil buffer: the batch once per rectangle of the region.
            gl_.BindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
            // A pixel under two rectangles would be blended twice, so the region's rectangles are
            // taken not to overlap.
            for (const Rect& r : list.regions()[region]) {
                PixelRect piece = toPixels(clips[batch.clip].intersection(r), viewport);
                if (piece.empty()) continue;
                setScissor(piece);
                drawQuads(batch.firstQuad, batch.quadCount);
            }
            continue;
        }
        // The stencil contents outlive the test being switched off: for batches in regions 3, none
        // and 3 they are written once, the test is disabled, then enabled again with contents and
        // function still in place.
        if (region >= 0 && region != stencilRegion) {
            // Filled for the whole design area, not just this batch's clip, because later batches
            // with the same region and another clip reuse it.
            writeStencil(list.regions()[region], regionFirstQuad_[region], designArea);
            stencilRegion = region;
            stencilOn = true;
            boundTexture = white_;
        } else if (region >= 0 && !stencilOn) {
            gl_.Enable(GL_STENCIL_TEST);
            stencilOn = true;
        } else if (region < 0 && stencilOn) {
            gl_.Disable(GL_STENCIL_TEST);
            stencilOn = false;
        }
        if (texture != boundTexture) {
            gl_.BindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        // Must follow the bind, as setFilter() changes the bound texture. A texture used by both
        // scaled and unscaled batches has its filter switched between them.
        if (smoothScaling_ && batch.texture)
            setFilter(texture,
                      !oneTexelPerPixel(list.quads(), batch, viewport.scale, batch.texture->getPixelsWide(),
                                        batch.texture->getPixelsHigh()));
        setScissor(bounds);
        drawQuads(batch.firstQuad, batch.quadCount);
    }
    gl_.Disable(GL_STENCIL_TEST);
}

// Takes a box with y from the top and reads whichever framebuffer is bound. The top row of a
// 768-high frame (y 0, h 1) is GL row 767; GL returns rows bottom first, hence the flip at the
// end.
Image GlRenderer::readPixels(int x, int y, int w, int h, int height) const {
    if (w <= 0 || h <= 0) return {};
    Image read(w, h);
    gl_.ReadPixels(x, height - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read.pixels.data());
    if (gl_.GetError() != GL_NO_ERROR) {
        logWarning("cannot read the frame back from GL");
        return {};
    }
    read.flipRows();
    return read;
}

// Rounds as toPixels() does, so the box is exactly the area draw() may fill. A 400x300 design at
// scale 2 is read as 800x600 and reduced to 400x300.
Image GlRenderer::readDesignArea(const Viewport& viewport) const {
    int x0 = roundPixel(viewport.offsetX), y0 = roundPixel(viewport.offsetY);
    int x1 = roundPixel(viewport.offsetX + viewport.design.width * viewport.scale);
    int y1 = roundPixel(viewport.offsetY + viewport.design.height * viewport.scale);
    Image read = readPixels(x0, y0, x1 - x0, y1 - y0, roundPixel(viewport.window.height));
    return read.resizedNearest(roundPixel(viewport.design.width), roundPixel(viewport.design.height));
}

}  // namespace engine
