// GlProgram: the GL backend's one shader pair. The vertex shader maps design points to clip space
// through one uniform (scale and offset of the show-all viewport); the fragment shader multiplies the
// texel by the vertex colour (straight alpha). Flat quads use a white texel, so every draw is the same
// program.
#pragma once

#include <memory>

#include "engine/render/gl/GlApi.h"

namespace engine {

class GlProgram {
  public:
    /// Attribute locations, fixed before linking.
    static constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;

    /// Compiles and links the pair in the current context; null (and a log line with the compiler's
    /// words) when it does not build.
    static std::unique_ptr<GlProgram> create(const GlApi& gl);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    /// clip = design * scale + offset.
    void setTransform(float scaleX, float scaleY, float offsetX, float offsetY) const;

  private:
    GlProgram(const GlApi& gl, GLuint program);
    const GlApi& gl_;
    GLuint program_;
    GLint transform_;
};

}  // namespace engine
