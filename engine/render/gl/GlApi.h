// GlApi: the OpenGL ES 2.0 entry points the GL backend calls, looked up through SDL's GL loader, so the
// same code runs on GLES 2 (Android) and on desktop GL 2.1 / 3.x compatibility contexts alike. Only
// calls that GLES 2.0 has are listed here; nothing else in the backend may call GL.
#pragma once

#include <SDL_opengles2.h>

namespace engine {

struct GlApi {
    void(GL_APIENTRY* ActiveTexture)(GLenum);
    void(GL_APIENTRY* AttachShader)(GLuint, GLuint);
    void(GL_APIENTRY* BindAttribLocation)(GLuint, GLuint, const GLchar*);
    void(GL_APIENTRY* BindBuffer)(GLenum, GLuint);
    void(GL_APIENTRY* BindFramebuffer)(GLenum, GLuint);
    void(GL_APIENTRY* BindRenderbuffer)(GLenum, GLuint);
    void(GL_APIENTRY* BindTexture)(GLenum, GLuint);
    void(GL_APIENTRY* BlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum);
    void(GL_APIENTRY* BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void(GL_APIENTRY* BufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*);
    GLenum(GL_APIENTRY* CheckFramebufferStatus)(GLenum);
    void(GL_APIENTRY* Clear)(GLbitfield);
    void(GL_APIENTRY* ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void(GL_APIENTRY* ClearStencil)(GLint);
    void(GL_APIENTRY* ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean);
    void(GL_APIENTRY* CompileShader)(GLuint);
    GLuint(GL_APIENTRY* CreateProgram)();
    GLuint(GL_APIENTRY* CreateShader)(GLenum);
    void(GL_APIENTRY* DeleteBuffers)(GLsizei, const GLuint*);
    void(GL_APIENTRY* DeleteFramebuffers)(GLsizei, const GLuint*);
    void(GL_APIENTRY* DeleteProgram)(GLuint);
    void(GL_APIENTRY* DeleteRenderbuffers)(GLsizei, const GLuint*);
    void(GL_APIENTRY* DeleteShader)(GLuint);
    void(GL_APIENTRY* DeleteTextures)(GLsizei, const GLuint*);
    void(GL_APIENTRY* Disable)(GLenum);
    void(GL_APIENTRY* DrawElements)(GLenum, GLsizei, GLenum, const void*);
    void(GL_APIENTRY* Enable)(GLenum);
    void(GL_APIENTRY* EnableVertexAttribArray)(GLuint);
    void(GL_APIENTRY* Finish)();
    void(GL_APIENTRY* Flush)();
    void(GL_APIENTRY* FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    void(GL_APIENTRY* FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
    void(GL_APIENTRY* GenBuffers)(GLsizei, GLuint*);
    void(GL_APIENTRY* GenFramebuffers)(GLsizei, GLuint*);
    void(GL_APIENTRY* GenRenderbuffers)(GLsizei, GLuint*);
    void(GL_APIENTRY* GenTextures)(GLsizei, GLuint*);
    GLenum(GL_APIENTRY* GetError)();
    void(GL_APIENTRY* GetIntegerv)(GLenum, GLint*);
    void(GL_APIENTRY* GetProgramInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void(GL_APIENTRY* GetProgramiv)(GLuint, GLenum, GLint*);
    void(GL_APIENTRY* GetShaderInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void(GL_APIENTRY* GetShaderiv)(GLuint, GLenum, GLint*);
    const GLubyte*(GL_APIENTRY* GetString)(GLenum);
    GLint(GL_APIENTRY* GetUniformLocation)(GLuint, const GLchar*);
    void(GL_APIENTRY* LinkProgram)(GLuint);
    void(GL_APIENTRY* PixelStorei)(GLenum, GLint);
    void(GL_APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void(GL_APIENTRY* RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    void(GL_APIENTRY* Scissor)(GLint, GLint, GLsizei, GLsizei);
    void(GL_APIENTRY* ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void(GL_APIENTRY* StencilFunc)(GLenum, GLint, GLuint);
    void(GL_APIENTRY* StencilOp)(GLenum, GLenum, GLenum);
    void(GL_APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void(GL_APIENTRY* TexParameteri)(GLenum, GLenum, GLint);
    void(GL_APIENTRY* TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                     const void*);
    void(GL_APIENTRY* Uniform1i)(GLint, GLint);
    void(GL_APIENTRY* Uniform4f)(GLint, GLfloat, GLfloat, GLfloat, GLfloat);
    void(GL_APIENTRY* UseProgram)(GLuint);
    void(GL_APIENTRY* VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
    void(GL_APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei);

    /// Whether the framebuffer-object calls are there (only offscreen drawing needs them).
    bool hasFramebuffers = false;

    /// Looks the entry points up in the current context; false (and one log line naming the first
    /// missing one) when the context lacks a drawing call.
    bool load();

  private:
    bool loadCore();
    bool loadFramebuffers();
};

}  // namespace engine
