#include "Toolkits/UI/PexaButtonTint.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/PexaTweenColor.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaButtonState, "Assembly-CSharp.dll", "", "PexaButtonState");
ORVEL_DEFINE_CLASS(PexaButtonTint, PexaWidgetContainer, "Assembly-CSharp.dll", "", "PexaButtonTint") {}

void PexaButtonTint::Ctor()
{
    hoverTint = Color(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
    pressedTint = Color(183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f);
    disabledTint = Color(1.0f, 1.0f, 1.0f, 1.0f);
    tintDuration = 0.2f;
}

bool PexaButtonTint::get_IsInteractive_Impl()
{
    return get_enabled();
}

void PexaButtonTint::set_IsInteractive_Impl(bool value)
{
    set_enabled(value);
}

void PexaButtonTint::EnsureInitialized()
{
    if (!initialized)
        Initialize();
}

void PexaButtonTint::Initialize_Impl()
{
    initialized = true;
    if (!Object::op_Implicit(tintTarget.Get()))
        tintTarget = get_gameObject();
    Ref<GameObject> target = tintTarget;
    targetWidget = target->GetComponent<PexaWidget>();
    if (Object::op_Implicit(targetWidget.Get()))
    {
        normalTint = targetWidget->get_color();
        return;
    }
    Ref<Renderer> renderer = target->GetComponent<Renderer>();
    if (Object::op_Implicit(renderer.Get()))
    {
        Ref<Material> material = Application::get_isPlaying() ? renderer->get_material() : renderer->get_sharedMaterial();
        if (Object::op_Implicit(material.Get()))
            normalTint = material->get_color();
        return;
    }
    Ref<Light> light = target->GetComponent<Light>();
    if (Object::op_Implicit(light.Get()))
    {
        normalTint = light->get_color();
        return;
    }
    // Nothing to tint: every later event tries again.
    tintTarget = nullptr;
    initialized = false;
}

Color PexaButtonTint::get_NormalTint()
{
    EnsureInitialized();
    return normalTint;
}

void PexaButtonTint::set_NormalTint(Color value)
{
    EnsureInitialized();
    normalTint = value;
}

void PexaButtonTint::Awake()
{
    EnsureInitialized();
}

void PexaButtonTint::Start()
{
    if (!get_IsInteractive())
        ApplyState(PexaButtonState::Disabled, true);
}

void PexaButtonTint::OnEnable_Impl()
{
    if (initialized)
    {
        Ref<GameObject> go = get_gameObject();
        OnHover(UICamera::IsEmphasised(go.Get()));
    }
    if (UICamera::pointer == nullptr)
        return;
    Ref<GameObject> go = get_gameObject();
    if (UICamera::pointer->pressTarget.Get() == go.Get())
        OnPress(true);
    else if (UICamera::pointer->target.Get() == go.Get())
        OnHover(true);
}

void PexaButtonTint::OnDisable_Impl()
{
    if (!initialized || !Object::op_Implicit(tintTarget.Get()))
        return;
    Ref<PexaTweenColor> tween = tintTarget->GetComponent<PexaTweenColor>();
    if (!Object::op_Implicit(tween.Get()))
        return;
    tween->set_value(normalTint);
    tween->set_enabled(false);
}

void PexaButtonTint::OnHover_Impl(bool isOver)
{
    if (!get_IsInteractive())
        return;
    EnsureInitialized();
    if (Object::op_Implicit(tintTarget.Get()))
        ApplyState(isOver ? PexaButtonState::Hover : PexaButtonState::Normal, false);
}

void PexaButtonTint::OnPress_Impl(bool isDown)
{
    if (!get_IsInteractive() || UICamera::pointer == nullptr)
        return;
    EnsureInitialized();
    if (!Object::op_Implicit(tintTarget.Get()))
        return;
    if (isDown)
    {
        ApplyState(PexaButtonState::Pressed, false);
        return;
    }
    Ref<GameObject> go = get_gameObject();
    PexaButtonState next = PexaButtonState::Normal;
    if (UICamera::pointer->target.Get() == go.Get())
    {
        const UICamera::InputKind scheme = UICamera::inputKind;
        if (scheme == UICamera::InputKind::Controller ||
            (scheme == UICamera::InputKind::Mouse && UICamera::hoverTarget.Get() == go.Get()))
            next = PexaButtonState::Hover;
    }
    ApplyState(next, false);
}

void PexaButtonTint::OnDragOver_Impl()
{
    if (!get_IsInteractive())
        return;
    EnsureInitialized();
    if (Object::op_Implicit(tintTarget.Get()))
        ApplyState(PexaButtonState::Pressed, false);
}

void PexaButtonTint::OnDragOut_Impl()
{
    if (!get_IsInteractive())
        return;
    EnsureInitialized();
    if (Object::op_Implicit(tintTarget.Get()))
        ApplyState(PexaButtonState::Normal, false);
}

void PexaButtonTint::OnSelect_Impl(bool selected)
{
    if (!get_IsInteractive() || !Object::op_Implicit(tintTarget.Get()))
        return;
    if (!selected || UICamera::inputKind == UICamera::InputKind::Controller)
        OnHover(selected);
}

void PexaButtonTint::ApplyState_Impl(PexaButtonState state, bool instant)
{
    if (!initialized)
    {
        initialized = true;
        Initialize();
    }
    if (state == buttonState)
        return;
    buttonState = state;
    Color end = normalTint;
    if (state == PexaButtonState::Hover)
        end = hoverTint;
    else if (state == PexaButtonState::Pressed)
        end = pressedTint;
    else if (state == PexaButtonState::Disabled)
        end = disabledTint;
    Ref<GameObject> target = tintTarget;
    if (!Object::op_Implicit(target.Get()))
        return;
    Ref<PexaTweenColor> tween = PexaTweenColor::Begin(target.Get(), tintDuration, end);
    if (instant && Object::op_Implicit(tween.Get()))
    {
        tween->set_value(tween->to);
        tween->set_enabled(false);
    }
}
