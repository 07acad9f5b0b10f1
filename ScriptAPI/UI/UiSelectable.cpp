#include "ScriptAPI/UI/UiSelectable.h"

#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiPropertySetter.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace
{
inline constexpr char kFormerNavigationName[] = "navigation";
inline constexpr char kFormerTransitionName[] = "transition";
inline constexpr char kFormerColorsName[] = "colors";
inline constexpr char kFormerSpriteStateName[] = "spriteState";
inline constexpr char kFormerTriggersName[] = "animationTriggers";
inline constexpr char kFormerGraphicName[] = "highlightGraphic";
inline constexpr char kFormerHighlightGraphicName[] = "m_HighlightGraphic";

Ref<UiAnimationTriggers> EmptyTriggers()
{
    Ref<UiAnimationTriggers> triggers = managed::New<UiAnimationTriggers>();
    Ref<System::String> empty = System::String::New("");
    triggers->set_normalTrigger(empty.Get());
    triggers->set_highlightedTrigger(empty.Get());
    triggers->set_pressedTrigger(empty.Get());
    triggers->set_disabledTrigger(empty.Get());
    return triggers;
}

// A trigger name of the set, the empty name when the set itself is missing.
Ref<System::String> TriggerName(UiAnimationTriggers* triggers, Ref<System::String> (UiAnimationTriggers::*read)())
{
    if (triggers == nullptr)
        return System::String::New("");
    return (triggers->*read)();
}
} // namespace

ORVEL_DEFINE_ENUM(UiSelectionState, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiSelectionState");
ORVEL_DEFINE_ENUM(UiTransitionKind, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiTransitionKind");

ORVEL_DEFINE_CLASS(UiSelectable, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiSelectable")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kSelectableMenu>);
    for (const managed::ClassRecord* handler :
         {IUiMoveHandler::Class(), IUiPointerDownHandler::Class(), IUiPointerUpHandler::Class(),
          IUiPointerEnterHandler::Class(), IUiPointerExitHandler::Class(), IUiSelectHandler::Class(),
          IUiDeselectHandler::Class()})
        c.Implements(handler);
}

void UiSelectable::OrvelFormerNavigationName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerNavigationName>(attribute);
}

void UiSelectable::OrvelFormerTransitionName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerTransitionName>(attribute);
}

void UiSelectable::OrvelFormerColorsName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerColorsName>(attribute);
}

void UiSelectable::OrvelFormerSpriteStateName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerSpriteStateName>(attribute);
}

void UiSelectable::OrvelFormerTriggersName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerTriggersName>(attribute);
}

void UiSelectable::OrvelFormerGraphicName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerGraphicName>(attribute);
}

void UiSelectable::OrvelFormerHighlightGraphicName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerHighlightGraphicName>(attribute);
}

void UiSelectable::Ctor()
{
    navigation = UiNavigation::get_Default();
    transition = UiTransitionKind::Tint;
    colors = UiColorBlock::get_DefaultColorBlock();
    animationTriggers = managed::New<UiAnimationTriggers>();
    interactable = true;
    groupsAllowInteraction = true;
    currentState = UiSelectionState::Normal;
    canvasGroupScratch = managed::New<GroupList>();
    UiBehaviourBase::Ctor();
}

UiSelectable::SelectableList* UiSelectable::Enabled()
{
    if (enabledSelectables == nullptr)
        enabledSelectables = managed::New<SelectableList>();
    return enabledSelectables.Get();
}

Ref<UiSelectable::SelectableList> UiSelectable::get_EnabledSelectables()
{
    return Ref<SelectableList>(Enabled());
}

void UiSelectable::set_Navigation(UiNavigation value)
{
    if (UiPropertySetter::SetValue(navigation, value))
        ApplyCurrentState(false);
}

void UiSelectable::set_Transition(UiTransitionKind value)
{
    if (UiPropertySetter::SetValue(transition, value))
        ApplyCurrentState(false);
}

void UiSelectable::set_Colors(UiColorBlock value)
{
    if (UiPropertySetter::SetValue(colors, value))
        ApplyCurrentState(false);
}

void UiSelectable::set_SpriteState(UiSpriteState value)
{
    if (UiPropertySetter::SetValue(spriteState, value))
        ApplyCurrentState(false);
}

void UiSelectable::set_AnimationTriggers(UiAnimationTriggers* value)
{
    Ref<UiAnimationTriggers> stored(value);
    if (stored == nullptr)
        stored = EmptyTriggers();
    if (UiPropertySetter::SetReference(animationTriggers, stored.Get()))
        ApplyCurrentState(false);
}

void UiSelectable::set_Interactable(bool value)
{
    if (UiPropertySetter::SetValue(interactable, value))
        ApplyCurrentState(false);
}

