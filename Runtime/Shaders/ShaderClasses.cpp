#include "Runtime/Shaders/ShaderClasses.h"

#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Shaders/ComputeShader.h"

void RegisterShaderClasses()
{
    REGISTER_CLASS_CALLBACKS(CGProgram, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ComputeShader, nullptr, nullptr, nullptr);
}
