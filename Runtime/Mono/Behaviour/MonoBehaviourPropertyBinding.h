#pragma once
// The animation binding of script components: clips animate a behaviour's enabled state through the
// one attribute "m_Enabled", as a boolean curve.
namespace Orvel
{
// Made and registered (binding type 24, class 114) when the behaviours' class starts; freed when it ends.
void RegisterMonoBehaviourPropertyBinding();
void CleanupMonoBehaviourPropertyBinding();
// Hands the animation binding registry the script side of binding script fields (filled when the
// behaviours' class starts).
void FillAnimationScriptBindingSlots();
} // namespace Orvel
