#include "ScriptAPI/UI/UiRaycastResult.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/UI/UiRaycasterBase.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_STRUCT(UiRaycastResult, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiRaycastResult") {}

bool UiRaycastResult::get_IsValid() const
{
    return OrvelEngine::Object::op_Implicit(raycaster.Get()) && OrvelEngine::Object::op_Implicit(m_HitObject.Get());
}

void UiRaycastResult::Clear()
{
    m_HitObject = nullptr;
    raycaster = nullptr;
    distance = 0.0f;
    index = 0.0f;
    depth = 0;
    sortingLayer = 0;
    sortingOrder = 0;
    worldPosition = Vector3(0.0f, 0.0f, 0.0f);
    worldNormal = Vector3(0.0f, 1.0f, 0.0f);
    screenPosition = Vector2(0.0f, 0.0f);
}

managed::Ref<System::String> UiRaycastResult::ToString() const
{
    if (!get_IsValid())
        return System::String::New("");
    managed::Ref<System::String> name = m_HitObject->get_name();
    managed::Ref<GameObject> raycasterObject = raycaster->get_gameObject();
    managed::Ref<Camera> camera = raycasterObject->GetComponent<Camera>();
    managed::Ref<System::String> cameraName = OrvelEngine::Object::op_Implicit(camera.Get()) ? camera->get_name() : nullptr;
    char text[600];
    std::snprintf(text, sizeof text,
                  "Name: %s\neventCamera: %s\ndistance: %g\nindex: %g\ndepth: %d\nworldNormal: (%.1f, %.1f, %.1f)\n"
                  "worldPosition: (%.1f, %.1f, %.1f)\nscreenPosition: (%.1f, %.1f)\nraycaster sortOrderPriority: %d\n"
                  "raycaster renderOrderPriority: %d\nsortingLayer: %d\nsortingOrder: %d",
                  name != nullptr ? name->ToUtf8().c_str() : "", cameraName != nullptr ? cameraName->ToUtf8().c_str() : "Null",
                  double(distance), double(index), depth, double(worldNormal.x), double(worldNormal.y),
                  double(worldNormal.z), double(worldPosition.x), double(worldPosition.y), double(worldPosition.z),
                  double(screenPosition.x), double(screenPosition.y), raycaster->get_sortOrderPriority(),
                  raycaster->get_renderOrderPriority(), sortingLayer, sortingOrder);
    return System::String::New(text);
}
} // namespace OrvelEngine::UI
