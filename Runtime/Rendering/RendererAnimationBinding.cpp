#include "Runtime/Rendering/RendererAnimationBinding.h"

#include <cstring>
#include <string>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

namespace
{
const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
const char kMaterialPropertyPrefix[] = "material.";
constexpr uint32_t kPropertyMask = 0x0FFFFFFFu;

uint32_t AttributeKind(uint32_t attribute) { return attribute >> 30; }
int AttributeComponent(uint32_t attribute) { return int((attribute >> 28) & 3u); }
uint32_t BoundAttribute(const CurveTarget& target) { return uint32_t(reinterpret_cast<uintptr_t>(target.address)); }

Renderer& TargetRenderer(const CurveTarget& target) { return *static_cast<Renderer*>(target.target); }

// Slot numbers from clips in bundles: digits only, below 2^31; anything else (a sign, overflow, nothing) fails.
bool ParseSlot(const std::string& path, uint32_t& slot)
{
    const size_t start = sizeof(kMaterialSlotPrefix) - 1;
    const size_t close = path.find(']', start);
    if (close == std::string::npos || close == start || close - start > 10)
        return false;
    uint64_t value = 0;
    for (size_t i = start; i < close; ++i)
    {
        const char c = path[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > 0x7FFFFFFFu)
        return false;
    slot = uint32_t(value);
    return true;
}

class RendererMaterialReferenceBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget&) const override { return 0.0f; }
    void SetFloatValue(const CurveTarget&, float) const override {}
    void SetPPtrValue(const CurveTarget& target, int32_t instanceID) const override
    {
        Renderer& renderer = TargetRenderer(target);
        const uint32_t slot = BoundAttribute(target);
        if (slot < uint32_t(renderer.GetMaterialCount()))
            renderer.SetMaterial(PPtr<Orvel::Material>(instanceID), int(slot));
    }
    int32_t GetPPtrValue(const CurveTarget& target) const override
    {
        const Renderer& renderer = TargetRenderer(target);
        const uint32_t slot = BoundAttribute(target);
        return slot < uint32_t(renderer.GetMaterialCount()) ? renderer.GetMaterial(int(slot)).GetInstanceID() : 0;
    }
    bool ParseAttribute(const std::string& path, GenericBinding& binding) const override
    {
        uint32_t slot = 0;
        if (binding.isPPtrCurve == 0 || path.find('[') == std::string::npos || path.find(']') == std::string::npos ||
            path.compare(0, sizeof(kMaterialSlotPrefix) - 1, kMaterialSlotPrefix) != 0 || !ParseSlot(path, slot))
            return false;
        binding.attribute = slot;
        return true;
    }
    int32_t BindValue(Object& object, const GenericBinding& binding, CurveTarget& target) const override
    {
        if (!object.IsDerivedFromClassID(Renderer::kClassID))
            return -1;
        target.target = &object;
        target.kind = kRendererMaterialReferenceBindingType;
        target.binding = const_cast<RendererMaterialReferenceBinding*>(this);
        target.address = reinterpret_cast<void*>(uintptr_t(binding.attribute));
        target.referencedClassID = Orvel::Material::kClassID;
        return Orvel::Material::kClassID;
    }
};

class RendererMaterialPropertyBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget& target) const override
    {
        Renderer& renderer = TargetRenderer(target);
        const uint32_t attribute = BoundAttribute(target);
        const int id = int(attribute & kPropertyMask);
        const uint32_t kind = AttributeKind(attribute);
        const int c = AttributeComponent(attribute);
        if (const RendererPropertyBlock* block = renderer.GetCustomProperties())
        {
            if (kind == kRendererPropertyFloat)
            {
                if (const float* value = block->FindFloat(id))
                    return *value;
            }
            else if (kind == kRendererPropertyColor)
            {
                ColorRGBAf color;
                if (block->GetColor(id, color))
                    return (&color.r)[c];
            }
            else if (const float* vector = block->FindVector(id))
                return vector[c];
        }
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        {
            Orvel::Material* material = renderer.GetMaterial(slot).Get();
            if (material == nullptr || !material->HasProperty(id))
                continue;
            if (kind == kRendererPropertyFloat)
                return material->GetFloat(id);
            const ColorRGBAf color = material->GetColor(id);
            return (&color.r)[c];
        }
        return 0.0f;
    }
    void SetFloatValue(const CurveTarget& target, float value) const override
    {
        Renderer& renderer = TargetRenderer(target);
        const uint32_t attribute = BoundAttribute(target);
        const int id = int(attribute & kPropertyMask);
        RendererPropertyBlock& block = renderer.GetPropertyBlock();
        const uint32_t kind = AttributeKind(attribute);
        if (kind == kRendererPropertyVector)
            block.SetComponent(id, 4, AttributeComponent(attribute), value);
        else if (kind == kRendererPropertyColor)
            block.SetColorComponent(id, 4, AttributeComponent(attribute), value);
        else
            block.SetFloat(id, value);
        renderer.ComputeCustomPropertiesHash();
    }
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    bool ParseAttribute(const std::string& path, GenericBinding& binding) const override
    {
        const size_t prefix = sizeof(kMaterialPropertyPrefix) - 1;
        if (binding.isPPtrCurve != 0 || path.compare(0, prefix, kMaterialPropertyPrefix) != 0)
            return false;
        const std::string rest = path.substr(prefix);
        const size_t dot = rest.find('.');
        if (dot == std::string::npos)
        {
            Vitrail::FastPropertyName(rest.c_str());
            binding.attribute = (kRendererPropertyFloat << 30) | Vitrail::FastPropertyName::HashName(rest.c_str());
            return true;
        }
        const std::string name = rest.substr(0, dot), suffix = rest.substr(dot + 1);
        if (suffix.size() != 1)
            return false;
        static const char kColor[] = "rgba", kVector[] = "xyzw";
        uint32_t kind = 0, component = 0;
        if (const char* at = std::strchr(kColor, suffix[0]); at != nullptr && suffix[0] != '\0')
        {
            kind = kRendererPropertyColor;
            component = uint32_t(at - kColor);
        }
        else if (const char* vectorAt = std::strchr(kVector, suffix[0]); vectorAt != nullptr && suffix[0] != '\0')
        {
            kind = kRendererPropertyVector;
            component = uint32_t(vectorAt - kVector);
        }
        else
            return false;
        Vitrail::FastPropertyName(name.c_str());
        binding.attribute = (kind << 30) | (component << 28) | Vitrail::FastPropertyName::HashName(name.c_str());
        return true;
    }
    int32_t BindValue(Object& object, const GenericBinding& binding, CurveTarget& target) const override
    {
        if (!object.IsDerivedFromClassID(Renderer::kClassID))
            return -1;
        Vitrail::FastPropertyName property;
        property.InitFromHash(binding.attribute & kPropertyMask);
        const uint32_t bound = (uint32_t(property.index) & kPropertyMask) | (binding.attribute & ~kPropertyMask);
        target.target = &object;
        target.kind = kRendererMaterialPropertyBindingType;
        target.binding = const_cast<RendererMaterialPropertyBinding*>(this);
        target.address = reinterpret_cast<void*>(uintptr_t(bound));
        return kAnimationValueFloat;
    }
};

RendererMaterialReferenceBinding* s_ReferenceBinding = nullptr;
RendererMaterialPropertyBinding* s_PropertyBinding = nullptr;
} // namespace

void RegisterRendererAnimationBindings()
{
    if (s_ReferenceBinding != nullptr)
        return;
    s_ReferenceBinding = ORVEL_NEW(RendererMaterialReferenceBinding, kMemRenderer)();
    s_PropertyBinding = ORVEL_NEW(RendererMaterialPropertyBinding, kMemRenderer)();
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    RegisterAnimationBinding(registry, Renderer::kClassID, kRendererMaterialReferenceBindingType, s_ReferenceBinding);
    RegisterAnimationBinding(registry, Renderer::kClassID, kRendererMaterialPropertyBindingType, s_PropertyBinding);
}

void CleanupRendererAnimationBindings()
{
    if (s_ReferenceBinding == nullptr)
        return;
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    registry.Unregister(kRendererMaterialReferenceBindingType);
    registry.Unregister(kRendererMaterialPropertyBindingType);
    ORVEL_DELETE(s_ReferenceBinding, kMemRenderer);
    ORVEL_DELETE(s_PropertyBinding, kMemRenderer);
    s_ReferenceBinding = nullptr;
    s_PropertyBinding = nullptr;
}
