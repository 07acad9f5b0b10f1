#pragma once
// A bare game object with a reset transform attached, for programs without a test fixture (benchmarks, fuzz
// targets) that place components by their transform.
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

inline Orvel::GameObject* NewGameObjectWithTransform()
{
    auto* gameObject = static_cast<Orvel::GameObject*>(
        Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    auto* transform = static_cast<Orvel::Transform*>(
        Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AttachComponent(*transform);
    return gameObject;
}
