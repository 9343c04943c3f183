/*
 * Turns a vertex and a fragment source into one linked GL program, which the object owns until it
 * is destroyed or built again. Build passes each source through Compile, which puts Prelude's text
 * in front, then links the two; a failure at any stage leaves `id` at 0 and the GL log in `error`.
 * The context must be current for all of this.
 */
#include "platform/render/gl/gl_shader.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {

// GLSL wants #version before anything else, so sources must not carry their own. ES fragment
// shaders have no default float precision; a source's later precision line overrides this one.
std::string Prelude(bool fragment) {
    std::string text = GlShader::ContextIsEs() ? "#version 300 es\n" : "#version 330 core\n";
    if (fragment) text += "precision mediump float;\n";
    return text;
}

GLuint Compile(GLenum kind, std::string_view source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    std::string full = Prelude(kind == GL_FRAGMENT_SHADER);
    // A string_view need not end in a zero, but glShaderSource with null lengths relies on one,
    // hence the copy.
    full.append(source.data(), source.size());
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminator; for length 0 the single zero byte still reads as an empty
    // string.
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, buffer.data());
    log = buffer.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::~GlShader() {
    if (id != 0) glDeleteProgram(id);
}

bool GlShader::ContextIsEs() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

bool GlShader::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                     std::string& error) {
    if (id != 0) {
        glDeleteProgram(id);
        id = 0;
    }
    std::string log;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        error = "shader " + std::string(name) + ": vertex stage: " + log;
        return false;
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        glDeleteShader(vertex);
        error = "shader " + std::string(name) + ": fragment stage: " + log;
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Attached shaders are only marked here and go when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(linked, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(linked, length, nullptr, buffer.data());
        error = "shader " + std::string(name) + ": link: " + buffer.data();
        glDeleteProgram(linked);
        return false;
    }
    id = linked;
    return true;
}

void GlShader::Use() const { glUseProgram(id); }

// Gives -1 for a name that is not an active uniform, which glUniform calls ignore. Locations
// belong to one link, so fetch them again after Build.
GLint GlShader::Uniform(const char* uniformName) const { return glGetUniformLocation(id, uniformName); }

}  // namespace engine
