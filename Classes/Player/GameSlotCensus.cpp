// The game's slots in the player's census: the settings pass volumes on through slots the sound module fills.
#include "Classes/Player/SlotCensus.h"
#include "Game/Data/PlayerRecords.h"

void AddGameSlotsToCensus(std::vector<SlotState>& census)
{
    const GameSettings::VolumeSlots& volumes = GameSettings::Slots();
    census.push_back(SlotState{"VolumeSlots.music", volumes.music != nullptr,
                               volumes.music != nullptr && IsBareReturn(reinterpret_cast<const void*>(volumes.music))});
    census.push_back(SlotState{"VolumeSlots.effects", volumes.effects != nullptr,
                               volumes.effects != nullptr && IsBareReturn(reinterpret_cast<const void*>(volumes.effects))});
}
