#pragma once
// Behaviours, and game objects, that follow the toggle on the same object: those of the first list are on
// while it is on, those of the second while it is off.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GameObject;
}

class PexaToggledComponents : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaToggledComponents)
public:
    using Behaviours = System::Collections::Generic::List<OrvelEngine::MonoBehaviour>;

    ORVEL_DECLARE_FIELD(enableOnCheck, managed::Ref<Behaviours>);
    ORVEL_DECLARE_FIELD(disableOnCheck, managed::Ref<Behaviours>);
    ORVEL_DECLARE_FIELD(legacyTarget, managed::Ref<OrvelEngine::MonoBehaviour>);
    ORVEL_DECLARE_FIELD(legacyInverse, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Apply, void());
};

class PexaToggledObjects : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaToggledObjects)
public:
    using Objects = System::Collections::Generic::List<OrvelEngine::GameObject>;

    ORVEL_DECLARE_FIELD(enableOnCheck, managed::Ref<Objects>);
    ORVEL_DECLARE_FIELD(disableOnCheck, managed::Ref<Objects>);
    ORVEL_DECLARE_FIELD(legacyTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(legacyInverse, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Apply, void());
};
