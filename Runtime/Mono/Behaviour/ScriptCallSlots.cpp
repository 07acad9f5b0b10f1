#include "Runtime/Mono/Behaviour/ScriptCallSlots.h"

namespace Orvel
{
namespace
{
BehaviourList* s_RenderObjectList = nullptr;
BehaviourList* s_GUIList = nullptr;
} // namespace

void SetScriptRenderObjectList(BehaviourList* list)
{
    s_RenderObjectList = list;
}

BehaviourList* GetScriptRenderObjectList()
{
    return s_RenderObjectList;
}

void SetScriptGUIList(BehaviourList* list)
{
    s_GUIList = list;
}

BehaviourList* GetScriptGUIList()
{
    return s_GUIList;
}
} // namespace Orvel
