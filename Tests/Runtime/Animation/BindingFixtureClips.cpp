#include "Tests/Runtime/Animation/BindingFixtureClips.h"

#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"

namespace animtest
{
GenericBinding TransformCurve(uint32_t path, uint32_t attribute)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    binding.classID = 4;
    return binding;
}

GenericBinding FloatBinding(uint16_t classID, uint32_t attribute, uint8_t customType, uint32_t path)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    binding.classID = classID;
    binding.customType = customType;
    return binding;
}

AnimationClip* NewFixtureClip(const char* name, const std::vector<FixtureBinding>& bindings)
{
    using namespace Torsade;
    AnimationClip* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    clip->SetName(name);
    clip->SetAnimationType(AnimationClip::kGeneric);
    clip->SetMuscleClipSize(1);
    // Animated bindings first (their curves dense), then the constant ones.
    auto& stored = clip->GetBindingConstant().genericBindings;
    std::vector<float> constants;
    uint32_t dense = 0;
    for (bool constant : {false, true})
        for (const FixtureBinding& entry : bindings)
        {
            if (entry.constants.empty() == constant)
                continue;
            stored.push_back(entry.binding);
            const uint32_t span = entry.binding.classID == 4 ? TransformAttributeCurveCount(entry.binding.attribute) : 1;
            if (constant)
                constants.insert(constants.end(), entry.constants.begin(), entry.constants.end());
            else
                dense += span;
        }
    ClipMuscleConstant& muscle = clip->EditMuscleClip();
    memory::ChainedAllocator& allocator = clip->GetBlobAllocator();
    Clip& curves = *EnsureBlobRecord(allocator, muscle.m_Clip);
    curves.m_DenseClip.m_CurveCount = dense;
    curves.m_DenseClip.m_FrameCount = dense != 0 ? 2 : 0;
    curves.m_DenseClip.m_SampleRate = 30.0f;
    if (dense != 0)
        AllocateBlobArray(allocator, curves.m_DenseClip.m_SampleArray, size_t(dense) * 2);
    if (!constants.empty())
        std::copy(constants.begin(), constants.end(),
                  AllocateBlobArray(allocator, curves.m_ConstantClip.data, constants.size()));
    return clip;
}

std::vector<AnimationClip*> NewFixtureClipSet(uint32_t count, uint32_t bindingCount)
{
    std::vector<AnimationClip*> clips;
    for (uint32_t c = 0; c < count; ++c)
    {
        std::vector<FixtureBinding> bindings;
        for (uint32_t b = 0; b < bindingCount; ++b)
        {
            FixtureBinding entry;
            if (b % 5 == 4)
                entry.binding = FloatBinding(114, 1000 + (b + c) % 97, 0, b % 7);
            else
            {
                const uint32_t attribute = 1 + b % 3;
                entry.binding = TransformCurve(100 + (b / 3 + c) % 80, attribute);
                if (b % 3 == 0)
                    entry.constants.assign(3, float(b % 4));
            }
            bindings.push_back(entry);
        }
        clips.push_back(NewFixtureClip(("Fixture" + std::to_string(c)).c_str(), bindings));
    }
    return clips;
}

void DestroyFixtureClips(const std::vector<AnimationClip*>& clips)
{
    for (AnimationClip* clip : clips)
        DeleteObjectImmediately(clip);
}
} // namespace animtest
