#pragma once
// A compiled and linked shader program. Sources are written in GLSL ES 3.00
// without the version line: "#version 300 es" or, on a desktop core
// context, "#version 330 core" is put in front (with a default precision).
#include <string>
#include <string_view>

#include "platform/render/gl/gl_api.h"

namespace engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; false with the compiler's log in `error` (which
    /// names `name`). A program built earlier is released first.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    void Use() const;
    /// -1 when the program has no such uniform (or it was optimised away).
    GLint Uniform(const char* uniformName) const;
    GLuint program() const { return id; }
    bool valid() const { return id != 0; }

    /// True when the current context is OpenGL ES (so "#version 300 es").
    static bool ContextIsEs();

private:
    GLuint id = 0;
};

}  // namespace engine
