#pragma once
// The floors' sprite program: textured, vertex-coloured quads with positions already in clip space, attributes
// position (0), texture coordinate (1) and colour (2).
#include <string>

#include "Tests/Support/GLTestProgram.h"

namespace bench
{
// The program on the current context, or 0 with the compiler's or linker's message in log.
inline unsigned LinkBareQuadProgram(std::string& log)
{
    return LinkTestProgram(
        "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
        "void main() { vt = t; vc = c; gl_Position = vec4(p, 0.0, 1.0); }",
        "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
        "void main() { gl_FragColor = texture2D(s, vt) * vc; }",
        log, {"p", "t", "c"});
}
} // namespace bench
