#include "Runtime/Mono/Behaviour/MonoBehaviourPropertyBinding.h"

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"

namespace Orvel
{
namespace
{
constexpr int32_t kMonoBehaviourBindingType = 24;

class MonoBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget& target) const override
    {
        return static_cast<Behaviour*>(target.target)->GetEnabled() ? 1.0f : 0.0f;
    }
    // Values within 0.001 of zero disable; anything further off enables.
    void SetFloatValue(const CurveTarget& target, float value) const override
    {
        static_cast<Behaviour*>(target.target)->SetEnabled(value > 0.001f || value < -0.001f);
    }
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    int32_t BindValue(Object& object, const GenericBinding& binding, CurveTarget& target) const override
    {
        static const uint32_t enabledHash = AnimationNameHash("m_Enabled");
        if (binding.attribute != enabledHash || binding.isPPtrCurve != 0 ||
            !object.IsDerivedFromClassID(MonoBehaviour::kClassID))
            return -1;
        target.target = &object;
        target.kind = kMonoBehaviourBindingType;  // custom bindings use their binding type as kind
        target.binding = const_cast<MonoBehaviourPropertyBinding*>(this);
        return kAnimationValueBool;
    }
};

MonoBehaviourPropertyBinding* s_Binding = nullptr;
} // namespace

void RegisterMonoBehaviourPropertyBinding()
{
    if (s_Binding != nullptr)
        return;
    s_Binding = new MonoBehaviourPropertyBinding();
    RegisterAnimationBinding(GetAnimationBindingRegistry(), MonoBehaviour::kClassID, kMonoBehaviourBindingType,
                             s_Binding);
}

void CleanupMonoBehaviourPropertyBinding()
{
    if (s_Binding == nullptr)
        return;
    GetAnimationBindingRegistry().Unregister(kMonoBehaviourBindingType);
    delete s_Binding;
    s_Binding = nullptr;
}
} // namespace Orvel
