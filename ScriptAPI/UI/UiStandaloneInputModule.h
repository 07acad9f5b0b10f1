#pragma once
// OrvelEngine.UI.UiStandaloneInputModule: canvas UI from the mouse and the input manager's named axes and buttons,
// together in every frame: an update event to the selection, then (unless that was used) a move repeating while
// an axis is held, then submit and cancel; then the three mouse buttons, hover from the left one only, and the
// scroll wheel. On a device without a mouse it runs only when allowed explicitly.
#include <cstdint>

#include "Platform/Bcl/ObsoleteAttribute.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiPointerInputModule.h"

namespace OrvelEngine::UI
{
inline constexpr char kInputModeNotNeeded[] =
    "Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously.";

enum class UiStandaloneInputMode : int32_t
{
    Mouse = 0,
    Buttons = 1,
};
ORVEL_DECLARE_ENUM(UiStandaloneInputMode);

class UiStandaloneInputModule : public UiPointerInputModule
{
    ORVEL_CLASS(UiStandaloneInputModule)
public:
    ORVEL_DECLARE_FIELD_WITH(nextActionTime, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(lastMousePosition, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(mousePosition, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(horizontalAxis, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(verticalAxis, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(submitButton, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(cancelButton, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(movesPerSecond, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(activateOnDevice, (.Private().template Attribute<SerializeField>()), bool);

    void Ctor();
#define ORVEL_UI_STANDALONE_PROPERTY(Type, name)                                                              \
    Type get_##name() { return name; }                                                                        \
    ORVEL_EXPOSE(get_##name);                                                                                 \
    void set_##name(Type value) { name = value; }                                                             \
    ORVEL_EXPOSE(set_##name)
    ORVEL_UI_STANDALONE_PROPERTY(managed::Ref<System::String>, horizontalAxis);
    ORVEL_UI_STANDALONE_PROPERTY(managed::Ref<System::String>, verticalAxis);
    ORVEL_UI_STANDALONE_PROPERTY(managed::Ref<System::String>, submitButton);
    ORVEL_UI_STANDALONE_PROPERTY(managed::Ref<System::String>, cancelButton);
    ORVEL_UI_STANDALONE_PROPERTY(float, movesPerSecond);
    ORVEL_UI_STANDALONE_PROPERTY(bool, activateOnDevice);
#undef ORVEL_UI_STANDALONE_PROPERTY
    ORVEL_DECLARE_METHOD_WITH(get_legacyInputMode, (.template Attribute<System::ObsoleteAttribute>(
                                                       &bcl::ObsoleteWith<kInputModeNotNeeded>)),
                              UiStandaloneInputMode());

    ORVEL_OVERRIDE(TickModule, void());
    ORVEL_OVERRIDE(IsSupported, bool());
    ORVEL_OVERRIDE(WantsActivation, bool());
    ORVEL_OVERRIDE(Activate, void());
    ORVEL_OVERRIDE(Deactivate, void());
    ORVEL_OVERRIDE(Process, void());
    ORVEL_DECLARE_METHOD(SendSelectionUpdate, bool());
    ORVEL_DECLARE_METHOD(SendSelectionMove, bool());
    ORVEL_DECLARE_METHOD(SendSelectionSubmitOrCancel, bool());
    ORVEL_DECLARE_METHOD(AllowMoveEventProcessing, bool(float time));
    ORVEL_DECLARE_METHOD(RawMoveInput, Vector2());
    ORVEL_DECLARE_METHOD(RunMouseFrame, void(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(UseMouse, bool(bool pressed, bool released, UiPointerEventData* pointerData));
    ORVEL_DECLARE_METHOD(HandleMouseButton, void(UiButtonPointerRecord* data));
};
} // namespace OrvelEngine::UI
