// Texture environments without texture objects: scale and offset snapping, preparation of the per-unit state.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

namespace
{
TextureID DefaultTextureOf(int dimension) { return TextureID(100 + dimension); }
} // namespace

TEST(TexEnv, ScaleAndOffsetSnapToIdentity)
{
    struct Case
    {
        const char* what;
        float x, y;
        bool offset;
        float stored;
        bool identity;
    };
    const Case cases[] = {
        {"scale within 1e-6 of 1", 1.0000005f, 1, false, 1.0f, true},
        {"scale 1.1", 1.1f, 1, false, 1.1f, false},
        {"offset within 1e-6 of 0", 0.0000005f, 0, true, 0.0f, true},
        {"offset 0.5", 0.5f, 0, true, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        TexEnv env;
        if (c.offset)
            env.SetOffset(c.x, c.y);
        else
            env.SetScale(c.x, c.y);
        EXPECT_EQ(c.offset ? env.GetOffsetX() : env.GetScaleX(), c.stored) << c.what;
        EXPECT_EQ(env.GetMatrix()[c.offset ? 12 : 0], c.stored) << c.what;
        EXPECT_EQ(env.IsMatrixIdentity(), c.identity) << c.what;
    }
    // Snapping back does not restore the identity flag.
    TexEnv env;
    env.SetOffset(0.5f, 0);
    env.SetOffset(0, 0);
    EXPECT_EQ(env.GetMatrix()[12], 0.0f);
    EXPECT_FALSE(env.IsMatrixIdentity());
    env.SetScaleOffsetComponent(3, 0.25f);
    EXPECT_EQ(env.GetMatrix()[13], 0.25f);
    EXPECT_EQ(env.GetMatrix()[0], 1.0f);
}

TEST(TexEnv, PrepareBindsDefaultsAndFoldsUVScale)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    InitializeShaderSystem();
    SetDefaultTextureForDimensionSlot(DefaultTextureOf);

    // Without a texture: the default texture of the declared dimension; "any" reports 2D.
    struct Case
    {
        int declared, reported;
    };
    const Case cases[] = {{kTexEnvDimCube, kTexEnvDimCube}, {kTexEnvDimAny, kTexEnvDim2D}};
    ParserTextureDefault declaration;
    declaration.texGenMode = 3;
    TextureStateRecord state;
    for (const Case& c : cases)
    {
        declaration.dimension = c.declared;
        TexEnv declared;
        declared.InitFromDeclaration(declaration);
        declared.PrepareTextureState(7, -1, nullptr, state);
        EXPECT_EQ(state.texture, DefaultTextureOf(c.declared));
        EXPECT_EQ(state.propertyId, 7);
        EXPECT_EQ(state.flags & TextureStateRecord::kFlagDimensionMask, uint32_t(c.reported));
        EXPECT_EQ(state.flags >> TextureStateRecord::kFlagTexGenShift & 0xF, 3u);
        EXPECT_NE(state.flags & TextureStateRecord::kFlagIdentity, 0u);
    }
    TexEnv env;
    env.InitFromDeclaration(declaration);
    EXPECT_EQ(env.GetDefaultTexture(), FastPropertyName("").index); // an empty default name is still a name

    // A UV scale of (0.5, 1) halves the first row and clears the identity flag.
    env.SetUVScale(0.5f, 1);
    env.PrepareTextureState(7, -1, nullptr, state);
    EXPECT_EQ(state.matrix[0], 0.5f);
    EXPECT_EQ(state.matrix[12], 0.0f);
    EXPECT_EQ(state.matrix[5], 1.0f);
    EXPECT_EQ(state.flags & TextureStateRecord::kFlagIdentity, 0u);

    // A declared matrix property reads the sheet's matrix.
    PropertySheet sheet;
    float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    sheet.SetFloatArray(FastPropertyName("_TexEnvMatrix").index, 16, matrix);
    declaration.matrixName = "_TexEnvMatrix";
    TexEnv withMatrix;
    withMatrix.InitFromDeclaration(declaration);
    EXPECT_FALSE(withMatrix.IsMatrixIdentity());
    withMatrix.PrepareTextureState(7, -1, &sheet, state);
    EXPECT_EQ(state.matrix[0], 2.0f);
    EXPECT_EQ(state.flags & TextureStateRecord::kFlagIdentity, 0u);

    SetDefaultTextureForDimensionSlot(nullptr);
    SetGfxDevice(nullptr);
}
