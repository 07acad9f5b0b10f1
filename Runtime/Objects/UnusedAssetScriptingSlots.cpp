#include "Runtime/Objects/UnusedAssetScriptingSlots.h"

namespace
{
const UnusedAssetScriptingSlots* s_Slots = nullptr;
}

void SetUnusedAssetScriptingSlots(const UnusedAssetScriptingSlots* slots) { s_Slots = slots; }

const UnusedAssetScriptingSlots* GetUnusedAssetScriptingSlots() { return s_Slots; }
