#pragma once
// OrvelEngine.Shader: shaders found by name, the global level-of-detail limit and the mapping of
// property names to the IDs that materials are addressed by.
#include <cstdint>

#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class Shader : public Object
{
    ORVEL_CLASS(Shader)
public:
    // Null for an unknown name (and for null); older built-in names find their replacement.
    static managed::Ref<Shader> Find(System::String* name);
    ORVEL_EXPOSE(Find);
    static void set_globalMaximumLOD(int32_t value);
    ORVEL_EXPOSE(set_globalMaximumLOD);
    // -1 for null; equal names give equal IDs for the life of the process.
    static int32_t PropertyToID(System::String* name);
    ORVEL_EXPOSE(PropertyToID);
};
} // namespace OrvelEngine
