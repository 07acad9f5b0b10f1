#include "Runtime/Mono/Behaviour/ScriptCallSlots.h"

namespace Orvel
{
namespace
{
BehaviourList* s_GUIList = nullptr;
} // namespace

void SetScriptGUIList(BehaviourList* list)
{
    s_GUIList = list;
}

BehaviourList* GetScriptGUIList()
{
    return s_GUIList;
}
} // namespace Orvel
