// Pixels drawn by both OpenGL ES devices on Mesa, read back.
#include <array>
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
bool Near(int a, int b, int tolerance = 3) { return std::abs(a - b) <= tolerance; }

// A 1 x 1 texture of one colour, registered under a new texture id, with point sampling.
TextureID MakeColorTexture(GfxDeviceGLES& device, const uint8_t rgba[4])
{
    const GLFunctions& gl = GetGL();
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    gl.glBindTexture(GL_TEXTURE_2D, name);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    TextureID id = device.NewTextureId();
    device.RegisterNativeTexture(id, name);
    device.ResetCachedState(); // the raw bind above went around the cache
    device.SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    return id;
}
} // namespace

TEST_P(GLESDeviceTest, ClearColourAndImmediatePrimitives)
{
    ClearTo(1, 0, 0, 1);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);

    struct Case
    {
        const char* name;
        int kind;
        std::vector<std::array<float, 2>> vertices;
        int insideX, insideY, outsideX, outsideY;
    };
    const Case cases[] = {
        {"triangles", 0, {{-1, -1}, {1, -1}, {-1, 1}}, 4, 4, 28, 28},
        {"strip", 1, {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}, 8, 8, 24, 24},
        {"quads", 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 24, 24, 8, 8},
        {"lines", 3, {{-1, 0.03f}, {1, 0.03f}}, 16, 16, 16, 4},
    };
    for (const Case& c : cases)
    {
        ClearTo(0, 0, 0, 1);
        Device().ImmSetColor(0, 1, 0, 1);
        Device().ImmBegin(c.kind);
        for (const auto& v : c.vertices)
            Device().ImmAddVertex(v[0], v[1], 0);
        Device().ImmEnd();
        EXPECT_EQ(Pixel(c.insideX, c.insideY), 0x00FF00FFu) << c.name;
        EXPECT_EQ(Pixel(c.outsideX, c.outsideY), 0x000000FFu) << c.name;
    }
}

TEST_P(GLESDeviceTest, FixedColourVertexColourAndModulateStage)
{
    ClearTo(0, 0, 0, 1);
    const float yellow[4] = {1, 1, 0, 1};
    Device().SetFixedColor(yellow);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0xFFFF00FFu);

    // Per-vertex colour: the left corners blue, the right ones red.
    Device().ImmBegin(2);
    const float colors[4][3] = {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        Device().ImmSetColor(colors[i][0], colors[i][1], colors[i][2], 1);
        Device().ImmAddVertex(kCorners[i][0], kCorners[i][1], 0);
    }
    Device().ImmEnd();
    EXPECT_GT(Channel(1, 16, 2), 240);
    EXPECT_GT(Channel(30, 16, 0), 240);

    // Texture (255, 255, 0) modulated by the vertex colour (1, 0.5, 1).
    const uint8_t texel[4] = {255, 255, 0, 255};
    TextureID id = MakeColorTexture(Device(), texel);
    TextureStageGLES stage = GLESStage(id, CombinerWord(1, 0, 1));
    Device().ApplyTextureStages(&stage, 1);
    Device().ImmSetColor(1, 0.5f, 1, 1);
    Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
    FullQuad();
    EXPECT_TRUE(Near(Channel(16, 16, 0), 255));
    EXPECT_TRUE(Near(Channel(16, 16, 1), 127));
    EXPECT_TRUE(Near(Channel(16, 16, 2), 0));
    Device().DeleteTexture(id);
}

TEST_P(GLESDeviceTest, DirectionalLightOnAQuad)
{
    const float black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
    Device().SetFixedLighting(true, false, 0);
    Device().SetFixedMaterial(black, white, black, black, 0);
    Device().SetFixedAmbient(black);
    DeviceLight light;
    light.type = 1;
    light.position[0] = light.position[1] = 0;
    light.position[2] = 1;
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1;
    Device().SetFixedLight(0, light);
    Device().DisableLightsFrom(1);
    int red[2];
    for (int facing = 0; facing < 2; ++facing)
    {
        ClearTo(0, 0, 1, 1);
        Device().ImmSetColor(1, 1, 1, 1);
        Device().ImmSetNormal(0, 0, facing == 0 ? 1.0f : -1.0f);
        FullQuad();
        red[facing] = Channel(16, 16, 0);
        EXPECT_EQ(Channel(16, 16, 2), red[facing]) << "the lit quad covers the clear colour";
    }
    // One normal faces the light fully, the other faces away.
    EXPECT_GT(std::max(red[0], red[1]), 240);
    EXPECT_LT(std::min(red[0], red[1]), 15);
}

