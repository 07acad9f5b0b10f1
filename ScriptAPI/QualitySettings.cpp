#include "ScriptAPI/QualitySettings.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(QualitySettings, Object, "OrvelEngine.dll", "OrvelEngine", "QualitySettings")
{
    c.Sealed();
}

int32_t QualitySettings::GetQualityLevel()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.QualitySettings::GetQualityLevel()")();
}
} // namespace OrvelEngine
