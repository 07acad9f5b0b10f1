#pragma once
// PanelLoader: where panel instances come from. A panel is found under the current level's UI root by
// the name it was loaded under, or cloned from its prefab resource into the UI root's panel container;
// then it is initialised and named. Reached as Singleton<PanelLoader>::get_Instance().
#include "Game/Data/Singleton.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class PanelBase;

class PanelLoader : public Singleton<PanelLoader>
{
    ORVEL_CLASS(PanelLoader)
public:
    void Ctor() {}
    // The panel called name, initialised; null (with a warning) when its object has no panel component
    // and no panel class bears the name. No UI root or no prefab raises, and nothing is created.
    ORVEL_DECLARE_METHOD(LoadPanel, managed::Ref<PanelBase>(System::String* name));
    // The panel's object only: the one found under the container, else a new clone of the prefab.
    ORVEL_DECLARE_METHOD(LoadPanelObject, managed::Ref<OrvelEngine::GameObject>(System::String* name));
};

// The warning for a panel loaded under the name whose class is not the getter's: the getter answers null.
void WarnPanelOfAnotherClass(const char* prefabName);
