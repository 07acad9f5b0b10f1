#pragma once
// OrvelEngine.UI.UiPhysicsRaycaster: casts the pointer's ray from its camera into the 3D physics world and
// appends every collider hit, nearest first, on the layers both the camera draws and `eventMask` allows.
#include <cstdint>

#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiRaycasterBase.h"

namespace OrvelEngine::UI
{
class UiPhysicsRaycaster : public UiRaycasterBase
{
    ORVEL_CLASS(UiPhysicsRaycaster)
public:
    // The depth of a raycaster without any camera.
    static constexpr int32_t kNoEventCameraDepth = 0xFFFFFF;

    ORVEL_DECLARE_FIELD_WITH(cachedCamera, (.Protected().NotSerialized()), managed::Ref<Camera>);
    ORVEL_DECLARE_FIELD_WITH(m_EventMask, (.Protected().template Attribute<SerializeField>()), LayerMask);

    void Ctor();
    ORVEL_OVERRIDE(get_eventCamera, managed::Ref<Camera>());
    ORVEL_DECLARE_VIRTUAL(get_depth, int32_t());
    ORVEL_DECLARE_METHOD(get_effectiveEventMask, int32_t());
    ORVEL_DECLARE_METHOD(get_eventMask, LayerMask());
    ORVEL_DECLARE_METHOD(set_eventMask, void(LayerMask value));
    ORVEL_OVERRIDE(Raycast, void(UiPointerEventData* eventData, ResultList* resultAppendList));

protected:
    // The ray through the pointer and its length (far minus near clip plane); false without a camera. Both
    // arguments of Raycast must exist.
    bool PointerRay(UiPointerEventData* eventData, ResultList* resultAppendList, Ray& ray, float& distance);
    // A hit of this raycaster numbered after what the list holds, cast from the pointer's position.
    UiRaycastResult ResultFor(GameObject* hitObject, float distance, ResultList* resultAppendList,
                              UiPointerEventData* eventData);
};
} // namespace OrvelEngine::UI
