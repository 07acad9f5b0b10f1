#pragma once
// The game state's records: a player (the local one or one of the room), a seat at the current
// table, an owned gun and the user settings.
#include <cstdint>

#include "Game/Net/WireRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class GameState;

class PlayerInfo : public System::Object
{
    ORVEL_CLASS(PlayerInfo)
public:
    ORVEL_DECLARE_FIELD(Owner, managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(Tier, int32_t);
    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Gold, int64_t);
    ORVEL_DECLARE_FIELD(Currency2, int32_t);
    ORVEL_DECLARE_FIELD(Level, uint8_t);
    ORVEL_DECLARE_FIELD(Progress, int32_t);
    ORVEL_DECLARE_FIELD(ProgressTarget, int32_t);
    ORVEL_DECLARE_FIELD(ItemCounts, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(ProfileChoice, int32_t);
    ORVEL_DECLARE_FIELD(AccountName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(AvatarId, int32_t);
    ORVEL_DECLARE_FIELD(ExchangeBalance, int64_t);

    // The local player from the login data, with its four item counts (the tier comes along).
    ORVEL_DECLARE_CONSTRUCTOR(void(PlayerData* loginPlayer, managed::Array<int32_t>* itemCounts));
    // A player of the room: four zero item counts.
    static managed::Ref<PlayerInfo> FromRoomPlayer(PlayerData* roomPlayer);

    int32_t get_Tier() { return Tier; }
    ORVEL_EXPOSE(get_Tier);
    void set_Tier(int32_t value) { Tier = value; }
    ORVEL_EXPOSE(set_Tier);
    managed::Ref<System::String> get_Name() { return Name; }
    ORVEL_EXPOSE(get_Name);
    int64_t get_Gold() { return Gold; }
    ORVEL_EXPOSE(get_Gold);
    int32_t get_Currency2() { return Currency2; }
    ORVEL_EXPOSE(get_Currency2);
    uint8_t get_Level() { return Level; }
    ORVEL_EXPOSE(get_Level);
    int32_t get_Progress() { return Progress; }
    ORVEL_EXPOSE(get_Progress);
    void set_Progress(int32_t value) { Progress = value; }
    ORVEL_EXPOSE(set_Progress);
    int32_t get_ProgressTarget() { return ProgressTarget; }
    ORVEL_EXPOSE(get_ProgressTarget);
    managed::Ref<managed::Array<int32_t>> get_ItemCounts() { return ItemCounts; }
    ORVEL_EXPOSE(get_ItemCounts);
    int32_t get_ProfileChoice() { return ProfileChoice; }
    ORVEL_EXPOSE(get_ProfileChoice);
    managed::Ref<System::String> get_AccountName() { return AccountName; }
    ORVEL_EXPOSE(get_AccountName);
    int32_t get_AvatarId() { return AvatarId; }
    ORVEL_EXPOSE(get_AvatarId);
    int64_t get_ExchangeBalance() { return ExchangeBalance; }
    ORVEL_EXPOSE(get_ExchangeBalance);

    // Setters that store; the views they refresh belong to the scenes and panels.
    void SetGold(int64_t value);
    ORVEL_EXPOSE(SetGold);
    void SetCurrency2(int32_t value);
    ORVEL_EXPOSE(SetCurrency2);
    void SetLevel(uint8_t value);
    ORVEL_EXPOSE(SetLevel);
    void SetProgressTarget(int32_t value);
    ORVEL_EXPOSE(SetProgressTarget);
    void SetExchangeBalance(int64_t value);
    ORVEL_EXPOSE(SetExchangeBalance);

private:
    void CopyFrom(PlayerData* record);
};

class SeatPlayer : public System::Object
{
    ORVEL_CLASS(SeatPlayer)
public:
    static constexpr int32_t kInitialStep = 5;

    ORVEL_DECLARE_FIELD(Owner, managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(SeatIndex, uint8_t);
    ORVEL_DECLARE_FIELD(TableId, int32_t);
    ORVEL_DECLARE_FIELD(GunId, uint8_t);
    ORVEL_DECLARE_FIELD(Step, int32_t);
    ORVEL_DECLARE_FIELD(GunLevelValue, int32_t);
    ORVEL_DECLARE_FIELD(DefaultStep, int32_t);
    // The value the seat shows for its gun's level, set when the server confirms an upgrade.
    ORVEL_DECLARE_FIELD(SeatValue, int32_t);

    ORVEL_DECLARE_CONSTRUCTOR(void(SeatData* seatRecord, int32_t tableId));

    uint8_t get_SeatIndex() { return SeatIndex; }
    ORVEL_EXPOSE(get_SeatIndex);
    int32_t get_TableId() { return TableId; }
    ORVEL_EXPOSE(get_TableId);
    uint8_t get_GunId() { return GunId; }
    ORVEL_EXPOSE(get_GunId);
    int32_t get_Step() { return Step; }
    ORVEL_EXPOSE(get_Step);
    int32_t get_DefaultStep() { return DefaultStep; }
    ORVEL_EXPOSE(get_DefaultStep);
    void set_GunLevelValue(int32_t value) { GunLevelValue = value; }
    ORVEL_EXPOSE(set_GunLevelValue);
    void SetSeatValue(int32_t value) { SeatValue = value; }
    ORVEL_EXPOSE(SetSeatValue);
    void SetStep(int32_t value) { Step = value; }
    ORVEL_EXPOSE(SetStep);
    void SetDefaultStep(int32_t value) { DefaultStep = value; }
    ORVEL_EXPOSE(SetDefaultStep);
};

class GunState : public System::Object
{
    ORVEL_CLASS(GunState)
public:
    ORVEL_DECLARE_FIELD(GunId, uint8_t);
    ORVEL_DECLARE_FIELD(Level, uint8_t);

    ORVEL_DECLARE_CONSTRUCTOR(void(uint8_t gunId, uint8_t level));
    uint8_t get_GunId() { return GunId; }
    ORVEL_EXPOSE(get_GunId);
    uint8_t get_Level() { return Level; }
    ORVEL_EXPOSE(get_Level);
};

class GameSettings : public System::Object
{
    ORVEL_CLASS(GameSettings)
public:
    ORVEL_DECLARE_FIELD(MusicVolume, float);
    ORVEL_DECLARE_FIELD(SoundVolume, float);
    ORVEL_DECLARE_FIELD(HideOtherChat, bool);
    ORVEL_DECLARE_FIELD(MuteAll, bool);

    float get_MusicVolume() { return MusicVolume; }
    ORVEL_EXPOSE(get_MusicVolume);
    float get_SoundVolume() { return SoundVolume; }
    ORVEL_EXPOSE(get_SoundVolume);
    // Where a volume goes on from the settings: the sound manager fills the slots when it wakes; empty slots are
    // skipped.
    struct VolumeSlots
    {
        void (*music)(float volume) = nullptr;
        void (*effects)(float volume) = nullptr;
    };
    static VolumeSlots& Slots();

    // Store the volume and pass it on through its slot.
    void SetMusicVolume(float value);
    ORVEL_EXPOSE(SetMusicVolume);
    void SetSoundVolume(float value);
    ORVEL_EXPOSE(SetSoundVolume);
};
