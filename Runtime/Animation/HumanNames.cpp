#include "Runtime/Animation/HumanNames.h"

#include <memory>

#include "Runtime/Animation/Torsade/HumanDescription.h"

namespace
{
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
    return std::string(HandPrefix(left)) + Torsade::GetFingerName(bone / 3) + " " + Torsade::GetPhalangeName(bone % 3);
}

std::string MakeFingerMuscleName(int muscle, bool left)
{
    return std::string(HandPrefix(left)) + Torsade::GetFingerName(muscle / 4) + " " + Torsade::GetFingerMuscleName(muscle % 4);
}

void InitializeHumanNameTables()
{
    auto muscles = std::make_unique<std::vector<std::string>>();
    muscles->reserve(92);
    for (int k = 0; k < int(Torsade::HumanPose::kDoFCount); ++k)
        muscles->push_back(Torsade::GetMuscleName(k));
    for (bool left : {true, false})
        for (int k = 0; k < 20; ++k)
            muscles->push_back(MakeFingerMuscleName(k, left));
    auto bones = std::make_unique<std::vector<std::string>>();
    bones->reserve(54);
    for (int k = 0; k < Torsade::kHumanBoneCount; ++k)
        bones->push_back(Torsade::GetHumanBoneName(k));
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
