#pragma once
// Tints a target object by button state: remembers the target's colour at start and tweens it to the
// hover, pressed or disabled colour as pointer notifications arrive.
#include <cstdint>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/PexaWidgetContainer.h"

enum class PexaButtonState : int32_t
{
    Normal = 0,
    Hover = 1,
    Pressed = 2,
    Disabled = 3,
};
ORVEL_DECLARE_ENUM(PexaButtonState);

class PexaButtonTint : public PexaWidgetContainer
{
    ORVEL_CLASS(PexaButtonTint)
public:
    using Color = OrvelEngine::Color;

    ORVEL_DECLARE_FIELD(tintTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(hoverTint, Color);
    ORVEL_DECLARE_FIELD(pressedTint, Color);
    ORVEL_DECLARE_FIELD(disabledTint, Color);
    ORVEL_DECLARE_FIELD(tintDuration, float);
    ORVEL_DECLARE_FIELD_WITH(normalTint, (.NotSerialized()), Color);
    ORVEL_DECLARE_FIELD_WITH(initialized, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(targetWidget, (.NotSerialized()), managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(buttonState, (.NotSerialized()), PexaButtonState);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(get_IsInteractive, bool());
    ORVEL_DECLARE_VIRTUAL(set_IsInteractive, void(bool value));
    ORVEL_DECLARE_VIRTUAL(Initialize, void());
    ORVEL_DECLARE_VIRTUAL(OnEnable, void());
    ORVEL_DECLARE_VIRTUAL(OnDisable, void());
    ORVEL_DECLARE_VIRTUAL(OnHover, void(bool isOver));
    ORVEL_DECLARE_VIRTUAL(OnPress, void(bool isDown));
    ORVEL_DECLARE_VIRTUAL(OnDragOver, void());
    ORVEL_DECLARE_VIRTUAL(OnDragOut, void());
    ORVEL_DECLARE_VIRTUAL(OnSelect, void(bool selected));
    ORVEL_DECLARE_VIRTUAL(ApplyState, void(PexaButtonState state, bool instant));

    ORVEL_DECLARE_METHOD(get_NormalTint, Color());
    ORVEL_DECLARE_METHOD(set_NormalTint, void(Color value));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());

protected:
    void EnsureInitialized();
};
