#pragma once
// A humanoid clip's missing channels made from the rig it plays on: its muscle curves, sampled densely, give
// the body's root (the centre of mass at the height that puts the lowest foot where the rest pose's feet
// stand) and, frame by frame, where the retargeted feet are: the foot goals that foot IK holds.
#include <string>

class Avatar;

namespace samplefigure
{
// The clip's text with dense "RootT" and foot-goal curves appended; false with the reason when the text has
// no dense muscle curves or the avatar is not humanoid.
bool AddRootAndFootGoals(const std::string& clipText, const Avatar& rig, std::string& withGoals, std::string& error);
} // namespace samplefigure
