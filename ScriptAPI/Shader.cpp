#include "ScriptAPI/Shader.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Shader, Object, "OrvelEngine.dll", "OrvelEngine", "Shader")
{
    c.Sealed();
}

managed::Ref<Shader> Shader::Find(System::String* name)
{
    return ORVEL_ICALL(Shader* (*)(System::String*), "OrvelEngine.Shader::Find(System.String)")(name);
}

void Shader::set_globalMaximumLOD(int32_t value)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.Shader::set_globalMaximumLOD(System.Int32)")(value);
}

int32_t Shader::PropertyToID(System::String* name)
{
    return ORVEL_ICALL(int32_t (*)(System::String*), "OrvelEngine.Shader::PropertyToID(System.String)")(name);
}
} // namespace OrvelEngine
