#pragma once
// OrvelEngine.SystemInfo: facts about the device the game runs on.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class SystemInfo : public System::Object
{
    ORVEL_CLASS(SystemInfo)
public:
    // The graphics device's shader level; 0 before graphics start.
    ORVEL_DECLARE_STATIC_METHOD(get_graphicsShaderLevel, int32_t());
    // Stable for the install: the vendor identifier, or one made once and kept.
    ORVEL_DECLARE_STATIC_METHOD(get_deviceUniqueIdentifier, managed::Ref<System::String>());
};
} // namespace OrvelEngine
