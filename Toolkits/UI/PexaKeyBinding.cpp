#include "Toolkits/UI/PexaKeyBinding.h"

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIInput.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaKeyBinding, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaKeyBinding") {}
ORVEL_DEFINE_ENUM(PexaKeyBinding::Modifier, "Assembly-CSharp.dll", "", "PexaKeyBinding/Modifier");
ORVEL_DEFINE_ENUM(PexaKeyBinding::Action, "Assembly-CSharp.dll", "", "PexaKeyBinding/Action");

namespace
{
constexpr int32_t kRightShift = 303, kLeftShift = 304;
constexpr int32_t kRightControl = 305, kLeftControl = 306;
constexpr int32_t kRightAlt = 307, kLeftAlt = 308;

bool KeyInRange(int32_t key)
{
    return key >= 0 && key <= PexaKeyBinding::kLastKeyCode;
}

bool EitherHeld(int32_t a, int32_t b)
{
    return Input::GetKey(a) || Input::GetKey(b);
}
} // namespace

void PexaKeyBinding::Start()
{
    Ref<UIInput> field = GetComponent<UIInput>();
    onInputField = Object::op_Implicit(field.Get());
    if (onInputField)
        EventDelegate::Add(field->onSubmit.Get(), EventDelegate::Callback::Create<&PexaKeyBinding::OnSubmit>(this).Get());
}

void PexaKeyBinding::OnSubmit()
{
    if (UICamera::eventKey == boundKey && IsModifierActive())
        ignoreNextUp = true;
}

bool PexaKeyBinding::IsModifierActive()
{
    switch (modifierKey)
    {
    case Modifier::NoModifier:
        return true;
    case Modifier::Shift:
        return EitherHeld(kLeftShift, kRightShift);
    case Modifier::Control:
        return EitherHeld(kLeftControl, kRightControl);
    case Modifier::Alt:
        return EitherHeld(kLeftAlt, kRightAlt);
    }
    return false;
}

void PexaKeyBinding::Update()
{
    if (boundKey == 0 || !KeyInRange(boundKey) || !IsModifierActive())
        return;
    if (bindingAction == Action::ClickTarget)
        ClickUpdate();
    else if (bindingAction == Action::SelectTarget)
        SelectUpdate();
}

void PexaKeyBinding::ClickUpdate()
{
    if (UICamera::textInputFocused)
        return;
    Ref<PexaKeyBinding> keep(this);
    Ref<GameObject> self = get_gameObject();
    // The key acts as the controller's pointer hovering this object, in the mouse scheme.
    Ref<UICamera::PointerState> pointer = UICamera::get_keysPointer();
    UICamera::pointer = pointer;
    UICamera::pointerId = UICamera::kControllerPointerId;
    UICamera::inputKind = UICamera::InputKind::Mouse;
    pointer->target = self;
    Ref<System::String> press = System::String::New("OnPress");
    if (Input::GetKeyDown(boundKey))
    {
        Ref<System::Object> down = managed::Box(true);
        UICamera::Send(self.Get(), press.Get(), down.Get());
    }
    if (Input::GetKeyUp(boundKey))
    {
        Ref<System::Object> up = managed::Box(false);
        UICamera::Send(self.Get(), press.Get(), up.Get());
        Ref<System::String> click = System::String::New("OnClick");
        UICamera::Send(self.Get(), click.Get(), nullptr);
    }
    pointer->target = nullptr;
}

void PexaKeyBinding::SelectUpdate()
{
    if (!Input::GetKeyUp(boundKey))
        return;
    Ref<GameObject> self = get_gameObject();
    if (!onInputField)
    {
        UICamera::set_selection(self.Get());
        return;
    }
    if (!ignoreNextUp && !UICamera::textInputFocused)
        UICamera::set_selection(self.Get());
    ignoreNextUp = false;
}
