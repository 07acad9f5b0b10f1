#pragma once
// OrvelEngine.UI.UiSelectable: the base of every interactive canvas control. It tracks three input flags (pointer
// inside, pointer held down, selected) from the events the event system delivers, derives one selection state
// from them and shows it by tinting a graphic, swapping an image's sprite or firing an animator trigger. Its own
// interactable flag combines with the canvas groups above it; a control that may not be used shows Disabled
// while active, but keeps tracking its flags. All enabled selectables are listed class-wide, in enabling order.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/ObsoleteAttribute.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/UI/UiAnimationTriggers.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiColorBlock.h"
#include "ScriptAPI/UI/UiEventData.h"
#include "ScriptAPI/UI/UiGraphic.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiNavigation.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiSpriteState.h"

namespace OrvelEngine
{
class Animator;
}

namespace OrvelEngine::UI
{
inline constexpr char kHeldDownTakesNoEventData[] = "Is Pressed no longer requires eventData";

enum class UiSelectionState : int32_t
{
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Disabled = 3,
};
ORVEL_DECLARE_ENUM(UiSelectionState);

enum class UiTransitionKind : int32_t
{
    None = 0,
    Tint = 1,
    Swap = 2,
    Animate = 3,
};
ORVEL_DECLARE_ENUM(UiTransitionKind);

class UiSelectable : public UiBehaviourBase
{
    ORVEL_CLASS(UiSelectable)
public:
    using SelectableList = System::Collections::Generic::List<UiSelectable>;
    using GroupList = System::Collections::Generic::List<CanvasGroup>;

