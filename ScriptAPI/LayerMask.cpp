#include "ScriptAPI/LayerMask.h"

#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_STRUCT(LayerMask, "OrvelEngine.dll", "OrvelEngine", "LayerMask") {}

Ref<System::String> LayerMask::LayerToName(int32_t layer)
{
    return ORVEL_ICALL(Ref<System::String> (*)(int32_t), "OrvelEngine.LayerMask::LayerToName(System.Int32)")(layer);
}

int32_t LayerMask::NameToLayer(System::String* layerName)
{
    return ORVEL_ICALL(int32_t (*)(System::String*), "OrvelEngine.LayerMask::NameToLayer(System.String)")(layerName);
}

int32_t LayerMask::GetMask(managed::Array<System::String>* layerNames)
{
    managed::NullCheck(layerNames);
    int32_t mask = 0;
    for (Ref<System::String> name : *layerNames)
    {
        const int32_t layer = NameToLayer(name.Get());
        if (layer != -1)
            mask |= managed::Shl(1, layer);  // the shift count is taken modulo 32
    }
    return mask;
}
} // namespace OrvelEngine
