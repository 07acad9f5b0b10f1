#pragma once
// Fixed-function device state whose values may be bound to shader properties: a device that records a display
// list receives the unresolved values with the property sheet; otherwise the values are resolved from the
// sheet (then the global sheet, then the device's built-in parameters) and set through GraphicsHelper.
#include "Runtime/Shaders/PassState.h"

class GfxDevice;
struct DeviceBlendState;

// What a recording device receives (through GfxDevice::Record*): the unresolved values, copied, and the sheet.
// The record itself lives for the call only; a device keeps what it needs by copy. The values are held by
// value so that a copy stays right after the caller's state is gone; the sheet is the caller's and is read
// during the call (values from it are fixed there), never kept.
struct BoundBlendRecord
{
    Vitrail::StateValue alphaRef;
    const Vitrail::PropertySheet* sheet;
};
struct BoundMaterialRecord
{
    Vitrail::StateColor ambient, diffuse, specular, emission;
    Vitrail::StateValue shininess;
    const Vitrail::PropertySheet* sheet;
};
struct BoundColorRecord
{
    Vitrail::StateColor color;
    const Vitrail::PropertySheet* sheet;
};
struct BoundFogRecord
{
    int mode;
    Vitrail::StateValue start, end, density;
    Vitrail::StateColor color;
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
