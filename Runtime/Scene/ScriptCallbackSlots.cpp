#include "Runtime/Scene/ScriptCallbackSlots.h"

namespace Orvel
{
namespace
{
const ScriptGUISlots* s_GUISlots = nullptr;
const ScriptImageFilterSlots* s_ImageFilterSlots = nullptr;
} // namespace

void SetScriptGUISlots(const ScriptGUISlots* slots)
{
    s_GUISlots = slots;
}

const ScriptGUISlots* GetScriptGUISlots()
{
    return s_GUISlots;
}

void SetScriptImageFilterSlots(const ScriptImageFilterSlots* slots)
{
    s_ImageFilterSlots = slots;
}

const ScriptImageFilterSlots* GetScriptImageFilterSlots()
{
    return s_ImageFilterSlots;
}
} // namespace Orvel
