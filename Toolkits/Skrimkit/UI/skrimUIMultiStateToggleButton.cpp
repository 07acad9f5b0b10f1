#include "Toolkits/Skrimkit/UI/skrimUIMultiStateToggleButton.h"

#include <algorithm>

#include "Platform/Managed/Ref.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIMultiStateToggleButton, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "",
                   "skrimUIMultiStateToggleButton")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIMultiStateToggleButton"_s);
    });
}

void skrimUIMultiStateToggleButton::Ctor()
{
    stateToggleMessageName = System::String::Empty();
}

int32_t skrimUIMultiStateToggleButton::StateCount()
{
    if (states == nullptr)
        managed::RaiseNullReference();
    return states->get_Length();
}

int32_t skrimUIMultiStateToggleButton::get_Index() { return index; }

void skrimUIMultiStateToggleButton::set_Index(int32_t value)
{
    const int32_t v = std::max(std::min(value, StateCount()), 0);
    if (v == index)
        return;
    Ref<skrimUIMultiStateToggleButton> keep(this);
    index = v;
    SetState();
    OnStateToggle.Raise(this);
    SendControlMessage(stateToggleMessageName.Get(), this);
}

void skrimUIMultiStateToggleButton::SetState()
{
    Ref<managed::Array<OrvelEngine::GameObject>> list = states;
    const int32_t count = StateCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::GameObject> state = (*list)[i];
        if (!Object::op_Implicit(state.Get()))
            continue;
        if (i == index)
        {
            if (!state->get_activeInHierarchy())
                SetObjectActive(state.Get(), true);
        }
        else if (state->get_activeInHierarchy())
            SetObjectActive(state.Get(), false);
    }
}

void skrimUIMultiStateToggleButton::ToggleState()
{
    set_Index(index + 1 < StateCount() ? index + 1 : 0);
}

void skrimUIMultiStateToggleButton::Start() { SetState(); }

void skrimUIMultiStateToggleButton::OnEnable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnClick += Action::Create<&skrimUIMultiStateToggleButton::HandleClick>(this);
    item->OnDown += Action::Create<&skrimUIMultiStateToggleButton::HandleDown>(this);
}

void skrimUIMultiStateToggleButton::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnClick -= Action::Create<&skrimUIMultiStateToggleButton::HandleClick>(this);
    item->OnDown -= Action::Create<&skrimUIMultiStateToggleButton::HandleDown>(this);
}

void skrimUIMultiStateToggleButton::HandleClick()
{
    if (!activateOnPress)
        ToggleState();
}

void skrimUIMultiStateToggleButton::HandleDown()
{
    if (activateOnPress)
        ToggleState();
}
} // namespace Skrimkit
