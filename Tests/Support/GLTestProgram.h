#pragma once
// Builds a shader program on the current OpenGL ES context, for tests that compile or draw.
#include <string>
#include <vector>

// Compiles both stages and links them, binding attributes[i] to location i first. Returns the program
// name, or 0 with the compiler's ("vertex: ...", "fragment: ...") or linker's ("link: ...") message in
// outLog.
unsigned LinkTestProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& outLog,
                         const std::vector<std::string>& attributes = {});
