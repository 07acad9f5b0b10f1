#include "Game/Shell/RoomPage.h"

#include <cmath>
#include <string>

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Data/MonoSingleton.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaCenterOnChild.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaWidget.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(RoomPage, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RoomPage")
{
}

namespace
{
constexpr int32_t kEnterSound = 13;
// The palette's (100, 100, 100) and (200, 200, 200).
constexpr int32_t kLockedColour = 8;
constexpr int32_t kOtherColour = 7;
constexpr float kSmallScale = 0.8f;
constexpr float kSmallFrom = 1.25f;
constexpr float kShrinkPerUnit = 0.16f;

bool RoomLive(OrvelEngine::Object* object)
{
    return OrvelEngine::Object::op_Implicit(object);
}

Ref<Transform> RoomChild(Transform* parent, const char* name)
{
    return managed::NullCheck(parent)->Find(System::String::New(name).Borrow());
}

void PlayRoomSound(int32_t sound)
{
    if (Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayEffect(sound, 1.0f);
}

// The room index after the entry prefix, or -1 when the name carries none.
int32_t RoomIndexOf(GameObject* entry)
{
    if (!RoomLive(entry))
        return -1;
    const std::string name = entry->get_name()->ToUtf8();
    const size_t prefix = sizeof(RoomPage::kEntryPrefix) - 1;
    if (name.size() <= prefix || name.size() > prefix + 6)
        return -1;
    int32_t index = 0;
    for (size_t i = prefix; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        index = index * 10 + (name[i] - '0');
    }
    return index;
}

bool RoomLocked(RoomRow* row)
{
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    const int32_t level = player != nullptr ? player->get_Level() : 0;
    return level + 1 < row->minLevel;
}

void RoomShow(GameObject* target, bool shown)
{
    if (RoomLive(target))
        target->SetActive(shown);
}
} // namespace

void RoomPage::Ctor()
{
    widgets = managed::New<System::Collections::Generic::List<PexaWidget>>();
    entries = managed::Array<Transform>::New(0);
}

float RoomPage::ScaleAt(float worldX)
{
    const float distance = std::fabs(worldX);
    return distance >= kSmallFrom ? kSmallScale : 1.0f - kShrinkPerUnit * distance;
}

void RoomPage::Start()
{
    Ref<RoomPage> keep(this);
    Ref<Transform> own = get_transform();
    Ref<Transform> parent = managed::NullCheck(own->get_parent().Get());
    Ref<Transform> controls = managed::NullCheck(parent->get_parent().Get());
    Ref<Transform> enter = RoomChild(controls, kEnterButtonName);
    enterButton = managed::NullCheck(enter.Get())->get_gameObject();
    PexaEventSink::For(enterButton)->onClick = PexaEventSink::Handler::Create<&RoomPage::EnterRoom>(this);
    levelSign = managed::NullCheck(RoomChild(controls, kLevelSignName).Get())->get_gameObject()->GetComponent<PexaSprite>();
    extraControl = managed::NullCheck(RoomChild(controls, kExtraControlName).Get())->get_gameObject();

    grid = managed::NullCheck(get_gameObject()->GetComponent<PexaGrid>().Get());
    const bool horizontal = grid->fillOrder == PexaGrid::FillOrder::Horizontal;
    step = OrvelEngine::Vector4{grid->cellWidth, grid->cellHeight, horizontal ? 1.0f : 0.0f, horizontal ? 0.0f : 1.0f};

    Ref<PexaScrollArea> view = parent->get_gameObject()->GetComponent<PexaScrollArea>();
    Ref<GameObject> entryTemplate = managed::NullCheck(RoomChild(parent, kTemplateName).Get())->get_gameObject();

    Ref<ConfigDictionary<RoomRow>> rooms = ConfigData::get_Instance()->GetRoomList();
    const int32_t count = rooms != nullptr ? rooms->get_Count() : 0;
    entries = managed::Array<Transform>::New(count);
    Ref<PexaEventSink::Handler> hide = PexaEventSink::Handler::Create<&RoomPage::HideControls>(this);
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<RoomRow> row = rooms->get_Item(i + 1);
        Ref<GameObject> entry = managed::Cast<GameObject>(OrvelEngine::Object::Instantiate(entryTemplate));
        entry->SetActive(true);
        entry->set_name(System::String::Concat(System::String::New(kEntryPrefix).Borrow(),
                                               System::String::New(std::to_string(i)).Borrow())
                            .Borrow());
        Ref<Transform> placed = entry->get_transform();
        placed->set_parent(own);
        placed->set_localPosition(Vector3{kEntryStep * static_cast<float>(i), 0.0f, 0.0f});
        placed->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        AtlasManager::get_Instance()->SetSprite(entry->GetComponent<PexaSprite>().Borrow(), row->iconName, false);
        Ref<PexaEventSink> sink = PexaEventSink::For(entry);
        sink->onClick = PexaEventSink::Handler::Combine(sink->onClick.Get(), hide.Get());
        (*entries)[i] = placed;
    }

    MainRoadTrace::LobbyRooms(count);
    Ref<PexaCenterOnChild> centring = get_gameObject()->GetComponent<PexaCenterOnChild>();
    if (count > 0 && RoomLive(centring.Get()))
        centring->CenterOn((*entries)[0].Get());
    UpdateColours();

    widgets->Clear();
    for (int32_t i = 0; i < own->get_childCount(); ++i)
        widgets->Add(own->GetChild(i)->get_gameObject()->GetComponent<PexaWidget>());

    if (RoomLive(view.Get()))
    {
        Ref<PexaScrollArea::DragNotify> finished = PexaScrollArea::DragNotify::Create<&RoomPage::OnDragFinished>(this);
        view->dragEnded = PexaScrollArea::DragNotify::Combine(view->dragEnded.Get(), finished.Get());
    }
}

void RoomPage::Update()
{
    const int32_t count = widgets->get_Count();
    if (count >= 2)
    {
        Ref<PexaWidget> first = widgets->get_Item(0);
        Ref<PexaWidget> last = widgets->get_Item(count - 1);
        const bool firstShown = RoomLive(first.Get()) && first->get_isVisible();
        const bool lastShown = RoomLive(last.Get()) && last->get_isVisible();
        const Vector3 offset{step.x * step.z, step.y * step.w, 0.0f};
        if (firstShown && !lastShown)
        {
            Ref<Transform> moved = last->get_transform();
            moved->set_localPosition(first->get_transform()->get_localPosition() - offset);
            widgets->RemoveAt(count - 1);
            widgets->Insert(0, last);
        }
        else if (lastShown && !firstShown)
        {
            Ref<Transform> moved = first->get_transform();
            moved->set_localPosition(last->get_transform()->get_localPosition() + offset);
            widgets->RemoveAt(0);
            widgets->Add(first);
        }
    }
    Ref<managed::Array<Transform>> placed = entries;
    for (int32_t i = 0; i < placed->get_Length(); ++i)
    {
        Ref<Transform> entry = (*placed)[i];
        if (!RoomLive(entry.Get()))
            continue;
        const float scale = ScaleAt(entry->get_position().x);
        entry->set_localScale(Vector3{scale, scale, scale});
    }
}

void RoomPage::EnterRoom(GameObject* /*button*/)
{
    Ref<RoomPage> keep(this);
    WaitingPanel::get_Instance()->Show(kEnterWaitReason, 0.0f);
    Ref<GameState> game = GameState::get_Instance();
    GameRequest::get_Instance()->SendEnterRoom(game->get_SelectedRoomKind(), game->get_SelectedGunId());
    PlayRoomSound(kEnterSound);
    StartCoroutine(HideWaitLater());
}

managed::Enumerator RoomPage::HideWaitLater()
{
    Ref<RoomPage> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kEnterWaitSeconds);
    if (WaitingPanel* waiting = WaitingPanel::get_Instance())
        waiting->Hide(kEnterWaitReason);
}

