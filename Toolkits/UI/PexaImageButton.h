#pragma once
// A button that shows its state by the name of a sprite: normal, hovered, pressed and disabled, taken from
// the sprite's own atlas (names the atlas lacks are ignored).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;

class PexaImageButton : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaImageButton)
public:
    ORVEL_DECLARE_FIELD(targetSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(normalSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(hoverSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(pressedSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(disabledSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(snapPixels, bool);

    void Ctor() { snapPixels = true; }
    ORVEL_DECLARE_METHOD(get_IsInteractive, bool());
    ORVEL_DECLARE_METHOD(set_IsInteractive, void(bool value));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnValidate, void());
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(UpdateImage, void());
    ORVEL_DECLARE_METHOD(ShowSprite, void(System::String* name));
};