TEST_P(GLESDeviceTest, LinearFogByDepth)
{
    FogParams fog;
    fog.mode = 1;
    fog.color[0] = fog.color[1] = fog.color[2] = 0;
    fog.color[3] = 1;
    fog.start = 0;
    fog.end = 1;
    Device().EnableFog(fog);
    const struct { float z; int expected; } cases[] = {{-0.5f, 255}, {0.0f, 255}, {0.5f, 127}, {0.9f, 25}};
    for (const auto& c : cases)
    {
        ClearTo(0, 0, 1, 1);
        Device().ImmSetColor(1, 1, 1, 1);
        FullQuad(c.z);
        EXPECT_TRUE(Near(Channel(16, 16, 0), c.expected, 4)) << c.z << ": " << int(Channel(16, 16, 0));
    }
    Device().DisableFog();
    EXPECT_EQ(Device().GetFog().mode, 0);
}

TEST_P(GLESDeviceTest, ShaderAlphaTestAtHalf)
{
    GfxBlendState blend;
    blend.alphaTest = 5; // greater
    Device().SetBlendState(Device().GetBlendState(blend), 0.5f);
    const struct { float alpha; uint32_t expected; } cases[] = {{0.25f, 0x000000FFu}, {0.75f, 0xFFFFFFBFu}};
    for (const auto& c : cases)
    {
        ClearTo(0, 0, 0, 1);
        Device().ImmSetColor(1, 1, 1, c.alpha);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), c.expected) << c.alpha;
    }
}

