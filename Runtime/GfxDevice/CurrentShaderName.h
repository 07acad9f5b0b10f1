#pragma once
// The name of the shader being loaded, process-wide: the shader parser sets it while it creates the programs
// of a shader, and program creation quotes it in its diagnostics.
#include <string>

std::string& CurrentShaderName();
