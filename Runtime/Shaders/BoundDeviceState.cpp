#include "Runtime/Shaders/BoundDeviceState.h"

#include <cstddef>

#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"

using Vitrail::StateColor;
using Vitrail::StateValue;

// A recording device reads these records through the device layer's view of them.
static_assert(sizeof(StateValue) == sizeof(FloatOrProperty) && sizeof(StateColor) == sizeof(BoundColorArgument) &&
                  offsetof(StateColor, colorPropertyId) == offsetof(BoundColorArgument, vectorProperty),
              "bound values match the device layer's view");
static_assert(sizeof(BoundBlendRecord) == sizeof(BoundBlendArguments) &&
                  offsetof(BoundBlendRecord, sheet) == offsetof(BoundBlendArguments, sheet) &&
                  sizeof(BoundMaterialRecord) == sizeof(BoundMaterialArguments) &&
                  offsetof(BoundMaterialRecord, shininess) == offsetof(BoundMaterialArguments, shininess) &&
                  offsetof(BoundMaterialRecord, sheet) == offsetof(BoundMaterialArguments, sheet) &&
                  sizeof(BoundColorRecord) == sizeof(BoundColorArguments) &&
                  sizeof(BoundFogRecord) == sizeof(BoundFogArguments) &&
                  offsetof(BoundFogRecord, density) == offsetof(BoundFogArguments, density) &&
                  offsetof(BoundFogRecord, color) == offsetof(BoundFogArguments, color) &&
                  offsetof(BoundFogRecord, sheet) == offsetof(BoundFogArguments, sheet),
              "bound records match the device layer's view");

namespace GraphicsHelper
{
void SetBlendStateBound(GfxDevice& device, const DeviceBlendState* state, const StateValue& alphaRef,
                        const Vitrail::PropertySheet* sheet)
{
    if (device.IsRecording())
    {
        const BoundBlendRecord record = {alphaRef, sheet};
        device.RecordBlendState(state, &record, sheet);
        return;
    }
    SetBlendState(device, state, Vitrail::ResolveStateValue(alphaRef, sheet));
}

void SetMaterialBound(GfxDevice& device, const StateColor& ambient, const StateColor& diffuse,
                      const StateColor& specular, const StateColor& emission, const StateValue& shininess,
                      const Vitrail::PropertySheet* sheet)
{
    if (device.IsRecording())
    {
        const BoundMaterialRecord record = {ambient, diffuse, specular, emission, shininess, sheet};
        device.RecordMaterial(&record);
        return;
    }
    float a[4], d[4], s[4], e[4];
    Vitrail::ResolveStateColor(ambient, sheet, a);
    Vitrail::ResolveStateColor(diffuse, sheet, d);
    Vitrail::ResolveStateColor(specular, sheet, s);
    Vitrail::ResolveStateColor(emission, sheet, e);
    SetMaterial(device, a, d, s, e, Vitrail::ResolveStateValue(shininess, sheet));
}

void SetColorBound(GfxDevice& device, const StateColor& color, const Vitrail::PropertySheet* sheet)
{
    if (device.IsRecording())
    {
        const BoundColorRecord record = {color, sheet};
        device.RecordColor(&record);
        return;
    }
    float value[4];
    Vitrail::ResolveStateColor(color, sheet, value);
    SetColor(device, value);
}

void SetFogBound(GfxDevice& device, int fogMode, const StateValue& value1, const StateValue& value2,
                 const StateValue& value3, const StateColor& fogColor, const Vitrail::PropertySheet* sheet)
{
    if (device.IsRecording())
    {
        const BoundFogRecord record = {fogMode, value1, value2, value3, fogColor, sheet};
        device.RecordFog(&record);
        return;
    }
    float color[4];
    Vitrail::ResolveStateColor(fogColor, sheet, color);
    EnableFog(device, fogMode, Vitrail::ResolveStateValue(value1, sheet), Vitrail::ResolveStateValue(value2, sheet),
              Vitrail::ResolveStateValue(value3, sheet), color);
}
} // namespace GraphicsHelper
