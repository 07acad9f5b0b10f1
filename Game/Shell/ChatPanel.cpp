#include "Game/Shell/ChatPanel.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/MonoSingleton.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Data/ConfigData.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Panels/PanelInstance.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollingTextLog.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(ChatPanel, PanelBase, "Assembly-CSharp.dll", "", "ChatPanel")
{
}

namespace
{
constexpr int32_t kChatDepthEntry = 11;
constexpr int32_t kOnlineTableState = 1;

bool ChatLive(OrvelEngine::Object* object)
{
    return OrvelEngine::Object::op_Implicit(object);
}

Ref<GameObject> ChatChild(ChatPanel* panel, const char* name)
{
    Ref<Transform> child = panel->get_transform()->Find(String::New(name).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}

Ref<String> ChatText(const char* text)
{
    return String::New(text);
}
} // namespace

void ChatPanel::Ctor()
{
    PanelBase::Ctor();
    lines = managed::New<System::Collections::Generic::List<String>>();
    fishingScene = GameState::get_Instance()->get_FishingScene();
}

managed::NullChecked<ChatPanel> ChatPanel::get_Instance()
{
    return LoadedPanel<ChatPanel>(instance, kPrefabName);
}

void ChatPanel::OnInit_Impl()
{
    if (Ref<PexaPanel> own = GetComponent<PexaPanel>(); ChatLive(own.Get()))
        own->set_depth(PanelDepths::Get(kChatDepthEntry));
    phraseTemplate = ChatChild(this, kPhraseTemplateName);
    phraseTemplate->SetActive(false);
    chatLog = ChatChild(this, kLogName)->GetComponent<PexaScrollingTextLog>();
    // Lines come from other players: their markup is shown as typed, never read.
    if (ChatLive(chatLog.Get()) && ChatLive(chatLog->textLabel.Get()))
        chatLog->textLabel->set_AllowMarkup(false);
    sendButton = ChatChild(this, kSendButtonName);
    input = ChatChild(this, kInputName)->GetComponent<UIInput>();
    Ref<GameObject> gridObject = ChatChild(this, kPhraseGridName);
    phraseGrid = gridObject->GetComponent<PexaGrid>();
    closeButtonA = ChatChild(this, kCloseButtonAName);
    closeButtonB = ChatChild(this, kCloseButtonBName);

    Ref<Transform> gridTransform = gridObject->get_transform();
    for (int32_t i = gridTransform->get_childCount() - 1; i >= 0; --i)
        OrvelEngine::Object::Destroy(gridTransform->GetChild(i)->get_gameObject().Borrow());
    const int32_t phrases = ConfigData::get_Instance()->CountChatPhrases();
    for (int32_t i = 1; i <= phrases; ++i)
    {
        Ref<GameObject> entry = PexaTools::AddChild(gridObject, phraseTemplate);
        entry->SetActive(true);
        Ref<Transform> label = entry->get_transform()->Find(ChatText(kPhraseLabelName).Borrow());
        if (ChatLive(label.Get()))
            if (Ref<UILabel> text = label->get_gameObject()->GetComponent<UILabel>(); ChatLive(text.Get()))
                text->set_text(GameUtil::GetChatPhraseText(i).Borrow());
        entry->set_name(ChatText(kPhraseName).Borrow());
        Ref<Transform> placed = entry->get_transform();
        placed->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        placed->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        placed->SetParent(gridTransform.Get(), false);
        PexaEventSink::For(entry)->onClick = PexaEventSink::Handler::Create<&ChatPanel::OnPhraseClick>(this);
    }
    if (ChatLive(phraseGrid.Get()))
        phraseGrid->set_arrangeNow(true);
    PexaEventSink::For(closeButtonB)->onClick = PexaEventSink::Handler::Create<&ChatPanel::OnCloseButton>(this);
    PexaEventSink::For(closeButtonA)->onClick = PexaEventSink::Handler::Create<&ChatPanel::OnCloseButton>(this);
    PexaEventSink::For(sendButton)->onClick = PexaEventSink::Handler::Create<&ChatPanel::OnSend>(this);
}

void ChatPanel::Show()
{
    SetVisible(true);
    MainRoadTrace::ChatShown();
}

void ChatPanel::Hide()
{
    Ref<ChatPanel> keep(this);
    SetVisible(false);
    if (ChatLive(input.Get()))
        input->set_value(String::Empty());
    FishingHud::PlayClick();
}

void ChatPanel::OnCloseButton(GameObject* /*button*/)
{
    Hide();
}

void ChatPanel::OnPhraseClick(GameObject* entry)
{
    Ref<UILabel> label = ChatLive(entry) ? entry->GetComponentInChildren<UILabel>() : nullptr;
    if (ChatLive(label.Get()) && ChatLive(input.Get()))
        input->set_value(label->get_text().Borrow());
    FishingHud::PlayClick();
}

void ChatPanel::OnSend(GameObject* /*button*/)
{
    Ref<ChatPanel> keep(this);
    Ref<GameState> game = GameState::get_Instance();
    Ref<String> text = ChatLive(input.Get()) ? input->get_value() : nullptr;
    const bool allowed = game->get_ChatEnabled() && !String::IsNullOrEmpty(text);
    MainRoadTrace::ChatSent(allowed);
    if (allowed)
    {
        Ref<SeatPlayer> mine = game->get_MySeat();
        // The panel may have been made before the table's scene was there: take it now, as a line coming in does.
        if (!ChatLive(fishingScene.Get()))
            fishingScene = game->get_FishingScene();
        Ref<FishingSceneController> scene = fishingScene;
        GameRequest::get_Instance()->SendChatText(managed::NullCheck(mine.Get())->TableId,
                                                  managed::NullCheck(scene.Get())->localSeat, text);
        Hide();
    }
    FishingHud::PlayClick();
}

Ref<String> ChatPanel::FormatLine(int32_t seat, String* text, String* tag)
{
    Ref<FishingSceneController> scene = fishingScene;
    Ref<String> name;
    if (seat == scene->localSeat)
        name = GameUtil::GetText(kOwnNameText);
    else if (Ref<managed::Array<String>> names = scene->seatNames; names != nullptr && seat < names->get_Length())
        name = (*names)[seat];
    Ref<String> line = ChatText(kLineOpening);
    if (!String::IsNullOrEmpty(tag))
        line = String::Concat(line.Get(), tag, ChatText(kTagClosing).Borrow());
    line = String::Concat(line.Get(), name.Get(), ChatText(kNameSeparator).Borrow());
    return String::Concat(line.Get(), text);
}

void ChatPanel::ShowBubble(int32_t seat, String* text)
{
    Ref<FishingSceneController> scene = fishingScene;
    Ref<managed::Array<SeatView>> views = scene->seatViews;
    if (views == nullptr || seat >= views->get_Length())
        return;
    Ref<SeatView> view = (*views)[seat];
    if (view == nullptr || !ChatLive(view->bubbleLabel.Get()))
        return;
    Ref<UILabel> label = view->bubbleLabel;
    label->set_AllowMarkup(false);
    if (view->bubbleIdle)
    {
        label->set_text(text);
        Ref<GameObject> labelObject = label->get_gameObject();
        labelObject->set_name(
            String::Concat(ChatText(TableNames::kBubbleLabelPrefix).Borrow(), String::New(std::to_string(seat)).Borrow()).Borrow());
        if (ChatLive(view->bubble.Get()))
            view->bubble->SetActive(true);
        view->bubbleIdle = false;
        if (Ref<PexaTweenPosition> rise = labelObject->GetComponent<PexaTweenPosition>(); ChatLive(rise.Get()))
        {
            rise->from = label->get_transform()->get_localPosition();
            rise->to = Vector3{0.0f, kBubbleRise, 0.0f};
            rise->PlayForward();
        }
    }
    else
    {
        label->set_text(String::Concat(label->get_text().Borrow(), ChatText(BagPanel::kFirstSummarySeparator).Borrow(), text).Borrow());
    }
    view->bubbleLimitY = label->get_TextExtent().y - kBubbleRise;
}

void ChatPanel::OnMessage13(int32_t seat, String* text, String* tag)
{
    Ref<ChatPanel> keep(this);
    Ref<GameState> game = GameState::get_Instance();
    if (game->get_SceneState() != kOnlineTableState || seat < 0 || seat > 3)
        return;
    if (!ChatLive(fishingScene.Get()))
        fishingScene = game->get_FishingScene();
    Ref<FishingSceneController> scene = managed::NullCheck(fishingScene.Get());
    Ref<GameSettings> settings = game->get_Settings();
    if (seat != scene->localSeat && settings != nullptr && settings->HideOtherChat)
        return;
    ShowBubble(seat, text);

    lines->Add(FormatLine(seat, text, tag));
    if (lines->get_Count() > kLogLines)
        lines->RemoveAt(0);
    Ref<PexaScrollingTextLog> log = chatLog;
    if (!ChatLive(log.Get()))
        return;
    Ref<System::Collections::Generic::List<String>> kept = lines;
    log->RefillAndScroll(kept.Get());
    log->set_scrollValue(1.0f);
    MainRoadTrace::ChatLine(seat, lines->get_Count());
}
