#pragma once
// PanelBase: the one life cycle every menu panel shares. A panel is initialised once (OnInit, from
// start-up or from the loader, whichever comes first), shown and hidden by its game object's own
// active state through SetVisible, opened and closed, and fed a few further signals through the
// hooks below. Hooks do nothing by default; derived panels override the ones they need.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GameObject;
}

class PanelBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PanelBase)
public:
    ORVEL_DECLARE_FIELD_WITH(panelName, (.Protected()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(isOpen, (.Protected()), bool);
    ORVEL_DECLARE_FIELD_WITH(isInitialized, (.Protected()), bool);
    ORVEL_DECLARE_FIELD_WITH(actionBusy, (.Protected()), bool);
    ORVEL_DECLARE_FIELD_WITH(actionPending, (.Protected()), bool);

    void Ctor();

    // The hooks, in slot order.
    ORVEL_DECLARE_VIRTUAL(OnOpened, bool());
    ORVEL_DECLARE_VIRTUAL(OnInit, void());
    ORVEL_DECLARE_VIRTUAL(OnBeforeVisible, void(bool visible));
    ORVEL_DECLARE_VIRTUAL(OnAfterVisible, void(bool visible));
    ORVEL_DECLARE_VIRTUAL(OnOpen, void());
    ORVEL_DECLARE_VIRTUAL(OnClose, void());
    ORVEL_DECLARE_VIRTUAL(OnCustomA, void());
    ORVEL_DECLARE_VIRTUAL(OnCustomB, void());
    ORVEL_DECLARE_VIRTUAL(OnActionBegin, void());
    ORVEL_DECLARE_VIRTUAL(OnActionEnd, void());
    ORVEL_DECLARE_VIRTUAL(OnCustomC, void());
    ORVEL_DECLARE_VIRTUAL(OnCustomD, void());
    ORVEL_DECLARE_VIRTUAL(OnCustomE, void(System::Object* argument));
    // The two slots of list items after the hooks: a list owner binds an item view to its slot object, then
    // (again on every refill) hands it the entry's numbers. Both do nothing by default.
    ORVEL_DECLARE_VIRTUAL(SetupItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot,
                                          PanelBase* owner));
    ORVEL_DECLARE_VIRTUAL(ShowItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot,
                                         PanelBase* owner));

    managed::Ref<System::String> get_PanelName() { return panelName; }
    ORVEL_EXPOSE(get_PanelName);
    void set_PanelName(System::String* value) { panelName = value; }
    ORVEL_EXPOSE(set_PanelName);
    bool get_IsOpen() { return isOpen; }
    ORVEL_EXPOSE(get_IsOpen);
    bool get_IsInitialized() { return isInitialized; }
    ORVEL_EXPOSE(get_IsInitialized);

    // The flag is set before OnInit runs, so an OnInit that comes back here does not recurse.
    ORVEL_DECLARE_METHOD(EnsureInit, void());
    // Both hooks run on every call, also when the state does not change.
    ORVEL_DECLARE_METHOD(SetVisible, void(bool visible));
    ORVEL_DECLARE_METHOD(Open, bool());
    ORVEL_DECLARE_METHOD(Close, void());
    ORVEL_DECLARE_METHOD(InvokeCustomA, void());
    ORVEL_DECLARE_METHOD(InvokeCustomB, void());
    ORVEL_DECLARE_METHOD(InvokeCustomD, void());
    ORVEL_DECLARE_METHOD(InvokeCustomE, void(System::Object* argument));
    // A two-signal gate: OnActionBegin at the first begin after a reset, OnActionEnd at the first end
    // that follows one further signal of either kind. Open resets it.
    ORVEL_DECLARE_METHOD(BeginAction, void());
    ORVEL_DECLARE_METHOD(EndAction, void());

    // Start-up: panels placed in a level by hand are initialised even when no code loads them.
    ORVEL_DECLARE_METHOD(Start, void());
};
