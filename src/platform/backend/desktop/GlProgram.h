#pragma once
// GlProgram: one linked GLSL 330 core program.
#include <string>

#include <epoxy/gl.h>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` holds the driver's log, prefixed by `name`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }
    GLuint id() const { return program; }

private:
    GLuint program = 0;
};

}  // namespace engine
