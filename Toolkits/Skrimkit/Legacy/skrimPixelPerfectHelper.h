#pragma once
// An older scene-wide helper kept for stored scenes: how much a sprite authored for a reference screen height
// must be scaled at a depth z (depthFactor * z + constantScale) to show one texel per screen pixel under the
// scene's camera. One instance serves the scene.
#include <cstdint>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimPixelPerfectHelper : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimPixelPerfectHelper)
public:
    ORVEL_DECLARE_FIELD(cachedCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(referenceHeight, int32_t);
    ORVEL_DECLARE_FIELD(contentOrthoSize, float);
    ORVEL_DECLARE_FIELD(targetHeight, float);
    ORVEL_DECLARE_FIELD(depthFactor, float);
    ORVEL_DECLARE_FIELD(constantScale, float);

    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<skrimPixelPerfectHelper>);

    void Ctor();

    ORVEL_DECLARE_METHOD(Awake, void());
    // The registered helper; without one, the scene's first helper is registered with fresh parameters; null
    // when the scene has none.
    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<skrimPixelPerfectHelper>());
    ORVEL_DECLARE_VIRTUAL(UpdateParameters, void());
    ORVEL_DECLARE_METHOD(CameraIsOrthographic, bool());
    // |tan(fov / 2) * distance|, the field of view in degrees.
    ORVEL_DECLARE_STATIC_METHOD(PerspectiveScale, float(float fov, float distance));
};
} // namespace Skrimkit
