#include "Runtime/Meshes/BlendshapePropertyBinding.h"

#include <cstring>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"

namespace
{
constexpr int32_t kBlendShapeBindingType = 20;
const char kBlendShapeAttributePrefix[] = "blendShape.";
const char kBlendShapeWeightsPathPrefix[] = "m_BlendShapeWeights.Array.data[";

// The bound channel travels in the target's address word.
uint32_t BoundChannel(const CurveTarget& target) { return uint32_t(reinterpret_cast<uintptr_t>(target.address)); }

class BlendshapePropertyBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget& target) const override
    {
        return static_cast<SkinnedMeshRenderer*>(target.target)->GetBlendShapeWeight(BoundChannel(target));
    }
    void SetFloatValue(const CurveTarget& target, float value) const override
    {
        static_cast<SkinnedMeshRenderer*>(target.target)->SetBlendShapeWeight(BoundChannel(target), value);
    }
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, GenericBinding& binding) const override
    {
        const size_t prefix = sizeof(kBlendShapeAttributePrefix) - 1;
        if (binding.isPPtrCurve != 0 || attribute.compare(0, prefix, kBlendShapeAttributePrefix) != 0)
            return false;
        binding.attribute = AnimationNameHash(attribute.c_str() + prefix);
        return true;
    }
    int32_t BindValue(Object& object, const GenericBinding& binding, CurveTarget& target) const override
    {
        if (!object.IsDerivedFromClassID(SkinnedMeshRenderer::kClassID))
            return -1;
        auto& renderer = static_cast<SkinnedMeshRenderer&>(object);
        const Mesh* mesh = renderer.GetMesh();
        const int channel = mesh != nullptr ? mesh->GetBlendShapeData().FindChannelByNameHash(binding.attribute) : -1;
        if (channel < 0)
            return -1;
        target.target = &object;
        target.kind = kBlendShapeBindingType;
        target.binding = const_cast<BlendshapePropertyBinding*>(this);
        target.address = reinterpret_cast<void*>(uintptr_t(channel));
        return kAnimationValueFloat;
    }
};

BlendshapePropertyBinding* s_BlendshapeBinding = nullptr;

// Digits only, without overflow; -1 for anything else.
int64_t ParseChannelIndex(const char* text)
{
    if (*text < '0' || *text > '9')
        return -1;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        value = value * 10 + (*text - '0');
        if (value > INT32_MAX)
            return -1;
    }
    return value;
}
} // namespace

void RegisterBlendshapePropertyBinding()
{
    if (s_BlendshapeBinding != nullptr)
        return;
    s_BlendshapeBinding = new BlendshapePropertyBinding();
    RegisterAnimationBinding(GetAnimationBindingRegistry(), SkinnedMeshRenderer::kClassID, kBlendShapeBindingType,
                             s_BlendshapeBinding);
}

void CleanupBlendshapePropertyBinding()
{
    if (s_BlendshapeBinding == nullptr)
        return;
    GetAnimationBindingRegistry().Unregister(kBlendShapeBindingType);
    delete s_BlendshapeBinding;
    s_BlendshapeBinding = nullptr;
}

std::string BlendShapeAttributeFromSerializedPath(Object& target, const std::string& path)
{
    const size_t prefix = sizeof(kBlendShapeWeightsPathPrefix) - 1;
    if (path.compare(0, prefix, kBlendShapeWeightsPathPrefix) != 0 ||
        !target.IsDerivedFromClassID(SkinnedMeshRenderer::kClassID))
        return std::string();
    const int64_t index = ParseChannelIndex(path.c_str() + prefix);
    const Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
    if (index < 0 || mesh == nullptr || index >= int64_t(mesh->GetBlendShapeData().channels.size()))
        return std::string();
    return kBlendShapeAttributePrefix + mesh->GetBlendShapeData().GetChannelName(index);
}

std::string BlendShapeSerializedPathFromTarget(const CurveTarget& target)
{
    return kBlendShapeWeightsPathPrefix + std::to_string(BoundChannel(target)) + "]";
}
