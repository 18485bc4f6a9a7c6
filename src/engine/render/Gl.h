#pragma once

// For the engine's own drawing code: include this from source files only.

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// A linked GLSL ES 3.00 program; the version and precision lines are added to both sources.
/// The graphics context lasts as long as the process, and so does a program: keep it in a function-local static.
class Shader {
public:
    /// Throws std::runtime_error with the compiler's log. `defines` goes in front of both sources.
    Shader(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {});

    void Use() const { glUseProgram(_program); }
    GLint Location(const char* uniform) const;

    // The program must be in use.
    void Set(const char* uniform, int value) const { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) const { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, const glm::vec2& value) const { glUniform2fv(Location(uniform), 1, &value.x); }
    void Set(const char* uniform, const glm::vec3& value) const { glUniform3fv(Location(uniform), 1, &value.x); }
    void Set(const char* uniform, const glm::vec4& value) const { glUniform4fv(Location(uniform), 1, &value.x); }
    void Set(const char* uniform, const glm::mat4& value) const {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &value[0][0]);
    }

private:
    GLuint _program = 0;
    mutable std::map<std::string, GLint, std::less<>> _locations;
};

}  // namespace Engine
