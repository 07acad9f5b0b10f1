#pragma once
// Marks the transform carried items move under, so they draw above everything else while carried.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaDragDropRoot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragDropRoot)
public:
    ORVEL_DECLARE_STATIC_FIELD(dragLayer, managed::Ref<OrvelEngine::Transform>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
};
