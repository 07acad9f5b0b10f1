#include "Runtime/Animation/HumanNames.h"

#include <memory>

namespace
{
const char* const kBodyBoneNames[24] = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",    "Spine",         "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",    "LeftToes",      "RightToes",     "LeftEye",      "RightEye",      "Jaw"};

const char* const kBodyMuscleNames[52] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out", "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down",
    "Right Upper Leg Front-Back", "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out",
    "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up",
    "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out",
    "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back",
    "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch",
    "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out"};

const char* const kFingerNames[5] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalangeNames[3] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[4] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

std::unique_ptr<std::vector<std::string>> s_HumanBoneNames;
std::unique_ptr<std::vector<std::string>> s_HumanMuscleNames;

const std::vector<std::string>& NoNames()
{
    static const std::vector<std::string> none;
    return none;
}

const char* HandPrefix(bool left)
{
    return left ? "Left " : "Right ";
}
} // namespace

std::string MakeFingerBoneName(int bone, bool left)
{
    return std::string(HandPrefix(left)) + kFingerNames[bone / 3] + " " + kPhalangeNames[bone % 3];
}

std::string MakeFingerMuscleName(int muscle, bool left)
{
    return std::string(HandPrefix(left)) + kFingerNames[muscle / 4] + " " + kFingerMuscleNames[muscle % 4];
}

void InitializeHumanNameTables()
{
    auto muscles = std::make_unique<std::vector<std::string>>();
    muscles->reserve(92);
    muscles->assign(std::begin(kBodyMuscleNames), std::end(kBodyMuscleNames));
    for (bool left : {true, false})
        for (int k = 0; k < 20; ++k)
            muscles->push_back(MakeFingerMuscleName(k, left));
    auto bones = std::make_unique<std::vector<std::string>>();
    bones->reserve(54);
    bones->assign(std::begin(kBodyBoneNames), std::end(kBodyBoneNames));
    for (bool left : {true, false})
        for (int k = 0; k < 15; ++k)
            bones->push_back(MakeFingerBoneName(k, left));
    s_HumanMuscleNames = std::move(muscles);
    s_HumanBoneNames = std::move(bones);
}

void CleanupHumanNameTables()
{
    s_HumanMuscleNames.reset();
    s_HumanBoneNames.reset();
}

const std::vector<std::string>& GetHumanBoneNames()
{
    return s_HumanBoneNames != nullptr ? *s_HumanBoneNames : NoNames();
}

const std::vector<std::string>& GetHumanMuscleNames()
{
    return s_HumanMuscleNames != nullptr ? *s_HumanMuscleNames : NoNames();
}