void UiSelectable::set_StateGraphic(UiGraphic* value)
{
    if (UiPropertySetter::SetReference(stateGraphic, value))
        ApplyCurrentState(false);
}

Ref<UiImage> UiSelectable::get_StateImage()
{
    return Ref<UiImage>(managed::As<UiImage>(stateGraphic.Get()));
}

void UiSelectable::set_StateImage(UiImage* value)
{
    stateGraphic = value;
}

Ref<Animator> UiSelectable::get_StateAnimator()
{
    return GetComponent<Animator>();
}

bool UiSelectable::CanInteract_Impl()
{
    return groupsAllowInteraction && interactable;
}

bool UiSelectable::IsHeldDown()
{
    if (!IsActive())
        return false;
    return pointerInside && pointerDown;
}

bool UiSelectable::IsHeldDown(UiEventData*)
{
    return IsHeldDown();
}

bool UiSelectable::ShouldHighlight(UiEventData* eventData)
{
    if (!IsActive() || IsHeldDown())
        return false;
    if (UiPointerEventData* pointer = managed::As<UiPointerEventData>(eventData))
    {
        if (selected)
            return true;
        Ref<GameObject> press = pointer->get_pressTarget();
        Ref<GameObject> own = get_gameObject();
        const bool pressedHere = press != nullptr && OrvelEngine::Object::op_Equality(press.Get(), own.Get());
        const bool nothingPressed = !OrvelEngine::Object::op_Implicit(press.Get());
        return (pointerDown && !pointerInside && pressedHere) || (!pointerDown && pointerInside && pressedHere) ||
               (!pointerDown && pointerInside && nothingPressed);
    }
    return selected || pointerInside;
}

void UiSelectable::RefreshState(UiEventData* eventData)
{
    if (!IsActive())
        return;
    currentState = RecomputeState(eventData);
    ApplyCurrentState(false);
}

UiSelectionState UiSelectable::RecomputeState(UiEventData* eventData)
{
    if (IsHeldDown())
        return UiSelectionState::Pressed;
    if (ShouldHighlight(eventData))
        return UiSelectionState::Highlighted;
    return UiSelectionState::Normal;
}

void UiSelectable::ApplyCurrentState(bool instant)
{
    Ref<UiSelectable> keep(this);
    UiSelectionState shown = currentState;
    if (IsActive() && !CanInteract())
        shown = UiSelectionState::Disabled;
    ApplyStateVisuals(shown, instant);
}

void UiSelectable::ApplyStateVisuals_Impl(UiSelectionState state, bool instant)
{
    Ref<UiSelectable> keep(this);
    Color colour(0.0f, 0.0f, 0.0f, 1.0f);
    Ref<Sprite> sprite;
    Ref<System::String> trigger;
    UiAnimationTriggers* triggers = animationTriggers.Get();
    switch (state)
    {
    case UiSelectionState::Normal:
        colour = colors.normalColor;
        trigger = TriggerName(triggers, &UiAnimationTriggers::get_normalTrigger);
        break;
    case UiSelectionState::Highlighted:
        colour = colors.highlightedColor;
        sprite = spriteState.highlighted;
        trigger = TriggerName(triggers, &UiAnimationTriggers::get_highlightedTrigger);
        break;
    case UiSelectionState::Pressed:
        colour = colors.pressedColor;
        sprite = spriteState.pressed;
        trigger = TriggerName(triggers, &UiAnimationTriggers::get_pressedTrigger);
        break;
    case UiSelectionState::Disabled:
        colour = colors.disabledColor;
        sprite = spriteState.disabled;
        trigger = TriggerName(triggers, &UiAnimationTriggers::get_disabledTrigger);
        break;
    default: trigger = System::String::New(""); break;
    }
    Ref<GameObject> owner = get_gameObject();
    if (!owner->get_activeInHierarchy())
        return;
    switch (transition)
    {
    case UiTransitionKind::Tint: {
        const float m = colors.tintMultiplier;
        TintTo(Color(colour.r * m, colour.g * m, colour.b * m, colour.a * m), instant);
        break;
    }
    case UiTransitionKind::Swap: SwapSprite(sprite.Get()); break;
    case UiTransitionKind::Animate: FireAnimationTrigger(trigger.Get()); break;
    default: break;
    }
}

void UiSelectable::TintTo(Color target, bool instant)
{
    Ref<UiGraphic> graphic = stateGraphic;
    if (graphic == nullptr)
        return;
    graphic->FadeColorTo(target, instant ? 0.0f : colors.fadeDuration, true, true, true);
}

