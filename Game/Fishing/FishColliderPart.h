#pragma once
// FishColliderPart: sits on a collider that belongs to a fish without carrying the Fish behaviour, so that a
// ray hit on that collider still finds its fish.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"

class Fish;

class FishColliderPart : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FishColliderPart)
public:
    ORVEL_DECLARE_FIELD(Owner, managed::Ref<Fish>);

    void Ctor();
    // The fish a collider belongs to: its own behaviour, or the owner its part names; null for anything else.
    ORVEL_DECLARE_STATIC_METHOD(FishOf, managed::Ref<Fish>(OrvelEngine::Collider* collider));
};
