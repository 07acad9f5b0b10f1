#pragma once
// The list the GUI manager owns and walks, which script behaviours join for OnGUI. Unset, they join none.
// (OnRenderObject scripts join the render manager's list in Runtime/Rendering/RenderObjectList.h.)
namespace Orvel
{
class BehaviourList;

void SetScriptGUIList(BehaviourList* list);
BehaviourList* GetScriptGUIList();
} // namespace Orvel
