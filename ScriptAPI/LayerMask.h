#pragma once
// OrvelEngine.LayerMask: one 32-bit mask of layers, with the names of the project's layers.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
struct LayerMask
{
    ORVEL_STRUCT(LayerMask)
    ORVEL_DECLARE_FIELD(m_Mask, int32_t);

    int32_t get_value() const { return m_Mask; }
    ORVEL_EXPOSE(get_value);
    void set_value(int32_t value) { m_Mask = value; }
    ORVEL_EXPOSE(set_value);
    static LayerMask FromInt(int32_t mask)
    {
        LayerMask layers{};
        layers.m_Mask = mask;
        return layers;
    }
    operator int32_t() const { return m_Mask; }

    // Layers 0 to 31; any other layer logs "Layer index out of bounds" and gives "".
    ORVEL_DECLARE_STATIC_METHOD(LayerToName, managed::Ref<System::String>(int32_t layer));
    // -1 for a name that is no layer's.
    ORVEL_DECLARE_STATIC_METHOD(NameToLayer, int32_t(System::String* layerName));
    // The bits of the named layers; names that are no layer's are skipped.
    ORVEL_DECLARE_STATIC_METHOD(GetMask, int32_t(managed::Array<System::String>* layerNames));
};
} // namespace OrvelEngine