TEST_P(GLESDeviceTest, RenderToTextureAndSampleIt)
{
    TextureID id = Device().NewTextureId();
    RenderSurfaceHandle color = Device().NewColorSurface(id, 16, 16, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = Device().NewDepthSurface(0, 16, 16, 1, 2, 1, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    Device().BindSurfaces(1, &color, depth, 0, -1);
    Device().SetViewport(0, 0, 16, 16);
    ClearTo(0, 1, 0, 1);

    RenderSurfaceHandle back = Device().GetBackBufferColor();
    Device().BindSurfaces(1, &back, Device().GetBackBufferDepth(), 0, -1);
    Device().SetViewport(0, 0, kSize, kSize);
    ClearTo(0, 0, 0, 1);
    TextureStageGLES stage = GLESStage(id, CombinerWord(0, 1, 0));
    Device().ApplyTextureStages(&stage, 1);
    Device().ImmSetColor(1, 1, 1, 1);
    Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0x00FF00FFu);
    Device().DeleteSurface(color);
    Device().DeleteSurface(depth);
    EXPECT_EQ(color, nullptr);
}

TEST_P(GLESDeviceTest, ReadPixelsIntoImageFormats)
{
    ClearTo(1.0f, 128 / 255.0f, 64 / 255.0f, 32 / 255.0f);
    const struct { TextureFormat format; int bytes; std::vector<uint8_t> expected; } cases[] = {
        {kTexFormatRGBA32, 4, {255, 128, 64, 32}},
        {kTexFormatRGB24, 3, {255, 128, 64}},
        {kTexFormatAlpha8, 1, {32}},
        {kTexFormatARGB32, 4, {32, 255, 128, 64}},
        {kTexFormatRGB565, 2, {0x08, 0xFC}},
    };
    for (const auto& c : cases)
    {
        // A 6 x 4 image; a 2 x 2 rectangle lands at (3, 1), the rest stays untouched.
        std::vector<uint8_t> pixels(size_t(6 * 4 * c.bytes), 0xEE);
        PixelImage image(6, 4, 6 * c.bytes, c.format, pixels.data());
        ASSERT_TRUE(Device().ReadPixelsIntoImage(image, 4, 4, 2, 2, 3, 1)) << c.format;
        for (int row = 0; row < 4; ++row)
            for (int x = 0; x < 6; ++x)
            {
                const uint8_t* p = &pixels[size_t((row * 6 + x) * c.bytes)];
                bool inside = row >= 1 && row < 3 && x >= 3 && x < 5;
                for (int b = 0; b < c.bytes; ++b)
                    EXPECT_TRUE(inside ? Near(p[b], c.expected[size_t(b)], 1) : p[b] == 0xEE)
                        << c.format << " at " << x << "," << row << " byte " << b << " = " << int(p[b]);
            }
        // A rectangle that does not fit the image writes nothing.
        std::vector<uint8_t> before = pixels;
        LogCapture log;
        EXPECT_FALSE(Device().ReadPixelsIntoImage(image, 0, 0, 4, 4, 3, 1)) << c.format;
        EXPECT_FALSE(Device().ReadPixelsIntoImage(image, 0, 0, 2, 2, -1, 0)) << c.format;
        EXPECT_EQ(pixels, before);
    }
    // The whole image at once takes the direct path for RGBA32.
    std::vector<uint8_t> whole(4 * 4 * 4);
    PixelImage image(4, 4, 16, kTexFormatRGBA32, whole.data());
    ASSERT_TRUE(Device().ReadPixelsIntoImage(image, 0, 0, 4, 4, 0, 0));
    EXPECT_EQ(whole[15 * 4 + 1], 128);
    // Unsupported formats answer false.
    std::vector<uint8_t> other(64);
    PixelImage half(4, 4, 16, TextureFormat(2), other.data());
    EXPECT_FALSE(Device().ReadPixelsIntoImage(half, 0, 0, 4, 4, 0, 0));
}

namespace
{
// A tinted program in each device's language; on OpenGL ES 3.0 the matrix sits in a uniform block.
const char* const kTintProgramGLES =
    "!!GLES\n#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nuniform lowp vec4 tint;\nvoid main() { gl_FragColor = tint; }\n#endif\n";
const char* const kTintProgramGLES3 =
    "!!GLES3\n#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n"
    "layout(std140) uniform PerDraw { highp mat4 glstate_matrix_mvp; };\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nuniform lowp vec4 tint;\nlayout(location = 0) out mediump vec4 color;\n"
    "void main() { color = tint; }\n#endif\n";

// Every value of the program's table set to the colour, packed as a pass packs them.
std::vector<float> PackedTint(const ProgramParameters& parameters, float r, float g, float b)
{
    std::vector<float> packed;
    for (size_t i = 0; i < parameters.GetValueParams().size(); ++i)
        packed.insert(packed.end(), {r, g, b, 1.0f});
    return packed;
}

// The program's values as a pass hands them to the device.
PassProgramsDescription TintPass(GpuProgram* program, ProgramParameters* parameters, const std::vector<float>& values)
{
    PassProgramsDescription pass;
    pass.programs[1] = program;
    pass.parameters[1] = parameters;
    pass.values[1] = reinterpret_cast<const uint8_t*>(values.data());
    pass.valueSizes[1] = values.size() * sizeof(float);
    return pass;
}
} // namespace

// Two passes sharing a program and its values (alternating, each sending its own copy) leave the programs part
// as it was; other values move it and are what the next draw uses. Values handed under a pass's stamp: two passes
// in turn draw each its own values at every switch, the same stamp again leaves the programs part, and values
// packed anew under a new stamp are the ones drawn even where the device keeps the older stamp's values.
TEST_P(GLESDeviceTest, TheSameProgramAndValuesAgainLeaveTheProgramsPartAndOtherValuesDraw)
{
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(IsES3() ? kTintProgramGLES3 : kTintProgramGLES,
                                                                Device().GetRenderer(), record));
    ASSERT_TRUE(program && program->IsUsable());
    const std::vector<float> blue = PackedTint(*record.parameters, 0, 0, 1), blueCopy = blue;
    const std::vector<float> red = PackedTint(*record.parameters, 1, 0, 0);
    const std::vector<float> green = PackedTint(*record.parameters, 0, 1, 0);
    auto send = [&](const std::vector<float>& values, uint64_t stamp = 0) {
        PassProgramsDescription pass = TintPass(program.get(), record.parameters.get(), values);
        pass.valuesStamp = stamp;
        Device().SetPassPrograms(&pass);
        return Device().GetStateStamp();
    };
    auto drawn = [&] {
        ClearTo(0, 0, 0, 1);
        FullQuad();
        return Pixel(16, 16);
    };
    const uint64_t sent = send(blue);
    send(blueCopy);
    EXPECT_TRUE(Device().IsStatePartUnchangedSince(GfxDevice::kStatePartPrograms, sent));
    EXPECT_EQ(drawn(), 0x0000FFFFu);
    const uint64_t before = send(blue);
    send(red);
    EXPECT_FALSE(Device().IsStatePartUnchangedSince(GfxDevice::kStatePartPrograms, before));
    EXPECT_EQ(drawn(), 0xFF0000FFu);
    send(blue);
    EXPECT_EQ(drawn(), 0x0000FFFFu);

    send(blue, 1);
    send(red, 2);
    for (int round = 0; round < 3; ++round)
    {
        const uint64_t switched = Device().GetStateStamp();
        send(blue, 1);
        EXPECT_FALSE(Device().IsStatePartUnchangedSince(GfxDevice::kStatePartPrograms, switched)) << round;
        EXPECT_EQ(drawn(), 0x0000FFFFu) << round;
        send(red, 2);
        EXPECT_EQ(drawn(), 0xFF0000FFu) << round;
    }
    const uint64_t held = send(red, 2);
    send(red, 2);
    EXPECT_TRUE(Device().IsStatePartUnchangedSince(GfxDevice::kStatePartPrograms, held));
    // Blue's pass packs green under a new stamp while blue's values are still kept.
    send(blue, 1);
    send(red, 2);
    send(green, 3);
    EXPECT_EQ(drawn(), 0x00FF00FFu);
    send(red, 2);
    EXPECT_EQ(drawn(), 0xFF0000FFu);
    send(green, 3);
    EXPECT_EQ(drawn(), 0x00FF00FFu);
    // Unstamped values after stamped ones are compared and copied as before.
    send(blue);
    EXPECT_EQ(drawn(), 0x0000FFFFu);
    send(green, 3);
    EXPECT_EQ(drawn(), 0x00FF00FFu);
    Device().SetPassPrograms(nullptr);
}

