#include "Runtime/Shaders/ShaderClasses.h"

#include "Runtime/Shaders/CGProgram.h"

void RegisterShaderClasses() { REGISTER_CLASS_CALLBACKS(CGProgram, nullptr, nullptr, nullptr); }
