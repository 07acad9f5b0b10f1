#pragma once
// UIHelper: the guided play's UI behaviour, one per level through its static instance. Until the guide
// comes it is the component its first slot keeps (the object hidden when the connection goes in the
// second room).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/MonoBehaviour.h"

class UIHelper : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIHelper)
public:
    ORVEL_DECLARE_STATIC_FIELD(Instance, managed::Ref<UIHelper>);
    ORVEL_DECLARE_FIELD(FirstSlot, managed::Ref<OrvelEngine::Component>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
};
