#include "ScriptAPI/SystemInfo.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(SystemInfo, System::Object, "OrvelEngine.dll", "OrvelEngine", "SystemInfo")
{
    c.Sealed();
}

int32_t SystemInfo::get_graphicsShaderLevel()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.SystemInfo::get_graphicsShaderLevel()")();
}

managed::Ref<System::String> SystemInfo::get_deviceUniqueIdentifier()
{
    return ORVEL_ICALL(managed::Ref<System::String> (*)(), "OrvelEngine.SystemInfo::get_deviceUniqueIdentifier()")();
}
} // namespace OrvelEngine
