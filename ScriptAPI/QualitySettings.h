#pragma once
// OrvelEngine.QualitySettings: the quality level the player runs at.
#include <cstdint>

#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class QualitySettings : public Object
{
    ORVEL_CLASS(QualitySettings)
public:
    static int32_t GetQualityLevel();
    ORVEL_EXPOSE(GetQualityLevel);
};
} // namespace OrvelEngine
