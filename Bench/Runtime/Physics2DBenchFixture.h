#pragma once
// What the 2D physics benchmarks share: the engine started once with a time manager and 2D settings in their
// slots, and game objects made with their components the way a scene makes them.
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"

namespace physics2dbench
{
template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// An active game object with its transform at the position.
inline Orvel::GameObject* NewObject(const Vector3f& position)
{
    Orvel::GameObject* gameObject = Create<Orvel::GameObject>();
    gameObject->AttachComponent(*Create<Orvel::Transform>());
    gameObject->SetActive(true);
    gameObject->GetTransform()->SetPosition(position);
    return gameObject;
}

inline void StartOnce()
{
    static bool started = [] {
        StartEngineForTests();
        SetGlobalManager(kTimeManager, Create<TimeManager>());
        SetGlobalManager(kPhysics2DSettings, Create<Physics2DSettings>());
        return true;
    }();
    (void)started;
}
} // namespace physics2dbench
