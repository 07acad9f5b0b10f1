#pragma once
// The table controller tests' fixture: a level's UI root with the waiting panel, the input manager, a local player,
// and a small HUD built from the table's names that the controller binds when it wakes.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Game/Shell/SceneRoot.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace fishingscenetest
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

inline constexpr int32_t kTableTestTableId = 11;
inline constexpr int32_t kTableTestEscapeKey = 27;
inline constexpr char kTableTestSeatLogLine[] = "FishingSceneController: ignored a seat outside 0 to 3: ";

inline std::string TableUtf8(String* text)
{
    return text == nullptr ? "<null>" : text->ToUtf8();
}

inline std::string LabelText(UILabel* label)
{
    return label == nullptr ? "<no label>" : TableUtf8(label->get_text().Get());
}

class FishingSceneTest : public paneltest::PanelTest
{
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        AddWaitingPrefab();
        sampletables::Load();
        SceneRoot::get_Instance()->levelName = String::Empty();
        UseFreshGameState();
    }
    // The game state with the local player (100 gold) and no timed bonus (the HUD here has no bonus button).
    void UseFreshGameState()
    {
        state = GameState::get_Instance();
        Ref<PlayerData> me = managed::New<PlayerData>();
        me->gold = 100;
        me->name = String::New("Me");
        state->MyPlayer = managed::New<PlayerInfo>(me, managed::Array<int32_t>::New(4).Borrow());
        state->TimedEventClosed = true;
    }
    void TearDown() override
    {
        controller = nullptr;
        practice = nullptr;
        if (hud != nullptr)
            OrvelEngine::Object::DestroyImmediate(hud.Get());
        hud = nullptr;
        FishingSceneController::Instance = nullptr;
        RoomSceneController::Instance = nullptr;
        state = nullptr;
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        sampletables::Unload();
        PanelTest::TearDown();
    }

    static Ref<GameObject> Path(GameObject* parent, const std::string& path)
    {
        Ref<GameObject> at(parent);
        size_t start = 0;
        while (start <= path.size())
        {
            size_t end = path.find('/', start);
            std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            Ref<OrvelEngine::Transform> found = at->get_transform()->Find(String::New(name).Borrow());
            at = OrvelEngine::Object::op_Implicit(found.Get()) ? found->get_gameObject() : NewChild(at, name.c_str());
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return at;
    }
    template <typename T>
    static void Add(GameObject* parent, const std::string& path)
    {
        Path(parent, path)->AddComponent<T>();
    }

    // The HUD under the UI root with the seats, the empty-seat marks and the warnings; the controller (the practice
    // table's when asked) binds it on its awakening with the local seat.
    void BuildTable(uint8_t localSeat, bool practiceTable = false)
    {
        Ref<SeatData> seat = managed::New<SeatData>();
        seat->seat = localSeat;
        state->MySeat = managed::New<SeatPlayer>(seat, kTableTestTableId);
        hud = NewChild(root->get_gameObject().Borrow(), "Hud", false);
        for (int32_t s = 0; s < FishingSceneController::kSeatCount; ++s)
        {
            Ref<GameObject> seatObject = Path(hud, TableNames::kSeatPanelPrefix + std::to_string(s));
            for (const char* label : {TableNames::kSeatNameLabel, TableNames::kSeatLevelLabel, TableNames::kSeatGoldLabel, TableNames::kSeatCurrencyLabel,
                                      TableNames::kSeatBetLabel, TableNames::kSeatBubbleLabel})
                Add<UILabel>(seatObject, label);
            Add<PexaProgressBar>(seatObject, TableNames::kSeatExpBar);
            Add<UILabel>(seatObject, std::string(TableNames::kSeatExpBar) + "/Label");
            Path(seatObject, TableNames::kSeatSpecialMark);
            Path(hud, TableNames::kEmptySeatPrefix + std::to_string(s));
        }
        Path(hud, TableNames::kLowGoldWarning);
        Path(hud, TableNames::kLowCurrencyWarning);
        Add<PexaButton>(hud, TableNames::kBonusButton);
        Add<UILabel>(hud, TableNames::kBonusTimeLabel);
        Add<UILabel>(hud, TableNames::kBonusCountLabel);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            Ref<GameObject> slotObject = Path(hud, TableNames::kSkillSlotPrefix + std::to_string(slot));
            slotObject->AddComponent<PexaSprite>();
            Add<PexaSprite>(slotObject, TableNames::kSkillActiveSprite);
            Add<UILabel>(slotObject, TableNames::kSkillCountLabel);
            Path(slotObject, TableNames::kSkillPriceTag);
        }
        if (practiceTable)
            practice = hud->AddComponent<RoomSceneController>();
        else
            controller = hud->AddComponent<FishingSceneController>();
        hud->SetActive(true);  // wakes the controller, which binds the HUD
    }

    GameObject* SeatObject(int32_t sceneSeat)
    {
        return hud->get_transform()->Find(String::New(TableNames::kSeatPanelPrefix + std::to_string(sceneSeat)).Borrow())
            ->get_gameObject().Get();
    }
    SeatView* View(int32_t seat) { return (*controller->seatViews)[seat].Get(); }
    bool Shown(GameObject* target) { return target->get_activeSelf(); }

    // A seated player at the seat with the user id.
    void Seat(uint8_t seat, int32_t userId, int64_t gold, uint8_t gun = 0)
    {
        Ref<PlayerData> record = managed::New<PlayerData>();
        record->gold = gold;
        record->name = String::New("P" + std::to_string(seat));
        Ref<PlayerInfo> player = PlayerInfo::FromRoomPlayer(record);
        Ref<SeatData> seatRecord = managed::New<SeatData>();
        seatRecord->seat = seat;
        seatRecord->gunId = gun;
        Ref<SeatPlayer> seated = managed::New<SeatPlayer>(seatRecord, kTableTestTableId);
        controller->SetSeatValue(player, seated, userId);
    }

    Ref<System::Object> Experience(Ref<System::Object> a, Ref<System::Object> b)
    {
        Ref<managed::Array<System::Object>> pair = managed::Array<System::Object>::New(2);
        (*pair)[0] = a;
        (*pair)[1] = b;
        return pair;
    }

    InputManager* input = nullptr;
    Ref<GameState> state;
    Ref<GameObject> hud;
    Ref<FishingSceneController> controller;
    Ref<RoomSceneController> practice;
};
} // namespace fishingscenetest
