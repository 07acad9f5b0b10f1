#include "Game/Data/PlayerRecords.h"

#include "Game/Data/GameState.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(PlayerInfo, System::Object, "Assembly-CSharp.dll", "", "PlayerInfo")
{
}
ORVEL_DEFINE_CLASS(SeatPlayer, System::Object, "Assembly-CSharp.dll", "", "SeatPlayer")
{
}
ORVEL_DEFINE_CLASS(GunState, System::Object, "Assembly-CSharp.dll", "", "GunState")
{
}
ORVEL_DEFINE_CLASS(GameSettings, System::Object, "Assembly-CSharp.dll", "", "GameSettings")
{
}

void PlayerInfo::Ctor(PlayerData* loginPlayer, managed::Array<int32_t>* itemCounts)
{
    CopyFrom(loginPlayer);
    Tier = loginPlayer->tier;
    ItemCounts = itemCounts;
}

Ref<PlayerInfo> PlayerInfo::FromRoomPlayer(PlayerData* roomPlayer)
{
    Ref<PlayerInfo> player = managed::New<PlayerInfo>(roomPlayer, managed::Array<int32_t>::New(4).Borrow());
    player->Tier = 0;
    return player;
}

void PlayerInfo::CopyFrom(PlayerData* record)
{
    managed::NullCheck(record);
    Owner = GameState::get_Instance();
    Name = record->name;
    Gold = record->gold;
    Currency2 = record->currency2;
    Level = static_cast<uint8_t>(record->level);
    Progress = record->progress;
    ProgressTarget = record->progressTarget;
    AccountName = record->accountName;
    AvatarId = record->avatarId;
    ProfileChoice = record->profileChoice;
}

void PlayerInfo::SetCurrency2(int32_t value)
{
    Currency2 = value;
}

void PlayerInfo::SetLevel(uint8_t value)
{
    Level = value;
}

void PlayerInfo::SetProgressTarget(int32_t value)
{
    ProgressTarget = value;
}

void SeatPlayer::Ctor(SeatData* seatRecord, int32_t tableId)
{
    managed::NullCheck(seatRecord);
    Owner = GameState::get_Instance();
    Step = kInitialStep;
    GunLevelValue = kInitialStep;
    DefaultStep = kInitialStep;
    TableId = tableId;
    SeatIndex = seatRecord->seat;
    GunId = seatRecord->gunId;
}

void GunState::Ctor(uint8_t gunId, uint8_t level)
{
    GunId = gunId;
    Level = level;
}

GameSettings::VolumeSlots& GameSettings::Slots()
{
    static VolumeSlots slots;
    return slots;
}

void GameSettings::SetMusicVolume(float value)
{
    MusicVolume = value;
    if (Slots().music != nullptr)
        Slots().music(value);
}

void GameSettings::SetSoundVolume(float value)
{
    SoundVolume = value;
    if (Slots().effects != nullptr)
        Slots().effects(value);
}
