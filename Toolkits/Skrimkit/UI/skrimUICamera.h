#pragma once
// Marks a camera as one the UI manager raycasts through: by 3D ray (type 0) or by 2D point (type 1, orthographic
// cameras only), into the layers of its mask that the camera also draws.
#include <cstdint>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimUICamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUICamera)
public:
    ORVEL_DECLARE_FIELD(raycastLayerMask, int32_t);
    ORVEL_DECLARE_FIELD(raycastType, int32_t);

    static constexpr int32_t kRaycast3D = 0, kOverlapPoint2D = 1;

    void Ctor();

    ORVEL_DECLARE_METHOD(get_FilteredMask, int32_t());
    ORVEL_DECLARE_METHOD(get_HostCamera, managed::Ref<OrvelEngine::Camera>());
    ORVEL_DECLARE_METHOD(AssignRaycastLayerMask, void(int32_t mask));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
};
} // namespace Skrimkit
