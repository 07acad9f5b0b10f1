#pragma once
// OrvelEngine.UI.UiRaycastResult: one hit a raycaster appends for the event system, copied by value.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine::UI
{
class UiRaycasterBase;

struct UiRaycastResult
{
    ORVEL_STRUCT(UiRaycastResult)
    ORVEL_DECLARE_FIELD_WITH(m_HitObject, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(raycaster, managed::Ref<UiRaycasterBase>);
    ORVEL_DECLARE_FIELD(distance, float);
    ORVEL_DECLARE_FIELD(index, float);
    ORVEL_DECLARE_FIELD(depth, int32_t);
    ORVEL_DECLARE_FIELD(sortingLayer, int32_t);
    ORVEL_DECLARE_FIELD(sortingOrder, int32_t);
    ORVEL_DECLARE_FIELD(worldPosition, Vector3);
    ORVEL_DECLARE_FIELD(worldNormal, Vector3);
    ORVEL_DECLARE_FIELD(screenPosition, Vector2);

    managed::Ref<GameObject> get_hitObject() const { return m_HitObject; }
    ORVEL_EXPOSE(get_hitObject);
    void set_hitObject(GameObject* value) { m_HitObject = value; }
    ORVEL_EXPOSE(set_hitObject);
    // The raycaster exists, then the hit object exists (the engine's null test).
    bool get_IsValid() const;
    ORVEL_EXPOSE(get_IsValid);
    // Everything zero, the normal (0, 1, 0).
    void Clear();
    ORVEL_EXPOSE(Clear);
    // Twelve labelled lines: the hit, its raycaster's camera and priorities, and the hit's place and sort keys.
    managed::Ref<System::String> ToString() const;
};
} // namespace OrvelEngine::UI