void RoomPage::HideControls(GameObject* /*entry*/)
{
    RoomShow(enterButton, false);
    RoomShow(extraControl, false);
    if (RoomLive(levelSign.Get()))
        RoomShow(levelSign->get_gameObject().Borrow(), false);
}

void RoomPage::OnDragFinished()
{
    Ref<RoomPage> keep(this);
    Ref<PexaCenterOnChild> centring = managed::NullCheck(get_gameObject()->GetComponent<PexaCenterOnChild>().Get());
    centring->Recenter();
    const int32_t index = RoomIndexOf(centring->get_CenteredChild());
    Ref<RoomRow> row = ConfigData::get_Instance()->GetRoomList()->get_Item(index + 1);
    Ref<GameObject> sign = managed::NullCheck(levelSign.Get())->get_gameObject();
    MainRoadTrace::LobbyRoomCentred(index + 1, RoomLocked(row));
    if (RoomLocked(row))
    {
        RoomShow(enterButton, false);
        RoomShow(extraControl, false);
        sign->SetActive(true);
        AtlasManager::get_Instance()->SetSprite(levelSign, row->note, true);
    }
    else
    {
        RoomShow(enterButton, true);
        RoomShow(extraControl, true);
        sign->SetActive(false);
        GameState::get_Instance()->set_SelectedRoomKind(static_cast<uint8_t>(index));
    }
    UpdateColours();
    PlayRoomSound(FishingHud::kClickSound);
}

void RoomPage::UpdateColours()
{
    Ref<PexaCenterOnChild> centring = get_gameObject()->GetComponent<PexaCenterOnChild>();
    Ref<GameObject> centred = RoomLive(centring.Get()) ? Ref<GameObject>(centring->get_CenteredChild()) : nullptr;
    Ref<ConfigDictionary<RoomRow>> rooms = ConfigData::get_Instance()->GetRoomList();
    Ref<managed::Array<Transform>> placed = entries;
    for (int32_t i = 0; i < placed->get_Length(); ++i)
    {
        Ref<Transform> entry = (*placed)[i];
        if (!RoomLive(entry.Get()))
            continue;
        Ref<PexaWidget> widget = entry->get_gameObject()->GetComponent<PexaWidget>();
        if (!RoomLive(widget.Get()))
            continue;
        Ref<RoomRow> row = rooms->get_Item(i + 1);
        const bool atCentre = centred != nullptr && OrvelEngine::Object::op_Equality(entry->get_gameObject().Borrow(), centred.Get());
        OrvelEngine::Color colour = OrvelEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        if (!atCentre)
            colour = ColorPalette::Get(RoomLocked(row) ? kLockedColour : kOtherColour);
        widget->set_color(colour);
    }
}
