#pragma once
// ChatPanel: the table's chat. The player types a line or picks a preset phrase and sends it; every line the server
// relays back (message 13) shows in a bubble over the speaker's seat and joins the panel's log of the last 50
// lines. It works only at the online table.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class FishingSceneController;
class PexaGrid;
class PexaScrollingTextLog;
class UIInput;

class ChatPanel : public PanelBase
{
    ORVEL_CLASS(ChatPanel)
public:
    static constexpr char kPrefabName[] = "ChatPanel";
    static constexpr int32_t kLogLines = 50;
    static constexpr int32_t kOwnNameText = 1558;
    // Child names.
    static constexpr char kLogName[] = "ChatLog";
    static constexpr char kPhraseTemplateName[] = "PhraseTemplate";
    static constexpr char kSendButtonName[] = "SendButton";
    static constexpr char kInputName[] = "Input";
    static constexpr char kPhraseGridName[] = "PhraseGrid";
    static constexpr char kCloseButtonAName[] = "CloseButtonA";
    static constexpr char kCloseButtonBName[] = "CloseButtonB";
    static constexpr char kPhraseName[] = "Phrase";
    static constexpr char kPhraseLabelName[] = "Label";
    // The line format: opening, [tag, tag closing,] name, separator, text.
    static constexpr char kLineOpening[] = "> ";
    static constexpr char kTagClosing[] = " | ";
    static constexpr char kNameSeparator[] = ": ";
    static constexpr float kBubbleRise = 45.0f;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ChatPanel>);
    ORVEL_DECLARE_FIELD_WITH(chatLog, (.NotSerialized()), managed::Ref<PexaScrollingTextLog>);
    ORVEL_DECLARE_FIELD_WITH(phraseGrid, (.NotSerialized()), managed::Ref<PexaGrid>);
    ORVEL_DECLARE_FIELD_WITH(phraseTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(lines, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(input, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(sendButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(closeButtonA, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(closeButtonB, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(fishingScene, (.NotSerialized()), managed::Ref<FishingSceneController>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ChatPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    // A relayed line: the speaker's seat (0 to 3), the line and its tag (may be empty).
    ORVEL_DECLARE_METHOD(OnMessage13, void(int32_t seat, System::String* text, System::String* tag));
    ORVEL_DECLARE_METHOD(OnSend, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCloseButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnPhraseClick, void(OrvelEngine::GameObject* entry));

private:
    void ShowBubble(int32_t seat, System::String* text);
    managed::Ref<System::String> FormatLine(int32_t seat, System::String* text, System::String* tag);
};
