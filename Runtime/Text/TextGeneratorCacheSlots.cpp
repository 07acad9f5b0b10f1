// The cache of laid-out texts in the slots of the font, the player loop and engine start-up.
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"

void InstallTextGeneratorCacheSlots()
{
    SetClearTextGeneratorCacheSlot(&ClearCachedTextGenerators);
    GetPlayerLoopSlots().expireTextGenerators = &PurgeStaleTextGenerators;
    GetEngineStartupSlots().clearTextGeneratorCache = &ClearCachedTextGenerators;
}
