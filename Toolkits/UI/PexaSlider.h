#pragma once
// A progress bar the user sets: pressing or dragging on the back widget or the knob, or the arrow keys. The
// handlers are plain methods on the event sinks of those objects; older saved sliders are migrated at start.
#include <cstdint>

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaProgressBar.h"

// How older bars stored their direction; Migrated once converted.
enum class PexaLegacyDirection : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Migrated = 2,
};
ORVEL_DECLARE_ENUM(PexaLegacyDirection);

class PexaSlider : public PexaProgressBar
{
    ORVEL_CLASS(PexaSlider)
public:
    using GameObject = OrvelEngine::GameObject;

    ORVEL_DECLARE_FIELD(legacyForeground, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(legacyValue, float);
    ORVEL_DECLARE_FIELD(legacyDirection, PexaLegacyDirection);
    ORVEL_DECLARE_FIELD(legacyInverted, bool);

    void Ctor();

    ORVEL_OVERRIDE(MigrateLegacy, void());
    ORVEL_OVERRIDE(AfterStart, void());

    ORVEL_DECLARE_METHOD(HandleBackPress, void(GameObject* go, bool isPressed));
    ORVEL_DECLARE_METHOD(HandleBackDrag, void(GameObject* go, Vector2 delta));
    ORVEL_DECLARE_METHOD(HandleKnobPress, void(GameObject* go, bool isPressed));
    ORVEL_DECLARE_METHOD(HandleKnobDrag, void(GameObject* go, Vector2 delta));
    // Arrow keys move the value one step (an eighth without steps); the engine's key codes.
    ORVEL_DECLARE_METHOD(HandleKey, void(int32_t key));
    // The event camera's key message, sent to the selected object.
    ORVEL_DECLARE_METHOD(OnKey, void(int32_t key));

    // Older names of the value and of the reversed flag (which can no longer be set).
    float get_sliderValue() { return get_value(); }
    ORVEL_EXPOSE(get_sliderValue);
    void set_sliderValue(float value) { set_value(value); }
    ORVEL_EXPOSE(set_sliderValue);
    bool get_inverted() { return get_fillsReversed(); }
    ORVEL_EXPOSE(get_inverted);
    void set_inverted(bool) {}
    ORVEL_EXPOSE(set_inverted);

protected:
    // Adds the knob's press and drag handlers to the sink of the object.
    void ListenOnKnob(GameObject* go);
};
