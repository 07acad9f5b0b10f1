#pragma once
// ComponentHolder: keeps the toolkit panel of its own object, looked up once when the object wakes, so others
// read it without a search.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaPanel;

class ComponentHolder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ComponentHolder)
public:
    ORVEL_DECLARE_FIELD_WITH(cached, (.Private()), managed::Ref<PexaPanel>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    // Null before the object woke or when it has no panel.
    PexaPanel* get_Cached() { return cached; }
    ORVEL_EXPOSE(get_Cached);
};
