// Property-bound fixed-function state on a device that records: what it keeps of each call stays right
// after the caller's values are gone.
#include <gtest/gtest.h>

#include "Runtime/Shaders/BoundDeviceState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
using Vitrail::StateColor;
using Vitrail::StateValue;

// Keeps a copy of each record, as a display-list recorder would.
class KeepingRecorder : public RecordingGfxDevice
{
public:
    KeepingRecorder() { m_IsRecording = true; }
    void RecordBlendState(const DeviceBlendState*, const void* record, const void*) override
    {
        blend = *static_cast<const BoundBlendRecord*>(record);
    }
    void RecordMaterial(const void* record) override { material = *static_cast<const BoundMaterialRecord*>(record); }
    void RecordColor(const void* record) override { color = *static_cast<const BoundColorRecord*>(record); }
    void RecordFog(const void* record) override { fog = *static_cast<const BoundFogRecord*>(record); }
    BoundBlendRecord blend = {};
    BoundMaterialRecord material = {};
    BoundColorRecord color = {};
    BoundFogRecord fog = {};
};
} // namespace

TEST(BoundDeviceState, ARecordingDeviceKeepsTheUnresolvedValuesByCopy)
{
    Vitrail::PropertySheet sheet;
    const int alphaId = 1234;
    KeepingRecorder device;
    {
        // The caller's values live for this block only, like a pass's values copied for one draw.
        const StateColor color = {{0.25f, -1}, {0.5f, -1}, {0.75f, -1}, {1.0f, alphaId}, -1};
        const StateValue value = {0.25f, alphaId};
        GraphicsHelper::SetBlendStateBound(device, nullptr, value, &sheet);
        GraphicsHelper::SetMaterialBound(device, color, color, color, color, value, &sheet);
        GraphicsHelper::SetColorBound(device, color, &sheet);
        GraphicsHelper::SetFogBound(device, 2, value, value, value, color, &sheet);
    }

    EXPECT_EQ(device.blend.alphaRef.value, 0.25f);
    EXPECT_EQ(device.blend.alphaRef.propertyId, alphaId);
    EXPECT_EQ(device.material.emission.r.value, 0.25f);
    EXPECT_EQ(device.material.shininess.propertyId, alphaId);
    EXPECT_EQ(device.color.color.r.value, 0.25f);
    EXPECT_EQ(device.color.color.a.propertyId, alphaId);
    EXPECT_EQ(device.fog.mode, 2);
    EXPECT_EQ(device.fog.density.propertyId, alphaId);
    EXPECT_EQ(device.fog.color.g.value, 0.5f);
    for (const Vitrail::PropertySheet* kept : {device.blend.sheet, device.material.sheet, device.color.sheet, device.fog.sheet})
        EXPECT_EQ(kept, &sheet);
    // Nothing was resolved and set while recording.
    EXPECT_EQ(device.CountOf("SetFixedColor"), 0);
    EXPECT_EQ(device.CountOf("EnableFog"), 0);
}
