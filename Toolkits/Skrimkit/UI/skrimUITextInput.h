#pragma once
// A single-line text field drawn with toolkit text meshes. A click on its item focuses it: the selected look and
// a caret appear, typed characters arrive from the frame's input string or, on devices, from the on-screen
// keyboard, and a press anywhere else ends the focus. It shows the longest tail of its text that fits, can mask
// it as a password and shows a placeholder while empty and unfocused.
#include <cstdint>

#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/TouchScreenKeyboard.h"

namespace Skrimkit
{
class skrimUIItem;
class skrimTextMesh;
class skrimUILayout;

class skrimUITextInput : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUITextInput)
public:
    // The mask character used when passwordChar is empty.
    static constexpr char16_t kDefaultMask = u'*';

    ORVEL_DECLARE_FIELD(uiItem, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(inputLabel, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD(emptyDisplayLabel, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD(unSelectedStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(selectedStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(cursor, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(fieldLength, float);
    ORVEL_DECLARE_FIELD(maxCharacterLength, int32_t);
    ORVEL_DECLARE_FIELD(emptyDisplayText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(isPasswordField, bool);
    ORVEL_DECLARE_FIELD(passwordChar, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(layoutItem, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD_WITH(isSelected, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(wasStartedCalled, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(wasOnAnyPressEventAttached, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(keyboard, (.NotSerialized()), managed::Ref<OrvelEngine::TouchScreenKeyboard>);
    ORVEL_DECLARE_FIELD_WITH(listenForKeyboardText, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(isDisplayTextShown, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(OnTextChange, managed::Event<void(skrimUITextInput*)>);
    ORVEL_DECLARE_FIELD(textChangeMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(text, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<System::String>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Text, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_Text, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_IsFocus, bool());
    ORVEL_DECLARE_METHOD(SetFocus, void(bool focus));
    ORVEL_DECLARE_METHOD(get_LayoutItem, managed::Ref<skrimUILayout>());
    ORVEL_DECLARE_METHOD(set_LayoutItem, void(skrimUILayout* layout));
    ORVEL_DECLARE_METHOD(get_SendMessageTarget, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(set_SendMessageTarget, void(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_METHOD(SetCursorPosition, void());

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(InputSelected, void());
    ORVEL_DECLARE_METHOD(ListenForKeyboardTextUpdate, void());
    ORVEL_DECLARE_METHOD(AnyPress, void());
    ORVEL_DECLARE_METHOD(LayoutReshaped, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));
    ORVEL_DECLARE_METHOD(KeyboardLoop, managed::Enumerator());

private:
    void GainFocus();
    void LoseFocus();
    void Redisplay(System::String* shown);
    void ShowPlaceholder();
    void HidePlaceholder();
    void SetLook();
};
} // namespace Skrimkit
