#include "Runtime/Shaders/ShaderClasses.h"

#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

void RegisterShaderClasses()
{
    REGISTER_CLASS_CALLBACKS(CGProgram, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Orvel::Material, &InstallMaterialStartupSlots, nullptr, &RemoveMaterialStartupSlots);
    REGISTER_CLASS_CALLBACKS(Shader, &Shader::InitializeClass, nullptr, &Shader::CleanupClass);
    REGISTER_CLASS_CALLBACKS(ScriptMapper, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ComputeShader, nullptr, nullptr, nullptr);
}
