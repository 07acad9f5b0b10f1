#include "Tools/SampleBundle/SampleLights.h"

#include <cmath>
#include <string>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelights
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kLightClass = 108;
constexpr int32_t kRenderSettingsClass = 104;

std::vector<uint8_t> SunObject(int32_t transform, int32_t light)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(kTransformClass).PPtr(0, transform).Int32(kLightClass).PPtr(0, light);
    body.UInt32Value(0).String("Sun").Int16(0).Bool(true);
    return body.Bytes();
}

// Above the board, turned about x so that it shines down and forward.
std::vector<uint8_t> SunTransform(int32_t gameObject)
{
    const float half = kSunPitchDegrees * 0.5f * 3.14159265f / 180.0f;
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(std::sin(half)).Float(0).Float(0).Float(std::cos(half));
    body.Float(0).Float(5).Float(0).Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

} // namespace

std::vector<uint8_t> DirectionalLightBody(int32_t gameObject, const float color[3], float intensity, int32_t shadowType,
                                          int32_t shadowResolution)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(1).Float(color[0]).Float(color[1]).Float(color[2]).Float(1.0f);
    body.Float(intensity).Float(10.0f).Float(30.0f).Float(10.0f);
    body.Int32(shadowType).Int32(shadowResolution).Float(1.0f).Float(0.05f).Float(4.0f).Float(1.0f);
    body.PPtr(0, 0).Bool(false).Bool(false).Align();
    body.PPtr(0, 0).Int32(0).UInt32Value(0xFFFFFFFFu).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> SpotLightBody(int32_t gameObject, const float color[3], float intensity, float range,
                                   float spotAngle, int32_t shadowType, int32_t shadowResolution, float shadowBias)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(0).Float(color[0]).Float(color[1]).Float(color[2]).Float(1.0f);
    body.Float(intensity).Float(range).Float(spotAngle).Float(10.0f);
    body.Int32(shadowType).Int32(shadowResolution).Float(1.0f).Float(shadowBias).Float(4.0f).Float(1.0f);
    body.PPtr(0, 0).Bool(false).Bool(false).Align();
    body.PPtr(0, 0).Int32(1).UInt32Value(0xFFFFFFFFu).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> PointLightBody(int32_t gameObject, const float color[3], float intensity, float range,
                                    int32_t shadowType, int32_t shadowResolution, float shadowBias)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(2).Float(color[0]).Float(color[1]).Float(color[2]).Float(1.0f);
    body.Float(intensity).Float(range).Float(30.0f).Float(10.0f);
    body.Int32(shadowType).Int32(shadowResolution).Float(1.0f).Float(shadowBias).Float(4.0f).Float(1.0f);
    body.PPtr(0, 0).Bool(false).Bool(false).Align();
    body.PPtr(0, 0).Int32(1).UInt32Value(0xFFFFFFFFu).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> RenderSettingsBody(const float ambient[3])
{
    ObjectBodyWriter body;
    body.Bool(false).Align().Float(0.5f).Float(0.5f).Float(0.5f).Float(1.0f);
    body.Int32(3).Float(0.01f).Float(0.0f).Float(300.0f);
    body.Float(ambient[0]).Float(ambient[1]).Float(ambient[2]).Float(1.0f);
    body.PPtr(0, 0).Float(0.5f).Float(1.0f).Float(3.0f).PPtr(0, 0).PPtr(0, 0);
    return body.Bytes();
}

void AddLightObjects(SerializedFileWriter& file, int32_t firstID)
{
    file.AddObject(firstID + 0, kGameObjectClass, SunObject(firstID + 1, firstID + 2));
    file.AddObject(firstID + 1, kTransformClass, SunTransform(firstID + 0));
    // A warm white sun without shadows, cookie, halo or flare.
    const float warmWhite[3] = {1.0f, 0.95f, 0.85f};
    file.AddObject(firstID + 2, kLightClass, DirectionalLightBody(firstID + 0, warmWhite, kSunIntensity, 0, -1));
    file.AddObject(firstID + 3, kRenderSettingsClass, RenderSettingsBody(kAmbient));
}
} // namespace samplelights
