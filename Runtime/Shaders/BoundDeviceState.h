#pragma once
// Fixed-function device state whose values may be bound to shader properties: a device that records a display
// list receives the unresolved values with the property sheet; otherwise the values are resolved from the
// sheet (then the global sheet, then the device's built-in parameters) and set through GraphicsHelper.
#include "Runtime/Shaders/PassState.h"

class GfxDevice;
struct DeviceBlendState;

// What a recording device receives (through GfxDevice::Record*): the unresolved values and the sheet.
struct BoundBlendRecord
{
    const Vitrail::StateValue* alphaRef;
    const Vitrail::PropertySheet* sheet;
};
struct BoundMaterialRecord
{
    const Vitrail::StateColor *ambient, *diffuse, *specular, *emission;
    const Vitrail::StateValue* shininess;
    const Vitrail::PropertySheet* sheet;
};
struct BoundColorRecord
{
    const Vitrail::StateColor* color;
    const Vitrail::PropertySheet* sheet;
};
struct BoundFogRecord
{
    int mode;
    const Vitrail::StateValue *value1, *value2, *value3;
    const Vitrail::StateColor* color;
    const Vitrail::PropertySheet* sheet;
};

namespace GraphicsHelper
{
void SetBlendStateBound(GfxDevice& device, const DeviceBlendState* state, const Vitrail::StateValue& alphaRef,
                        const Vitrail::PropertySheet* sheet);
void SetMaterialBound(GfxDevice& device, const Vitrail::StateColor& ambient, const Vitrail::StateColor& diffuse,
                      const Vitrail::StateColor& specular, const Vitrail::StateColor& emission, const Vitrail::StateValue& shininess,
                      const Vitrail::PropertySheet* sheet);
void SetColorBound(GfxDevice& device, const Vitrail::StateColor& color, const Vitrail::PropertySheet* sheet);
// The three values are start, end and density, in that order.
void SetFogBound(GfxDevice& device, int fogMode, const Vitrail::StateValue& value1, const Vitrail::StateValue& value2,
                 const Vitrail::StateValue& value3, const Vitrail::StateColor& fogColor, const Vitrail::PropertySheet* sheet);
} // namespace GraphicsHelper
