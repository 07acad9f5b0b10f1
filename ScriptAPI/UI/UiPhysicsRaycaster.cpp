#include "ScriptAPI/UI/UiPhysicsRaycaster.h"

#include <algorithm>

#include "Platform/Managed/String.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiPhysicsRaycaster, UiRaycasterBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPhysicsRaycaster")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kPhysicsRaycasterMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresCamera);
}

void UiPhysicsRaycaster::Ctor()
{
    m_EventMask = LayerMask::FromInt(-1);
}

managed::Ref<Camera> UiPhysicsRaycaster::get_eventCamera_Impl()
{
    if (!OrvelEngine::Object::op_Implicit(cachedCamera.Get()))
        cachedCamera = GetComponent<Camera>();
    if (OrvelEngine::Object::op_Implicit(cachedCamera.Get()))
        return cachedCamera;
    return Camera::get_main();
}

int32_t UiPhysicsRaycaster::get_depth_Impl()
{
    managed::Ref<Camera> camera = get_eventCamera();
    if (!OrvelEngine::Object::op_Implicit(camera.Get()))
        return kNoEventCameraDepth;
    return static_cast<int32_t>(camera->get_depth());
}

int32_t UiPhysicsRaycaster::get_effectiveEventMask()
{
    managed::Ref<Camera> camera = get_eventCamera();
    if (!OrvelEngine::Object::op_Implicit(camera.Get()))
        return -1;
    return camera->get_cullingMask() & m_EventMask.m_Mask;
}

LayerMask UiPhysicsRaycaster::get_eventMask()
{
    return m_EventMask;
}

void UiPhysicsRaycaster::set_eventMask(LayerMask value)
{
    m_EventMask = value;
}

bool UiPhysicsRaycaster::PointerRay(UiPointerEventData* eventData, ResultList* resultAppendList, Ray& ray,
                                    float& distance)
{
    managed::NullCheck(eventData);
    managed::NullCheck(resultAppendList);
    managed::Ref<Camera> camera = get_eventCamera();
    if (!OrvelEngine::Object::op_Implicit(camera.Get()))
        return false;
    const Vector2 position = eventData->get_position();
    ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0.0f));
    distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    return true;
}

UiRaycastResult UiPhysicsRaycaster::ResultFor(GameObject* hitObject, float distance, ResultList* resultAppendList,
                                              UiPointerEventData* eventData)
{
    UiRaycastResult result{};
    result.set_hitObject(hitObject);
    result.raycaster = this;
    result.distance = distance;
    result.index = static_cast<float>(resultAppendList->get_Count());
    result.screenPosition = eventData->get_position();
    return result;
}

namespace
{
bool NearerHit(const RaycastHit& a, const RaycastHit& b)
{
    return a.get_distance() < b.get_distance();
}
} // namespace

void UiPhysicsRaycaster::Raycast_Impl(UiPointerEventData* eventData, ResultList* resultAppendList)
{
    Ray ray{};
    float distance = 0.0f;
    if (!PointerRay(eventData, resultAppendList, ray, distance))
        return;
    managed::Ref<managed::Array<RaycastHit>> hits = Physics::RaycastAll(ray, distance, get_effectiveEventMask());
    const int32_t count = hits != nullptr ? hits->get_Length() : 0;
    if (count > 1)
        std::sort(hits->Data(), hits->Data() + count, &NearerHit);
    for (int32_t i = 0; i < count; ++i)
    {
        const RaycastHit& hit = (*hits)[i];
        Collider* collider = managed::NullCheck(hit.get_collider());
        managed::Ref<GameObject> hitObject = collider->get_gameObject();
        UiRaycastResult result = ResultFor(hitObject.Get(), hit.get_distance(), resultAppendList, eventData);
        result.worldPosition = hit.get_point();
        result.worldNormal = hit.get_normal();
        resultAppendList->Add(result);
    }
}
} // namespace OrvelEngine::UI
