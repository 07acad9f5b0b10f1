#pragma once
// Binds a key, optionally with a modifier held, to its own object: the key presses and clicks the object as the
// pointer would, or selects it. On a text field, the key that submits the field leaves the selection alone on
// its release.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaKeyBinding : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaKeyBinding)
public:
    enum class Modifier : int32_t
    {
        NoModifier = 0,
        Shift = 1,
        Control = 2,
        Alt = 3,
    };
    enum class Action : int32_t
    {
        ClickTarget = 0,
        SelectTarget = 1,
    };
    // Key codes outside the engine's table never read as held.
    static constexpr int32_t kLastKeyCode = 569;

    ORVEL_DECLARE_FIELD(boundKey, int32_t);
    ORVEL_DECLARE_FIELD(modifierKey, Modifier);
    ORVEL_DECLARE_FIELD(bindingAction, Action);
    ORVEL_DECLARE_FIELD_WITH(ignoreNextUp, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(onInputField, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnSubmit, void());
    ORVEL_DECLARE_METHOD(IsModifierActive, bool());

private:
    void ClickUpdate();
    void SelectUpdate();
};
ORVEL_DECLARE_ENUM(PexaKeyBinding::Modifier);
ORVEL_DECLARE_ENUM(PexaKeyBinding::Action);
