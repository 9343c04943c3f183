#pragma once
// The OpenGL entry points the backend uses. Only calls and enums of the
// GLES 3.0 subset are used, so that the same code and shaders can run on
// phones and in browsers; on the desktop they come from a GL 3.3 core
// context, whose library exports them directly.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
