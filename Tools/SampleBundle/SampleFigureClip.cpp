#include "Tools/SampleBundle/SampleFigureClip.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanRetarget.h"
#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace samplefigure
{
namespace
{
using namespace Torsade;

// The dense curves of the clip's root ("-"), by muscle: each muscle's samples.
bool ReadMuscleCurves(const std::string& text, std::map<int32_t, std::vector<float>>& curves, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int32_t muscle = -1;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string word, path, attribute;
        if (!(words >> word))
            continue;
        if (word == "dense" && words >> path >> attribute)
        {
            std::replace(attribute.begin(), attribute.end(), '_', ' ');
            muscle = -1;
            for (int32_t m = 0; m < int32_t(HumanPose::kDoFCount); ++m)
                if (path == "-" && attribute == GetMuscleName(m))
                    muscle = m;
        }
        else if (word == "sample" && muscle >= 0)
        {
            float value = 0.0f;
            while (words >> value)
                curves[muscle].push_back(value);
            muscle = -1;
        }
    }
    size_t frames = 0;
    for (const auto& [index, samples] : curves)
        frames = std::max(frames, samples.size());
    for (const auto& [index, samples] : curves)
        if (samples.size() != frames)
        {
            error = std::string("the muscle curve ") + GetMuscleName(index) + " has another frame count";
            return false;
        }
    if (frames == 0)
        error = "no dense muscle curves";
    return frames != 0;
}

void AppendCurve(std::ostringstream& out, const char* name, const std::vector<float>& samples)
{
    out << "dense - " << name << "\nsample";
    char value[32];
    for (float sample : samples)
    {
        std::snprintf(value, sizeof(value), " %.5f", double(sample));
        out << value;
    }
    out << "\n";
}
} // namespace

bool AddRootAndFootGoals(const std::string& clipText, const Avatar& rig, std::string& withGoals, std::string& error)
{
    const AvatarConstant* constant = rig.GetAvatarConstant();
    const Human* human = constant != nullptr ? constant->m_Human.Get() : nullptr;
    if (human == nullptr || human->m_Skeleton.IsNull() || human->m_SkeletonPose.IsNull() ||
        human->m_HumanBoneIndex[kHips] < 0 || human->m_HumanBoneIndex[kLeftFoot] < 0 ||
        human->m_HumanBoneIndex[kRightFoot] < 0)
    {
        error = "the rig is not humanoid";
        return false;
    }
    std::map<int32_t, std::vector<float>> curves;
    if (!ReadMuscleCurves(clipText, curves, error))
        return false;
    const size_t frames = curves.begin()->second.size();
    const Skeleton& skeleton = *human->m_Skeleton;
    memory::TorsadeAllocator allocator(kMemAnimation);
    SkeletonPose* local = NewSkeletonPose(skeleton, allocator);
    SkeletonPose* global = NewSkeletonPose(skeleton, allocator);

    // The rest pose's centre of mass, above the root as far as the rest hips put it, and its lowest toes.
    PoseToGlobal(skeleton, *human->m_SkeletonPose, *global);
    const float4 restCentre = HumanCentreOfMass(*human, *global);
    const auto lowestToes = [&] {
        float lowest = global->m_X[size_t(human->m_HumanBoneIndex[kHips])].t.y;
        for (HumanBone toes : {kLeftToes, kRightToes, kLeftFoot, kRightFoot})
            if (human->m_HumanBoneIndex[toes] >= 0)
                lowest = std::min(lowest, global->m_X[size_t(human->m_HumanBoneIndex[toes])].t.y);
        return lowest;
    };
    const float restLowest = lowestToes();

        // Per frame: the root, then the feet of the retargeted pose, each goal at its foot's far end along the
    // foot's bone axis (the goal sits the foot's length ahead of the ankle).
    const HumanBone feet[2] = {kLeftFoot, kRightFoot};
    std::vector<float> root[3], goal[2][7];
    for (size_t frame = 0; frame < frames; ++frame)
    {
        // The body lowered until its lowest foot stands where the rest pose's feet do.
        HumanPose source, retargeted;
        source.m_RootX.t = float4(0.0f, restCentre.y, 0.0f, 0.0f);
        for (const auto& [muscle, samples] : curves)
            source.m_DoFArray[muscle] = samples[frame];
        HumanPoseToSkeletonPose(*human, source, nullptr, xform(), retargeted, *local, *global);
        PoseToGlobal(skeleton, *local, *global);
        const float height = restCentre.y - (lowestToes() - restLowest);
        source.m_RootX.t.y = height;
        HumanPoseToSkeletonPose(*human, source, nullptr, xform(), retargeted, *local, *global);
        PoseToGlobal(skeleton, *local, *global);
        root[0].push_back(0.0f);
        root[1].push_back(height);
        root[2].push_back(0.0f);
        for (int g = 0; g < 2; ++g)
        {
            const int32_t node = human->m_HumanBoneIndex[feet[g]];
            const Axes* axes = NodeAxes(skeleton, node);
            const xform& foot = global->m_X[size_t(node)];
            const float4 q = axes != nullptr ? normalize(quatMul(foot.q, axes->m_PostQ)) : foot.q;
            const float length = axes != nullptr ? axes->m_Length : 0.0f;
            const float4 t = foot.t + quatRotate(q, float4(length * foot.s.x, 0.0f, 0.0f, 0.0f));
            // Goal curves are seen from the body root (unturned here).
            const float values[7] = {t.x, t.y - height, t.z, q.x, q.y, q.z, q.w};
            for (int k = 0; k < 7; ++k)
                goal[g][k].push_back(values[k]);
        }
    }
    FreeSkeletonPose(local, allocator);
    FreeSkeletonPose(global, allocator);

    std::ostringstream out;
    out << clipText;
    if (!clipText.empty() && clipText.back() != '\n')
        out << "\n";
    const char* const rootNames[3] = {"RootT.x", "RootT.y", "RootT.z"};
    for (int k = 0; k < 3; ++k)
        AppendCurve(out, rootNames[k], root[k]);
    const char* const goalNames[2][7] = {
        {"LeftFootT.x", "LeftFootT.y", "LeftFootT.z", "LeftFootQ.x", "LeftFootQ.y", "LeftFootQ.z", "LeftFootQ.w"},
        {"RightFootT.x", "RightFootT.y", "RightFootT.z", "RightFootQ.x", "RightFootQ.y", "RightFootQ.z",
         "RightFootQ.w"}};
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 7; ++k)
            AppendCurve(out, goalNames[g][k], goal[g][k]);
    withGoals = out.str();
    return true;
}
} // namespace samplefigure
