/*
 * Builds the shader pair into one linked program and sets its uniforms. create() compiles, links
 * and hands the program to the constructor, which looks up the transform uniform and ties the
 * sampler to texture unit 0; the destructor deletes the program. The GlApi is held by reference
 * and must outlive the object. use() has to come before setTransform(), since GL sets uniforms on
 * the program in use.
 */
#include "engine/render/gl/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// No #version line: GLSL ES 1.00 on GLES 2 and GLSL 1.10 on desktop GL read the same text.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

// GLSL ES gives fragment shaders no default float precision, so one is declared there; highp is
// optional in them, hence the inner test.
constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Returns the shader's name, or 0 after logging the compiler's message and deleting the shader.
GLuint compile(const GlApi& gl, GLenum kind, const char* source) {
    GLuint shader = gl.CreateShader(kind);
    if (!shader) return 0;
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = "";
        gl.GetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("gl: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::create(const GlApi& gl) {
    GLuint vertex = compile(gl, GL_VERTEX_SHADER, kVertexShader);
    // Each step runs only if the one before gave a name, so a failure falls through as 0 to the
    // shared cleanup below.
    GLuint fragment = vertex ? compile(gl, GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    GLuint program = fragment ? gl.CreateProgram() : 0;
    if (program) {
        gl.AttachShader(program, vertex);
        gl.AttachShader(program, fragment);
        // Locations take effect at link time, so these calls must precede LinkProgram().
        gl.BindAttribLocation(program, kPosition, "a_position");
        gl.BindAttribLocation(program, kUv, "a_uv");
        gl.BindAttribLocation(program, kColor, "a_color");
        gl.LinkProgram(program);
        GLint ok = GL_FALSE;
        gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char text[1024] = "";
            gl.GetProgramInfoLog(program, sizeof text, nullptr, text);
            log("gl: the shaders do not link: %s", text);
            gl.DeleteProgram(program);
            program = 0;
        }
    }
    // Linked programs keep what they need; the shader objects can go at once.
    if (vertex) gl.DeleteShader(vertex);
    if (fragment) gl.DeleteShader(fragment);
    if (!program) return nullptr;
    return std::unique_ptr<GlProgram>(new GlProgram(gl, program));
}

GlProgram::GlProgram(const GlApi& gl, GLuint program)
    : gl_(gl), program_(program), transform_(gl.GetUniformLocation(program, "u_transform")) {
    // Uniform1i() writes to the current program, so this one is made current first.
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "u_texture"), 0);
}

GlProgram::~GlProgram() {
    gl_.DeleteProgram(program_);
}

void GlProgram::use() const {
    gl_.UseProgram(program_);
}

void GlProgram::setTransform(float scaleX, float scaleY, float offsetX, float offsetY) const {
    gl_.Uniform4f(transform_, scaleX, scaleY, offsetX, offsetY);
}

}  // namespace engine
