#pragma once
// The toolkit's clickable control: the tint of its base plus per-state sprite names for its own sprite
// and for one child sprite, an interactive flag tied to its collider, and click handlers.
#include "Platform/Managed/Delegate.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaButtonTint.h"
#include "Toolkits/UI/PexaSprite.h"

class PexaButton : public PexaButtonTint
{
    ORVEL_CLASS(PexaButton)
public:
    // Puts a named sprite on a sprite widget, whichever atlas holds the name (sprite, name, pixel-perfect).
    using SpriteSetter = managed::Delegate<void(PexaSprite*, System::String*, bool)>;

    ORVEL_DECLARE_FIELD(highlightOnDrag, bool);
    ORVEL_DECLARE_FIELD(hoverSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(hoverChildSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(pressedSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(pressedChildSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(disabledSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(disabledChildSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(snapPixels, bool);
    ORVEL_DECLARE_FIELD(onClick, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(idleSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(idleChildSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(childSpritePath, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(buttonSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    // The button whose click handlers are running; none otherwise.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaButton>);
    // The game's atlas manager fills this at boot; without it a child sprite keeps its own atlas.
    ORVEL_DECLARE_STATIC_FIELD(childSpriteSetter, managed::Ref<SpriteSetter>);

    void Ctor();

    ORVEL_OVERRIDE(get_IsInteractive, bool());
    ORVEL_OVERRIDE(set_IsInteractive, void(bool value));
    ORVEL_OVERRIDE(Initialize, void());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDragOver, void());
    ORVEL_OVERRIDE(OnDragOut, void());
    ORVEL_OVERRIDE(ApplyState, void(PexaButtonState state, bool instant));

    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(get_IdleSprite, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_IdleSprite, void(System::String* value));
    ORVEL_DECLARE_METHOD(SetButtonSprite, void(System::String* name));
    ORVEL_DECLARE_METHOD(SetChildSprite, void(System::String* name));

private:
    bool DragConcernsThis();
};
