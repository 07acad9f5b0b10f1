#include "ScriptAPI/UI/UiPhysics2DRaycaster.h"

#include "ScriptAPI/Physics/Collider2D.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Physics/RaycastHit2D.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiPhysics2DRaycaster, UiPhysicsRaycaster, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiPhysics2DRaycaster")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kPhysics2DRaycasterMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresCamera);
}

void UiPhysics2DRaycaster::Raycast_Impl(UiPointerEventData* eventData, ResultList* resultAppendList)
{
    Ray ray{};
    float distance = 0.0f;
    if (!PointerRay(eventData, resultAppendList, ray, distance))
        return;
    const Vector3 origin = ray.get_origin();
    const Vector3 direction = ray.get_direction();
    managed::Ref<managed::Array<RaycastHit2D>> hits = Physics2D::RaycastAll(
        Vector2(origin.x, origin.y), Vector2(direction.x, direction.y), distance, get_effectiveEventMask());
    const int32_t count = hits != nullptr ? hits->get_Length() : 0;
    managed::Ref<Camera> camera = get_eventCamera();
    managed::Ref<Transform> cameraTransform = camera->get_transform();
    for (int32_t i = 0; i < count; ++i)
    {
        const RaycastHit2D& hit = (*hits)[i];
        Collider2D* collider = managed::NullCheck(hit.get_collider());
        managed::Ref<GameObject> hitObject = collider->get_gameObject();
        managed::Ref<Renderer> renderer = hitObject->GetComponent<Renderer>();
        managed::Ref<Transform> hitTransform = hit.get_transform();
        managed::NullCheck(hitTransform.Get());
        const float hitDistance = Vector3::Distance(cameraTransform->get_position(), hitTransform->get_position());
        UiRaycastResult result = ResultFor(hitObject.Get(), hitDistance, resultAppendList, eventData);
        if (OrvelEngine::Object::op_Implicit(renderer.Get()))
        {
            result.sortingLayer = renderer->get_sortingLayerID();
            result.sortingOrder = renderer->get_sortingOrder();
        }
        const Vector2 point = hit.get_point();
        const Vector2 normal = hit.get_normal();
        result.worldPosition = Vector3(point.x, point.y, 0.0f);
        result.worldNormal = Vector3(normal.x, normal.y, 0.0f);
        resultAppendList->Add(result);
    }
}
} // namespace OrvelEngine::UI
