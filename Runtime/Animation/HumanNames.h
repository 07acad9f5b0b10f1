#pragma once
// The names of the humanoid model's bones (24 body bones, then 15 per hand) and muscles (52 body muscles,
// then 20 per hand), built once at the animation module's start.
#include <string>
#include <vector>

void InitializeHumanNameTables();
void CleanupHumanNameTables();
// Empty while the tables are not built.
const std::vector<std::string>& GetHumanBoneNames();
const std::vector<std::string>& GetHumanMuscleNames();

// Finger bone k (0..14) of one hand: "Left Thumb Proximal" ... "Right Little Distal".
std::string MakeFingerBoneName(int bone, bool left);
// Finger muscle k (0..19) of one hand: "Left Thumb 1 Stretched" ... "Right Little 3 Stretched".
std::string MakeFingerMuscleName(int muscle, bool left);
