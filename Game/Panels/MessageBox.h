#pragma once
// MessageBox: the game's one modal notice, a text with a confirm button and a quit button that can show
// beside it. The confirm button hides the box and then performs the follow-up the caller chose by kind:
// 0 reconnect, 1 back to the start, 2 and 3 reset the models and go back to the start, anything else
// nothing. A second message replaces the first; there is no queue.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

class UILabel;

class MessageBox : public PanelBase
{
    ORVEL_CLASS(MessageBox)
public:
    static constexpr int32_t kReconnect = 0;
    static constexpr int32_t kReturnToStart = 1;
    static constexpr int32_t kResetAndReturn = 2;
    static constexpr int32_t kResetAndReturnToo = 3;
    static constexpr int32_t kNotice = 4;
    static constexpr int32_t kClickSound = 12;
    static constexpr float kSideX = -107.0f;

    ORVEL_DECLARE_FIELD_WITH(okButton, (.Private()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(quitButton, (.Private()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(textLabel, (.Private()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(kind, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(twoButtons, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(okCentredPosition, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(okSidePosition, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<MessageBox>);

    void Ctor() {}
    // The loaded box of the current level.
    static managed::NullChecked<MessageBox> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // A plain notice (kind 4, one button).
    ORVEL_DECLARE_METHOD(ShowText, void(System::String* text, bool decorate));
    ORVEL_DECLARE_METHOD(Show, void(int32_t kind, System::String* text, bool decorate, bool twoButtons));
    // The text table's row as a decorated notice of the loaded box (kind 4, one button): a form's complaint.
    ORVEL_DECLARE_STATIC_METHOD(ShowNotice, void(int32_t textId));
    // Shows the object directly (no visibility hooks); the buttons move only when the flag changes.
    ORVEL_DECLARE_METHOD(ShowKind, void(int32_t kind, System::String* text, bool twoButtons));
    ORVEL_DECLARE_METHOD(SetText, void(System::String* text));
    ORVEL_DECLARE_METHOD(GetText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(IsShown, bool());
    ORVEL_DECLARE_METHOD(IsShowingKind, bool(int32_t kind));
    ORVEL_DECLARE_METHOD(Hide, void());
    int32_t get_Kind() { return kind; }
    ORVEL_EXPOSE(get_Kind);

    ORVEL_DECLARE_METHOD(OnOkClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(OnQuitClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(LayoutButtons, void());
    // Prefix, text and suffix joined, empty parts skipped.
    ORVEL_DECLARE_STATIC_METHOD(Decorate, managed::Ref<System::String>(System::String* text));

    ORVEL_OVERRIDE(OnInit, void());
};
