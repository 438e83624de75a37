// The one GL header of the renderer: OpenGL ES 3.0 natively (Mesa through
// GLFW) and WebGL 2 in the browser, so both share one code path and GLSL ES 3.00.
#pragma once

#include <GLES3/gl3.h>