    ORVEL_DECLARE_FIELD_WITH(navigation, (.Private().template Attribute<SerializeField>().template
                                          Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerNavigationName)),
                             UiNavigation);
    ORVEL_DECLARE_FIELD_WITH(transition, (.Private().template Attribute<SerializeField>().template
                                          Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerTransitionName)),
                             UiTransitionKind);
    ORVEL_DECLARE_FIELD_WITH(colors, (.Private().template Attribute<SerializeField>().template
                                      Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerColorsName)),
                             UiColorBlock);
    ORVEL_DECLARE_FIELD_WITH(spriteState, (.Private().template Attribute<SerializeField>().template
                                           Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerSpriteStateName)),
                             UiSpriteState);
    ORVEL_DECLARE_FIELD_WITH(animationTriggers,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerTriggersName)),
                             managed::Ref<UiAnimationTriggers>);
    ORVEL_DECLARE_FIELD_WITH(interactable, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(stateGraphic,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerGraphicName).template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerHighlightGraphicName)),
                             managed::Ref<UiGraphic>);
    ORVEL_DECLARE_FIELD_WITH(groupsAllowInteraction, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(currentState, (.Protected().NotSerialized()), UiSelectionState);
    ORVEL_DECLARE_FIELD_WITH(canvasGroupScratch, (.Private().NotSerialized()), managed::Ref<GroupList>);
    ORVEL_DECLARE_FIELD_WITH(pointerInside, (.Protected().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(pointerDown, (.Protected().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(selected, (.Protected().NotSerialized()), bool);
    ORVEL_DECLARE_STATIC_FIELD_WITH(enabledSelectables, (.Private()), managed::Ref<SelectableList>);

    static void OrvelFormerNavigationName(System::Object* attribute);
    static void OrvelFormerTransitionName(System::Object* attribute);
    static void OrvelFormerColorsName(System::Object* attribute);
    static void OrvelFormerSpriteStateName(System::Object* attribute);
    static void OrvelFormerTriggersName(System::Object* attribute);
    static void OrvelFormerGraphicName(System::Object* attribute);
    static void OrvelFormerHighlightGraphicName(System::Object* attribute);

    void Ctor();
    // Every enabled selectable, in enabling order (made on first use); only enabling and disabling change it.
    ORVEL_DECLARE_STATIC_METHOD(get_EnabledSelectables, managed::Ref<SelectableList>());

    UiNavigation get_Navigation() { return navigation; }
    ORVEL_EXPOSE(get_Navigation);
    ORVEL_DECLARE_METHOD(set_Navigation, void(UiNavigation value));
    UiTransitionKind get_Transition() { return transition; }
    ORVEL_EXPOSE(get_Transition);
    ORVEL_DECLARE_METHOD(set_Transition, void(UiTransitionKind value));
    UiColorBlock get_Colors() { return colors; }
    ORVEL_EXPOSE(get_Colors);
    ORVEL_DECLARE_METHOD(set_Colors, void(UiColorBlock value));
    UiSpriteState get_SpriteState() { return spriteState; }
    ORVEL_EXPOSE(get_SpriteState);
    ORVEL_DECLARE_METHOD(set_SpriteState, void(UiSpriteState value));
    managed::Ref<UiAnimationTriggers> get_AnimationTriggers() { return animationTriggers; }
    ORVEL_EXPOSE(get_AnimationTriggers);
    // None is stored as a set of four empty names, so that no state change fires a trigger or fails.
    ORVEL_DECLARE_METHOD(set_AnimationTriggers, void(UiAnimationTriggers* value));
    bool get_Interactable() { return interactable; }
    ORVEL_EXPOSE(get_Interactable);
    ORVEL_DECLARE_METHOD(set_Interactable, void(bool value));
    managed::Ref<UiGraphic> get_StateGraphic() { return stateGraphic; }
    ORVEL_EXPOSE(get_StateGraphic);
    ORVEL_DECLARE_METHOD(set_StateGraphic, void(UiGraphic* value));
    // The state graphic when it is an image; setting stores it without a refresh.
    ORVEL_DECLARE_METHOD(get_StateImage, managed::Ref<UiImage>());
    ORVEL_DECLARE_METHOD(set_StateImage, void(UiImage* value));
    // The Animator on the same object, looked up at each use.
    ORVEL_DECLARE_METHOD(get_StateAnimator, managed::Ref<Animator>());
    UiSelectionState get_CurrentState() { return currentState; }
    ORVEL_EXPOSE(get_CurrentState);
    bool get_GroupsAllowInteraction() { return groupsAllowInteraction; }
    ORVEL_EXPOSE(get_GroupsAllowInteraction);
    bool get_PointerInside() { return pointerInside; }
    ORVEL_EXPOSE(get_PointerInside);
    bool get_PointerDown() { return pointerDown; }
    ORVEL_EXPOSE(get_PointerDown);
    bool get_Selected() { return selected; }
    ORVEL_EXPOSE(get_Selected);

    ORVEL_DECLARE_VIRTUAL(CanInteract, bool());
    ORVEL_DECLARE_VIRTUAL(ResetVisualState, void());
    ORVEL_DECLARE_VIRTUAL(ApplyStateVisuals, void(UiSelectionState state, bool instant));
    // The control a move in that direction selects: the explicit neighbour as stored, or the best-placed enabled
    // selectable found by FindNeighbour when the navigation mode searches that axis.
    ORVEL_DECLARE_VIRTUAL(NeighbourLeft, managed::Ref<UiSelectable>());
    ORVEL_DECLARE_VIRTUAL(NeighbourRight, managed::Ref<UiSelectable>());
    ORVEL_DECLARE_VIRTUAL(NeighbourUp, managed::Ref<UiSelectable>());
    ORVEL_DECLARE_VIRTUAL(NeighbourDown, managed::Ref<UiSelectable>());
    ORVEL_DECLARE_VIRTUAL(HandleMove, void(UiAxisEventData* eventData));
    ORVEL_DECLARE_VIRTUAL(HandlePointerDown, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_VIRTUAL(HandlePointerUp, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_VIRTUAL(HandlePointerEnter, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_VIRTUAL(HandlePointerExit, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_VIRTUAL(HandleSelect, void(UiEventData* eventData));
    ORVEL_DECLARE_VIRTUAL(HandleDeselect, void(UiEventData* eventData));

    bool IsHeldDown();
    ORVEL_EXPOSE_AS(IsHeldDown, bool (UiSelectable::*)());
    // The event data is ignored.
    bool IsHeldDown(UiEventData* eventData);
    ORVEL_MEMBER_ENTRY(__COUNTER__, c.template Method<static_cast<bool (UiSelectable::*)(UiEventData*)>(
                                        &OrvelSelf::IsHeldDown)>("IsHeldDown")
                                        .template Attribute<System::ObsoleteAttribute>(
                                            &bcl::ObsoleteWith<kHeldDownTakesNoEventData>));
    ORVEL_DECLARE_METHOD(ShouldHighlight, bool(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(RefreshState, void(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(RecomputeState, UiSelectionState(UiEventData* eventData));
    // Shows currentState, or Disabled while active and not allowed to interact (currentState is kept).
    ORVEL_DECLARE_METHOD(ApplyCurrentState, void(bool instant));
    ORVEL_DECLARE_METHOD(TintTo, void(Color target, bool instant));
    ORVEL_DECLARE_METHOD(SwapSprite, void(Sprite* sprite));
    ORVEL_DECLARE_METHOD(FireAnimationTrigger, void(System::String* name));
    ORVEL_DECLARE_METHOD(Select, void());
    // The enabled selectable ahead of this control's edge in the world direction that scores highest by the
    // cosine of its angle over its distance; controls that cannot be used or navigated to are passed over.
    ORVEL_DECLARE_METHOD(FindNeighbour, managed::Ref<UiSelectable>(Vector3 direction));
    // The point where the direction from the rect's centre leaves its border, in the rect's local space.
    ORVEL_DECLARE_STATIC_METHOD(EdgePointInDirection, Vector3(RectTransform* rect, Vector2 direction));
    // Selects the neighbour through the event system when it exists and is active; otherwise nothing changes.
    ORVEL_DECLARE_METHOD(MoveSelectionTo, void(UiAxisEventData* eventData, UiSelectable* neighbour));

    ORVEL_OVERRIDE(Awake, void());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnCanvasGroupChanged, void());
    ORVEL_OVERRIDE(OnDidApplyAnimationProperties, void());

private:
    static SelectableList* Enabled();
};
} // namespace OrvelEngine::UI
