#include "Toolkits/UI/PexaButton.h"

#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collider2D.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaButton, PexaButtonTint, "Assembly-CSharp.dll", "", "PexaButton") {}

namespace
{
bool ButtonHasText(System::String* s)
{
    return s != nullptr && s->get_Length() > 0;
}

// A button on a 2D camera's plane is found through its 2D collider: that one then stands for the collider.
Ref<Collider2D> ButtonCollider2D(PexaButton* button)
{
    Ref<GameObject> go = button->get_gameObject();
    return go->GetComponent<Collider2D>();
}
} // namespace

void PexaButton::Ctor()
{
    PexaButtonTint::Ctor();
    onClick = managed::New<EventDelegate::List>();
}

bool PexaButton::get_IsInteractive_Impl()
{
    if (!get_enabled())
        return false;
    Ref<Component> found = get_collider();
    Collider* collider = managed::As<Collider>(found);
    if (Object::op_Implicit(collider))
        return collider->get_enabled();
    Ref<Collider2D> flat = ButtonCollider2D(this);
    return Object::op_Implicit(flat.Get()) && flat->get_enabled();
}

void PexaButton::set_IsInteractive_Impl(bool value)
{
    Ref<Component> found = get_collider();
    Collider* collider = managed::As<Collider>(found);
    Ref<Collider2D> flat = Object::op_Implicit(collider) ? nullptr : ButtonCollider2D(this);
    if (Object::op_Implicit(collider))
        collider->set_enabled(value);
    else if (Object::op_Implicit(flat.Get()))
        flat->set_enabled(value);
    else
    {
        set_enabled(value);
        return;
    }
    ApplyState(value ? PexaButtonState::Normal : PexaButtonState::Disabled, false);
}

void PexaButton::Initialize_Impl()
{
    PexaButtonTint::Initialize_Impl();
    buttonSprite = managed::As<PexaSprite>(targetWidget);
    if (Ref<PexaSprite> sprite = buttonSprite; Object::op_Implicit(sprite.Get()))
        idleSprite = sprite->get_spriteName();
}

void PexaButton::OnEnable_Impl()
{
    if (!get_IsInteractive())
    {
        ApplyState(PexaButtonState::Disabled, true);
        return;
    }
    if (!initialized)
        return;
    Ref<GameObject> go = get_gameObject();
    switch (UICamera::inputKind)
    {
    case UICamera::InputKind::Controller:
        OnHover(UICamera::get_selection().Get() == go.Get());
        break;
    case UICamera::InputKind::Mouse:
        OnHover(UICamera::hoverTarget.Get() == go.Get());
        break;
    default:
        ApplyState(PexaButtonState::Normal, false);
        break;
    }
}

bool PexaButton::DragConcernsThis()
{
    if (!get_IsInteractive())
        return false;
    Ref<GameObject> go = get_gameObject();
    return highlightOnDrag || ((UICamera::pointer != nullptr) && UICamera::pointer->pressTarget.Get() == go.Get());
}

void PexaButton::OnDragOver_Impl()
{
    if (DragConcernsThis())
        PexaButtonTint::OnDragOver_Impl();
}

void PexaButton::OnDragOut_Impl()
{
    if (DragConcernsThis())
        PexaButtonTint::OnDragOut_Impl();
}

void PexaButton::ApplyState_Impl(PexaButtonState state, bool instant)
{
    PexaButtonTint::ApplyState_Impl(state, instant);
    Ref<System::String> sprite = idleSprite;
    Ref<System::String> child = idleChildSprite;
    if (state == PexaButtonState::Hover)
    {
        sprite = hoverSprite;
        child = hoverChildSprite;
    }
    else if (state == PexaButtonState::Pressed)
    {
        sprite = pressedSprite;
        child = pressedChildSprite;
    }
    else if (state == PexaButtonState::Disabled)
    {
        sprite = disabledSprite;
        child = disabledChildSprite;
    }
    SetButtonSprite(sprite.Get());
    SetChildSprite(child.Get());
}

void PexaButton::OnClick()
{
    if (!get_IsInteractive())
        return;
    Ref<PexaButton> keep(this);
    current = this;
    // A raising handler still reaches the frame's error report, but current is cleared on the way out.
    try
    {
        Ref<EventDelegate::List> handlers = onClick;
        EventDelegate::Execute(handlers.Get());
    }
    catch (...)
    {
        current = nullptr;
        throw;
    }
    current = nullptr;
}

Ref<System::String> PexaButton::get_IdleSprite()
{
    EnsureInitialized();
    return idleSprite;
}

void PexaButton::set_IdleSprite(System::String* value)
{
    idleSprite = value;
    if (buttonState == PexaButtonState::Normal)
        SetButtonSprite(value);
}

void PexaButton::SetButtonSprite(System::String* name)
{
    Ref<PexaSprite> sprite = buttonSprite;
    if (!Object::op_Implicit(sprite.Get()) || !ButtonHasText(name))
        return;
    Ref<System::String> now = sprite->get_spriteName();
    if (now != nullptr && now->Equals(name))
        return;
    sprite->set_spriteName(name);
    if (snapPixels)
        sprite->SnapToPixels();
}

void PexaButton::SetChildSprite(System::String* name)
{
    Ref<System::String> path = childSpritePath;
    if (!ButtonHasText(path.Get()) || !ButtonHasText(name))
        return;
    Ref<Transform> own = get_transform();
    Ref<Transform> child = own->Find(path.Get());
    if (!Object::op_Implicit(child.Get()))
        return;
    Ref<PexaSprite> sprite = child->GetComponent<PexaSprite>();
    if (!Object::op_Implicit(sprite.Get()))
        return;
    if (Ref<SpriteSetter> setter = childSpriteSetter; setter != nullptr)
        setter->Invoke(sprite.Get(), name, false);
    else
        sprite->set_spriteName(name);
}
