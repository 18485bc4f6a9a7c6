/*
 * Builds a program from two shader sources and reports failures with the driver's log. Uniform
 * locations are asked for once by name and then kept with the program.
 */
#include "engine/render/Gl.h"

#include "engine/host/Window.h"

#include <stdexcept>

namespace Engine {
namespace {

constexpr GLsizei LogSize = 2048;

void Attach(GLuint program, GLenum stage, std::string_view name, std::string_view defines, std::string_view body) {
    // GLSL wants the version on the very first line, so the defines come after it.
    const std::string source =
        "#version 300 es\nprecision highp float;\n" + std::string(defines) + "\n" + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[LogSize] = {};
    glGetShaderInfoLog(shader, LogSize, nullptr, log);
    glAttachShader(program, shader);
    // An attached shader is only marked here, and goes when the program lets go of it.
    glDeleteShader(shader);
    if (compiled == GL_FALSE)
        throw std::runtime_error("The shader '" + std::string(name) + "' does not compile: " + log);
}

}  // namespace

Shader::Shader(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines) {
    // No GL call works without a current context, so this comes first.
    Window::EnsureContext();
    _program = glCreateProgram();
    Attach(_program, GL_VERTEX_SHADER, name, defines, vertex);
    Attach(_program, GL_FRAGMENT_SHADER, name, defines, fragment);
    glLinkProgram(_program);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        char log[LogSize] = {};
        glGetProgramInfoLog(_program, LogSize, nullptr, log);
        throw std::runtime_error("The shader '" + std::string(name) + "' does not link: " + log);
    }
}

// An unknown uniform is kept as -1, which glUniform calls ignore.
GLint Shader::Location(const char* uniform) const {
    auto found = _locations.find(std::string_view(uniform));
    if (found == _locations.end()) found = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
    return found->second;
}

}  // namespace Engine
