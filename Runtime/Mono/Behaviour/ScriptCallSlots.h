#pragma once
// Lists other modules own and walk, which script behaviours join for OnRenderObject and OnGUI: the
// render manager's render-object list and the GUI manager's list. Unset, the behaviours join neither.
namespace Orvel
{
class BehaviourList;

void SetScriptRenderObjectList(BehaviourList* list);
BehaviourList* GetScriptRenderObjectList();
void SetScriptGUIList(BehaviourList* list);
BehaviourList* GetScriptGUIList();
} // namespace Orvel
