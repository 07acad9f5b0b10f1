// The game state's handlers of the lobby's messages: the countdown stages, the guns, the profile and bank
// replies, the platform text, the acknowledged purchases and the version check. Each updates the state,
// then tells the screen that shows the change.
#include "Game/Data/GameState.h"

#include "Game/Data/ConstantTables.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Panels/AccountBindPanel.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/ProfilePanel.h"
#include "Game/Panels/UpdateDialog.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/BankModel.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Bcl/Exceptions.h"

namespace
{
using managed::Ref;
using System::String;

constexpr int32_t kPlatformTextWaitingReason = 4;
// Appended to the server's platform text before it goes to the platform.
constexpr char kPlatformTextSuffix[] = "&source=orvel";
// The platform kinds by name, as the envelope's kind text names them (or by number).
constexpr const char* kPlatformKindNames[] = {"None", "Store", "Web"};

int32_t ParsePlatformKind(String* text)
{
    if (text == nullptr)
        bcl::RaiseArgumentNull("value", "Value cannot be null.");
    const std::string name = text->ToUtf8();
    for (int32_t kind = 0; kind < static_cast<int32_t>(std::size(kPlatformKindNames)); ++kind)
        if (name == kPlatformKindNames[kind])
            return kind;
    // A number names the kind of that value, as the enumeration's parse takes it.
    if (!name.empty() && name.size() < 10 && name.find_first_not_of("0123456789") == std::string::npos)
        return std::stoi(name);
    bcl::RaiseArgument(("Requested value '" + name + "' was not found.").c_str(), nullptr);
}

bool LobbyPresent(GameState* state)
{
    return OrvelEngine::Object::op_Implicit(state->get_LobbyController().Get());
}
} // namespace

void GameState::OnMessage18(SettingEntry* entry)
{
    managed::NullCheck(entry);
    if (entry->kind == 0)
    {
        LoginValueRow = nullptr;
        if (SceneState == 2)
        {
            Ref<::LobbyController> lobby = managed::As<::LobbyController>(LobbyController.Get());
            if (OrvelEngine::Object::op_Implicit(lobby.Get()))
                lobby->RefreshRewardPanel();
        }
        return;
    }
    if (entry->kind != 1)
        return;
    TakeFinishedStage(entry->value1);
    LoginPair = nullptr;
}

void GameState::OnMessage20(Message20* record)
{
    managed::NullCheck(record);
    if (record->result != 2)
        return;
    const uint8_t gun = record->gunId;
    if (GunStates->ContainsKey(gun))
        return;
    GunStates->set_Item(gun, managed::New<GunState>(gun, static_cast<uint8_t>(0)));
    GunSelectPanel::get_Instance()->OnMessage20(gun, 0);
}

void GameState::OnMessage21(Message21* record)
{
    managed::NullCheck(record);
    const uint8_t gun = record->gunId;
    const uint8_t level = record->level;
    if (gun == SelectedGunId)
    {
        Ref<managed::Array<BootEntryGroup>> groups = GameConstants::get_GunLevels();
        Ref<BootEntryGroup> group = managed::NullCheck((*groups)[gun].Get());
        Ref<managed::Array<BootEntry>> entries = managed::NullCheck(group->Entries.Get());
        Ref<BootEntry> row = managed::NullCheck((*entries)[level].Get());
        Ref<managed::Array<float>> values = managed::NullCheck(row->Values.Get());
        managed::NullCheck(MySeat.Get())->GunLevelValue = managed::ConvToInt32((*values)[0]);
    }
    // A gun the player does not own raises the dictionary's key-not-found error.
    GunStates->get_Item(gun)->Level = level;
    GunUpgradePanel::get_Instance()->OnMessage21(gun, level);
}

void GameState::OnMessage31(int32_t value)
{
    managed::NullCheck(MyPlayer.Get())->AvatarId = value;
    if (LobbyPresent(this))
        ProfilePanel::get_Instance()->OnResult();
}

void GameState::OnMessage32(String* name, int32_t profileChoice, String* accountName)
{
    Ref<PlayerInfo> player = managed::NullCheck(MyPlayer.Get());
    player->Name = name;
    player->ProfileChoice = profileChoice;
    player->AccountName = accountName;
    if (!LobbyPresent(this))
        return;
    PlayerInfoBar::get_Instance()->RefreshIfShown();
    ProfilePanel::get_Instance()->OnResult();
}

void GameState::OnMessage33(int64_t amount)
{
    if (!LobbyPresent(this))
        return;
    PlayerInfoBar::get_Instance()->Refresh();
    BankModel::get_Instance()->OpenWithBalance(amount);
}

void GameState::OnMessage34(int64_t amount)
{
    if (!LobbyPresent(this))
        return;
    PlayerInfoBar::get_Instance()->Refresh();
    BankPanel::get_Instance();
    BankPanel::OnBalanceMessage34(amount);
}

void GameState::OnMessage35(int64_t amount)
{
    if (!LobbyPresent(this))
        return;
    PlayerInfoBar::get_Instance()->Refresh();
    BankPanel::get_Instance();
    BankPanel::OnBalanceMessage35(amount);
}

void GameState::OnMessage36(String* accountName, int32_t /*value1*/)
{
    AccountKind = 1;
    managed::NullCheck(MyPlayer.Get())->AccountName = accountName;
    DisplayName = String::Empty();
    if (!LobbyPresent(this))
        return;
    PlayerInfoBar::get_Instance()->Refresh();
    ProfilePanel::get_Instance()->OnResult();
    AccountBindPanel::get_Instance()->OnLoginData();
    AccountPanel::get_Instance()->OnLoginData();
}

void GameState::OnMessage37()
{
    SceneRoot::get_Instance()->LoadLevel(String::New(SceneRoot::kSignInLevel).Borrow());
}

void GameState::OnMessage42(Message42* record, String* kindText)
{
    managed::NullCheck(record);
    if (record->text == nullptr)
        return;
    WaitingPanel::get_Instance()->Hide(kPlatformTextWaitingReason);
    record->text = String::Concat(record->text.Get(), String::New(kPlatformTextSuffix).Borrow());
    switch (ParsePlatformKind(kindText))
    {
    case 2: NativeBridge::PlatformStub1(record->text); break;
    case 1: NativeBridge::PlatformStub2(record->text); break;
    default: break;
    }
}

void GameState::OnMessage43(Message43* record)
{
    managed::NullCheck(record);
    BankModel::get_Instance()->OpenWithEntry(record->amount, record->value1);
}

void GameState::OnMessage44(Message43* record)
{
    BankPanel::get_Instance();
    BankPanel::OnEntryMessage(record);
}

void GameState::OnMessage45(Message45* record)
{
    managed::NullCheck(record);
    AppConfig::get_Instance()->RemovePurchases(record->texts);
}

void GameState::OnVersionCheck(int32_t version)
{
    if (version > kClientVersion)
    {
        UpdateDialog::get_Instance()->Open();
        return;
    }
    Ref<NetMessagePump> pump = managed::NullCheck(NetMessagePump::Instance.Get());
    Ref<String> deviceId = pump->GetDeviceId();
    Ref<AppConfig> config = AppConfig::get_Instance();
    config->ReloadServerConfig();
    Ref<String> channel = AppConfig::get_ChannelId();
    GameRequest::get_Instance()->SendRelogin(deviceId, channel);
}