void UiSelectable::SwapSprite(Sprite* sprite)
{
    Ref<UiImage> image = get_StateImage();
    if (image == nullptr)
        return;
    image->set_DisplayedSprite(sprite);
}

void UiSelectable::FireAnimationTrigger(System::String* name)
{
    Ref<Animator> animator = get_StateAnimator();
    if (!OrvelEngine::Object::op_Implicit(animator.Get()) || !animator->get_enabled() ||
        !animator->get_isActiveAndEnabled() || System::String::IsNullOrEmpty(name))
        return;
    // The script Animator has no controller and no triggers yet: an animator counts as one without a
    // controller, which fires nothing.
}

void UiSelectable::ResetVisualState_Impl()
{
    Ref<UiSelectable> keep(this);
    Ref<System::String> normal = TriggerName(animationTriggers.Get(), &UiAnimationTriggers::get_normalTrigger);
    pointerInside = false;
    pointerDown = false;
    selected = false;
    switch (transition)
    {
    case UiTransitionKind::Tint: TintTo(Color(1.0f, 1.0f, 1.0f, 1.0f), true); break;
    case UiTransitionKind::Swap: SwapSprite(nullptr); break;
    case UiTransitionKind::Animate: FireAnimationTrigger(normal.Get()); break;
    default: break;
    }
}

void UiSelectable::Select()
{
    Ref<UiEventSystem> events = UiEventSystem::get_Current();
    if (events == nullptr || events->get_selectionInProgress())
        return;
    Ref<GameObject> own = get_gameObject();
    events->SetSelectedObject(own.Get());
}

void UiSelectable::HandlePointerDown_Impl(UiPointerEventData* eventData)
{
    Ref<UiSelectable> keep(this);
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left)
        return;
    if (CanInteract() && navigation.mode != UiNavigationMode::None)
    {
        Ref<UiEventSystem> events = UiEventSystem::get_Current();
        Ref<GameObject> own = get_gameObject();
        if (events != nullptr)
            events->SetSelectedObject(own.Get(), eventData);
    }
    pointerDown = true;
    RefreshState(eventData);
}

void UiSelectable::HandlePointerUp_Impl(UiPointerEventData* eventData)
{
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left)
        return;
    pointerDown = false;
    RefreshState(eventData);
}

void UiSelectable::HandlePointerEnter_Impl(UiPointerEventData* eventData)
{
    pointerInside = true;
    RefreshState(eventData);
}

void UiSelectable::HandlePointerExit_Impl(UiPointerEventData* eventData)
{
    pointerInside = false;
    RefreshState(eventData);
}

void UiSelectable::HandleSelect_Impl(UiEventData* eventData)
{
    selected = true;
    RefreshState(eventData);
}

void UiSelectable::HandleDeselect_Impl(UiEventData* eventData)
{
    selected = false;
    RefreshState(eventData);
}

void UiSelectable::Awake_Impl()
{
    UiBehaviourBase::Awake_Impl();
    if (stateGraphic == nullptr)
        stateGraphic = GetComponent<UiGraphic>();
    if (animationTriggers == nullptr)
        animationTriggers = EmptyTriggers();
}

void UiSelectable::OnEnable_Impl()
{
    Ref<UiSelectable> keep(this);
    UiBehaviourBase::OnEnable_Impl();
    Enabled()->Add(this);
    currentState = selected ? UiSelectionState::Highlighted : UiSelectionState::Normal;
    ApplyCurrentState(true);
}

void UiSelectable::OnDisable_Impl()
{
    Ref<UiSelectable> keep(this);
    Enabled()->Remove(this);
    ResetVisualState();
    UiBehaviourBase::OnDisable_Impl();
}

void UiSelectable::OnCanvasGroupChanged_Impl()
{
    Ref<UiSelectable> keep(this);
    bool allow = true;
    Ref<Transform> at = get_transform();
    while (at != nullptr)
    {
        Ref<GameObject> owner = at->get_gameObject();
        owner->GetComponents<CanvasGroup>(canvasGroupScratch.Get());
        bool stopHere = false;
        const int32_t count = canvasGroupScratch->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<CanvasGroup> group = canvasGroupScratch->get_Item(i);
            if (!group->get_interactable())
            {
                allow = false;
                stopHere = true;
            }
            if (group->get_ignoreParentGroups())
                stopHere = true;
        }
        if (stopHere)
            break;
        at = at->get_parent();
    }
    canvasGroupScratch->Clear();
    if (allow != groupsAllowInteraction)
    {
        groupsAllowInteraction = allow;
        ApplyCurrentState(false);
    }
}

void UiSelectable::OnDidApplyAnimationProperties_Impl()
{
    ApplyCurrentState(false);
}
} // namespace OrvelEngine::UI
