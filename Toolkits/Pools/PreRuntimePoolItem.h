#pragma once
// An object placed in the scene at design time that joins a pool's stock when the scene starts (after every
// pool of the scene has started and registered).
#include "ScriptAPI/MonoBehaviour.h"

namespace PoolKit
{
class PreRuntimePoolItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PreRuntimePoolItem)
public:
    ORVEL_DECLARE_FIELD(PoolName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(PrefabName, managed::Ref<System::String>);
    // Join as an idle (deactivated) instance rather than a live one.
    ORVEL_DECLARE_FIELD(DespawnOnStart, bool);
    // When false the object is moved under the pool's root.
    ORVEL_DECLARE_FIELD(KeepOwnParent, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
};

// Active-state helpers of the pool kit; a missing object raises NullReferenceException.
class PoolObjectTools : public System::Object
{
    ORVEL_CLASS(PoolObjectTools)
public:
    ORVEL_DECLARE_STATIC_METHOD(SetActive, void(OrvelEngine::GameObject* target, bool value));
    ORVEL_DECLARE_STATIC_METHOD(IsActive, bool(OrvelEngine::GameObject* target));
};
} // namespace PoolKit
