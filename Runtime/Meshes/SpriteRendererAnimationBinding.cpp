#include "Runtime/Meshes/SpriteRendererAnimationBinding.h"

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Sprites/Sprite.h"

namespace
{
class SpriteRendererAnimationBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget&) const override { return 0.0f; }
    void SetFloatValue(const CurveTarget&, float) const override {}
    void SetPPtrValue(const CurveTarget& target, int32_t instanceID) const override
    {
        static_cast<SpriteRenderer*>(target.target)->SetSprite(instanceID);
    }
    int32_t GetPPtrValue(const CurveTarget& target) const override
    {
        return static_cast<SpriteRenderer*>(target.target)->GetSprite();
    }
    bool ParseAttribute(const std::string& attribute, GenericBinding& binding) const override
    {
        if (binding.isPPtrCurve == 0 || attribute != "m_Sprite")
            return false;
        binding.attribute = AnimationNameHash("m_Sprite");
        return true;
    }
    int32_t BindValue(Object& object, const GenericBinding& binding, CurveTarget& target) const override
    {
        if (binding.isPPtrCurve == 0 || binding.attribute != AnimationNameHash("m_Sprite") ||
            !object.IsDerivedFromClassID(SpriteRenderer::kClassID))
            return -1;
        target.target = &object;
        target.kind = kSpriteRendererBindingType;
        target.binding = const_cast<SpriteRendererAnimationBinding*>(this);
        return Sprite::kClassID;
    }
};

SpriteRendererAnimationBinding* s_SpriteRendererBinding = nullptr;
} // namespace

void RegisterSpriteRendererAnimationBinding()
{
    if (s_SpriteRendererBinding != nullptr)
        return;
    s_SpriteRendererBinding = new SpriteRendererAnimationBinding();
    RegisterAnimationBinding(GetAnimationBindingRegistry(), SpriteRenderer::kClassID, kSpriteRendererBindingType,
                             s_SpriteRendererBinding);
}

void CleanupSpriteRendererAnimationBinding()
{
    if (s_SpriteRendererBinding == nullptr)
        return;
    GetAnimationBindingRegistry().Unregister(kSpriteRendererBindingType);
    delete s_SpriteRendererBinding;
    s_SpriteRendererBinding = nullptr;
}
