#pragma once
// FishColliderPart: sits on a collider that belongs to a fish without carrying the Fish behaviour, so that a
// ray hit on that collider still finds its fish.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class Fish;

class FishColliderPart : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FishColliderPart)
public:
    ORVEL_DECLARE_FIELD(Owner, managed::Ref<Fish>);

    void Ctor();
};