TEST_P(GLESDeviceTest, UserProgramGetsItsValuesAndTheObjectMatrices)
{
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(CreateProgramFromSource(IsES3() ? kTintProgramGLES3 : kTintProgramGLES,
                                                                Device().GetRenderer(), record));
    ASSERT_TRUE(program && program->IsUsable());
    const std::vector<float> packed = PackedTint(*record.parameters, 0, 0, 1);
    ASSERT_GE(packed.size() * sizeof(float), size_t(record.parameters->GetValuesSize()));
    const PassProgramsDescription pass = TintPass(program.get(), record.parameters.get(), packed);
    Device().SetPassPrograms(&pass);
    EXPECT_TRUE(Device().IsProgramBound(1));

    // Half-size world matrix: the quad covers the middle only.
    const float half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Device().SetWorldMatrix(half);
    ClearTo(0, 0, 0, 1);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu);
    EXPECT_EQ(Pixel(2, 2), 0x000000FFu);

    // A renderer's block tints its own draw alone; copying the next one's block allocates nothing.
    RendererPropertyBlock block;
    const float green[4] = {0, 1, 0, 1};
    block.AddVector(shadertests::Id("tint"), green);
    auto drawWithBlock = [&] {
        Device().SetPerRendererProperties(block.GetView());
        ClearTo(0, 0, 0, 1);
        FullQuad();
        return Pixel(16, 16);
    };
    EXPECT_EQ(drawWithBlock(), 0x00FF00FFu);
    ClearTo(0, 0, 0, 1);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu);
    const uint64_t withoutBlock = GetThreadAllocationRequestCount();
    FullQuad();
    const uint64_t plainDraw = GetThreadAllocationRequestCount() - withoutBlock;
    const uint64_t before = GetThreadAllocationRequestCount();
    Device().SetPerRendererProperties(block.GetView());
    FullQuad();
    EXPECT_EQ(GetThreadAllocationRequestCount() - before, plainDraw);
    EXPECT_EQ(drawWithBlock(), 0x00FF00FFu);

    // Texture stages select the fixed-function path again.
    Device().ApplyTextureStages(nullptr, 0);
    EXPECT_FALSE(Device().IsProgramBound(1));
    Device().ImmSetColor(1, 0, 0, 1);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);
    EXPECT_EQ(Pixel(2, 2), 0x000000FFu);
}
