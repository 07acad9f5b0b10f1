#include "Runtime/Shaders/BuiltinTextureSlots.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/BuiltinTextures.h"

namespace
{
int TexelSizeVectorOfSlot(int slot)
{
    if (slot < 12)
        return kShaderVecBuiltinTexelSize0 + slot;
    return slot == 12 ? kShaderVecDitherMaskTexelSize : kShaderVecRandomRotationTexelSize;
}
} // namespace

void InitializeBuiltinTextureSlots()
{
    if (!InitializeBuiltinTextures())
        return;
    SetDefaultTextureForDimensionSlot(&GetBuiltinDefaultTextureForDimension);
    InstallBuiltinNamedTextures();
}

void InstallBuiltinNamedTextures()
{
    static_assert(int(kBuiltinNamedTextureCount) == int(kBuiltinTextureCount), "one texture per named slot");
    for (int slot = 0; slot < kBuiltinTextureCount; ++slot)
        if (Vitrail::TexEnv* environment = Vitrail::GetBuiltinTexEnv(slot))
            environment->SetFromTexture(GetBuiltinNamedTexture(slot), nullptr, TexelSizeVectorOfSlot(slot));
}
