#include "Runtime/UI/CanvasStencil.h"

#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// Hidden and not saved.
constexpr uint32_t kCanvasStencilHideFlags = 13;
constexpr float kCanvasStencilOpReplace = 2.0f;
constexpr float kCanvasStencilOpZero = 1.0f;
} // namespace

int32_t CanvasStencilValue(float value)
{
    if (std::isnan(value))
        return 0;
    // One below the largest int so that the next bit above stays representable.
    constexpr float kLimit = 1073741823.0f;
    if (value >= kLimit)
        return 1073741823;
    if (value <= -kLimit)
        return -1073741823;
    return static_cast<int32_t>(std::trunc(value));
}

CanvasStencilMaterials CreateCanvasStencilMaterials(Orvel::Material& material)
{
    static const Vitrail::FastPropertyName stencil("_Stencil");
    static const Vitrail::FastPropertyName stencilOp("_StencilOp");
    static const Vitrail::FastPropertyName readMask("_StencilReadMask");
    static const Vitrail::FastPropertyName writeMask("_StencilWriteMask");
    static const Vitrail::FastPropertyName colorMask("_ColorMask");

    const bool hasStencil = material.HasProperty(stencil.index);
    const float raw = hasStencil ? material.GetFloat(stencil.index) : 0.0f;
    const int32_t s = CanvasStencilValue(raw);
    const float reference = static_cast<float>(s | (s + 1));
    const float bit = static_cast<float>(s + 1);

    CanvasStencilMaterials made;
    if (Orvel::Material* mask = Orvel::Material::CreateMaterialCopy(material, kCanvasStencilHideFlags))
    {
        if (mask->HasProperty(stencilOp.index))
            mask->SetFloat(stencilOp.index, kCanvasStencilOpReplace);
        if (hasStencil && mask->HasProperty(readMask.index))
            mask->SetFloat(readMask.index, raw);
        if (hasStencil && mask->HasProperty(writeMask.index))
            mask->SetFloat(writeMask.index, bit);
        if (hasStencil)
            mask->SetFloat(stencil.index, reference);
        made.mask = mask->GetInstanceID();
    }
    if (Orvel::Material* unmask = Orvel::Material::CreateMaterialCopy(material, kCanvasStencilHideFlags))
    {
        unmask->SetFloat(stencilOp.index, kCanvasStencilOpZero);
        unmask->SetFloat(colorMask.index, 0.0f);
        if (hasStencil && unmask->HasProperty(readMask.index))
            unmask->SetFloat(readMask.index, reference);
        if (hasStencil && unmask->HasProperty(writeMask.index))
            unmask->SetFloat(writeMask.index, bit);
        if (hasStencil)
            unmask->SetFloat(stencil.index, reference);
        made.unmask = unmask->GetInstanceID();
    }
    return made;
}
