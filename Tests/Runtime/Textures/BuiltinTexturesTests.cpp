#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/BuiltinTextureBuilders.h"
#include "Runtime/Textures/BuiltinTextureFills.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture3D.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"

using namespace BuiltinTextureFills;

namespace
{
class BuiltinTexturesTest : public Texture2DFixture
{
protected:
    template <class T>
    T* Keep(T* texture)
    {
        if (texture != nullptr)
            m_Objects.push_back(texture);
        return texture;
    }
};

size_t BuiltinTexturesCountOf(int classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, true);
    return objects.size();
}
} // namespace

TEST_F(BuiltinTexturesTest, AttenuationLookupInBothFormats)
{
    struct Case
    {
        int x;
        uint16_t wide;
        uint8_t narrow;
    };
    const Case cases[] = {{0, 65535, 255}, {1, 63973, 249}, {655, 3857, 15}, {656, 3845, 15}, {1023, 7, 0}};
    Texture2D* wide = Keep(CreateBuiltinTexture16(1024, 1, kTexFormatLuminanceAlpha16, &FillAttenuation16, false));
    Texture2D* narrow = Keep(CreateBuiltinTexture(1024, 1, kTexFormatAlpha8, &FillAttenuation8, false));
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    for (const Case& c : cases)
    {
        const uint8_t* pixel = wide->GetRawImageData() + 2 * c.x;
        EXPECT_EQ(uint16_t(pixel[0] | pixel[1] << 8), c.wide) << c.x; // low byte luminance, high byte alpha
        EXPECT_EQ(narrow->GetRawImageData()[c.x], c.narrow) << c.x;
    }
    EXPECT_EQ(wide->GetHideFlags(), 13u);
    EXPECT_EQ(wide->GetAnisoLevel(), 0);
}

TEST_F(BuiltinTexturesTest, HaloFalloffCornersAndCentre)
{
    Texture2D* halo = Keep(CreateBuiltinTexture(64, 64, kTexFormatAlpha8, &FillHaloFalloff, false));
    ASSERT_NE(halo, nullptr);
    const uint8_t* p = halo->GetRawImageData();
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[63], 0);
    EXPECT_EQ(p[63 * 64], 0);
    EXPECT_EQ(p[63 * 64 + 63], 0);
    EXPECT_EQ(p[32 * 64 + 32], 255);
    EXPECT_EQ(p[32 * 64 + 0], 0); // g = 1 gives the integer part of 0.5
}

TEST_F(BuiltinTexturesTest, DitherSlicesLightAllButEightPixelCounts)
{
    Texture3D* mask = Keep(CreateBuiltinTexture3D(4, 4, 16, kTexFormatAlpha8, &FillDitherMask));
    ASSERT_NE(mask, nullptr);
    for (int slice = 0; slice < 16; ++slice)
    {
        int lit = 0;
        for (int i = 0; i < 16; ++i)
            lit += mask->GetImageData()[slice * 16 + i] == 255 ? 1 : 0;
        EXPECT_EQ(lit, slice < 8 ? slice : slice + 1) << slice;
    }
}

TEST_F(BuiltinTexturesTest, RandomRotationIsSeededTheSameEveryTime)
{
    // The generator's first values from seed 0, independent of anything else in the process.
    ResetRandomRotation();
    EXPECT_EQ(NextRandomRotationValue(), 0x714ACB3Fu ^ (0x714ACB3Fu >> 19));
    EXPECT_EQ(NextRandomRotationValue(), 0x714AC336u);
    ResetRandomRotation();
    Texture2D* first = Keep(CreateBuiltinTexture(16, 16, kTexFormatRGBA32, &FillRandomRotation, false));
    ResetRandomRotation();
    Texture2D* second = Keep(CreateBuiltinTexture(16, 16, kTexFormatRGBA32, &FillRandomRotation, false));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(first->GetRawImageData(), first->GetRawImageData() + 1024),
              std::vector<uint8_t>(second->GetRawImageData(), second->GetRawImageData() + 1024));
    // Each pixel is (cos, -sin, sin, cos) in 0..255: the first and last bytes agree.
    EXPECT_EQ(first->GetRawImageData()[0], first->GetRawImageData()[3]);
}

TEST_F(BuiltinTexturesTest, InitializeFillsNamedSlotsOnceWithoutVolumeTextures)
{
    GetDeviceCapabilities().hasVolumeTextures = false;
    GetDeviceCapabilities().supportsTextureFormat[kTexFormatLuminanceAlpha16] = true;
    InitializeBuiltinTextureSlots();
    const size_t textures = BuiltinTexturesCountOf(Texture::kClassID);
    InitializeBuiltinTextureSlots();
    EXPECT_EQ(BuiltinTexturesCountOf(Texture::kClassID), textures);

    ASSERT_NE(Texture2D::WhiteTexture(), nullptr);
    ASSERT_NE(GetBlackTexture(), nullptr);
    EXPECT_EQ(GetBlackTextureID(), GetBlackTexture()->GetTextureID());
    EXPECT_EQ(Texture2D::WhiteTexture()->GetRawImageData()[0], 255);
    EXPECT_EQ(GetAttenuationLookupTexture()->GetWrapMode(), 1);
    EXPECT_EQ(GetHaloFalloffTexture()->GetWidth(), 64);
    EXPECT_NE(GetDefaultTextureForDimension(2), 0u);
    EXPECT_EQ(GetDefaultTextureForDimension(5), GetDefaultTextureForDimension(2));
    EXPECT_EQ(GetDefaultTextureForDimension(3), 0u);
    EXPECT_NE(GetDefaultTextureForDimension(4), 0u);

    // The named slots: "gray" and "grey" alike, the four lightmap slots black, the dither mask empty; texel sizes
    // in the built-in vectors.
    InstallBuiltinNamedTextures();
    BuiltinShaderValues& values = GetGfxDevice().GetBuiltinValues();
    EXPECT_EQ(Vitrail::GetBuiltinTexEnv(0)->GetBoundTextureId(), Texture2D::WhiteTexture()->GetTextureID());
    EXPECT_EQ(Vitrail::GetBuiltinTexEnv(3)->GetBoundTextureId(), Vitrail::GetBuiltinTexEnv(4)->GetBoundTextureId());
    for (int slot = 8; slot <= 11; ++slot)
        EXPECT_EQ(Vitrail::GetBuiltinTexEnv(slot)->GetBoundTextureId(), GetBlackTextureID()) << slot;
    EXPECT_EQ(Vitrail::GetBuiltinTexEnv(12)->GetBoundTextureId(), 0u);
    EXPECT_FLOAT_EQ(values.vectors[kShaderVecBuiltinTexelSize0 + 5][0], 1.0f / 256.0f); // grayscaleRamp
    EXPECT_FLOAT_EQ(values.vectors[kShaderVecRandomRotationTexelSize][2], 16.0f);

    CleanupBuiltinTextures();
    EXPECT_LT(BuiltinTexturesCountOf(Texture::kClassID), textures);
    EXPECT_EQ(Texture2D::WhiteTexture(), nullptr);
    EXPECT_EQ(GetDefaultTextureForDimension(2), 0u);
    SetDefaultTextureForDimensionSlot(nullptr);
}
