/*
 * Fills a table of GL function pointers by asking SDL for each name in the current context. The
 * drawing calls are required and decide the result of load, while the framebuffer calls are
 * optional and only set a flag. A context must be current before load is called, since the lookups
 * go through it.
 */
#include "engine/render/gl/GlApi.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// F is taken from the table member, so the untyped address SDL returns is cast to that member's
// own signature. A missing call leaves the member null and logs its name.
template <class F>
bool lookUp(F& entry, const char* name) {
    entry = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!entry) log("gl: the context has no %s", name);
    return entry != nullptr;
}

}  // namespace

// The result stays true without framebuffer calls; drawing to the window can go on and
// hasFramebuffers records the lack.
bool GlApi::load() {
    if (!loadCore()) return false;
    hasFramebuffers = loadFramebuffers();
    return true;
}

// The && chain stops at the first missing name, so later members are not assigned and the table
// must not be used after false. A drawing call added to the struct needs its own lookUp here, with
// the name spelt exactly as GL exports it.
bool GlApi::loadCore() {
    return lookUp(ActiveTexture, "glActiveTexture") && lookUp(AttachShader, "glAttachShader") &&
           lookUp(BindAttribLocation, "glBindAttribLocation") && lookUp(BindBuffer, "glBindBuffer") &&
           lookUp(BindTexture, "glBindTexture") && lookUp(BlendFuncSeparate, "glBlendFuncSeparate") &&
           lookUp(BufferData, "glBufferData") && lookUp(BufferSubData, "glBufferSubData") &&
           lookUp(Clear, "glClear") && lookUp(ClearColor, "glClearColor") &&
           lookUp(ClearStencil, "glClearStencil") && lookUp(ColorMask, "glColorMask") &&
           lookUp(CompileShader, "glCompileShader") && lookUp(CreateProgram, "glCreateProgram") &&
           lookUp(CreateShader, "glCreateShader") && lookUp(DeleteBuffers, "glDeleteBuffers") &&
           lookUp(DeleteProgram, "glDeleteProgram") && lookUp(DeleteShader, "glDeleteShader") &&
           lookUp(DeleteTextures, "glDeleteTextures") && lookUp(Disable, "glDisable") &&
           lookUp(DrawElements, "glDrawElements") && lookUp(Enable, "glEnable") &&
           lookUp(EnableVertexAttribArray, "glEnableVertexAttribArray") && lookUp(Finish, "glFinish") &&
           lookUp(Flush, "glFlush") && lookUp(GenBuffers, "glGenBuffers") &&
           lookUp(GenTextures, "glGenTextures") && lookUp(GetError, "glGetError") &&
           lookUp(GetIntegerv, "glGetIntegerv") && lookUp(GetProgramInfoLog, "glGetProgramInfoLog") &&
           lookUp(GetProgramiv, "glGetProgramiv") && lookUp(GetShaderInfoLog, "glGetShaderInfoLog") &&
           lookUp(GetShaderiv, "glGetShaderiv") && lookUp(GetString, "glGetString") &&
           lookUp(GetUniformLocation, "glGetUniformLocation") && lookUp(LinkProgram, "glLinkProgram") &&
           lookUp(PixelStorei, "glPixelStorei") && lookUp(ReadPixels, "glReadPixels") &&
           lookUp(Scissor, "glScissor") && lookUp(ShaderSource, "glShaderSource") &&
           lookUp(StencilFunc, "glStencilFunc") && lookUp(StencilOp, "glStencilOp") &&
           lookUp(TexImage2D, "glTexImage2D") && lookUp(TexParameteri, "glTexParameteri") &&
           lookUp(TexSubImage2D, "glTexSubImage2D") && lookUp(Uniform1i, "glUniform1i") &&
           lookUp(Uniform4f, "glUniform4f") && lookUp(UseProgram, "glUseProgram") &&
           lookUp(VertexAttribPointer, "glVertexAttribPointer") && lookUp(Viewport, "glViewport");
}

// Stops at the first gap as well. If glGenRenderbuffers is missing, BindFramebuffer is set but
// RenderbufferStorage is not assigned, so test hasFramebuffers rather than single pointers.
bool GlApi::loadFramebuffers() {
    return lookUp(BindFramebuffer, "glBindFramebuffer") && lookUp(BindRenderbuffer, "glBindRenderbuffer") &&
           lookUp(CheckFramebufferStatus, "glCheckFramebufferStatus") &&
           lookUp(DeleteFramebuffers, "glDeleteFramebuffers") &&
           lookUp(DeleteRenderbuffers, "glDeleteRenderbuffers") &&
           lookUp(FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           lookUp(FramebufferTexture2D, "glFramebufferTexture2D") &&
           lookUp(GenFramebuffers, "glGenFramebuffers") && lookUp(GenRenderbuffers, "glGenRenderbuffers") &&
           lookUp(RenderbufferStorage, "glRenderbufferStorage");
}

}  // namespace engine
