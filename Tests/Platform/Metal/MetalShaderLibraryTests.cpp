// Shader libraries of the Metal layer and the draws the GPU thread runs from them on Mesa: the text's
// subset translated and compiled, functions found by name, constants read at Metal's offsets (half ones too),
// Metal's top-left viewport rows and its winding, and draws that read only the bytes they use.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Platform/Metal/MetalShaderTranslate.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
std::string Fixture(const char* name)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/Platform/Metal/Fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

uint16_t Half(float value)
{
    // Exact for the values used here (0, 0.5, 1, 2).
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    if (value == 0.0f)
        return 0;
    return uint16_t((bits >> 16 & 0x8000) | (((bits >> 23 & 0xFF) - 112) << 10) | (bits >> 13 & 0x3FF));
}

// Comments in a body are no code: words of the language they hold are not refused and do not reach the GLSL.
TEST(MetalShaderTranslate, CommentsInsideABodyAreDropped)
{
    std::string text = Fixture("TintedPositions.metal");
    text.insert(text.find("    return _mtl_o;"), "    // the constant tint, not a texture2d\n    /* device\n thread */ _mtl_o.xlv_COLOR0 *= 1.0h;\n");
    std::vector<metal::TranslatedFunction> functions;
    metal::Error error;
    ASSERT_TRUE(metal::TranslateMetalShader(text, functions, &error)) << error.localizedFailureReason;
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(functions[0].glsl.find("texture2d"), std::string::npos);
    EXPECT_EQ(functions[0].glsl.find("thread"), std::string::npos);
    EXPECT_NE(functions[0].glsl.find("xlv_COLOR0 *= 1.0;"), std::string::npos) << functions[0].glsl;
}

TEST(MetalShaderTranslate, ConstantsAreLaidOutAtMetalsOffsets)
{
    std::vector<metal::TranslatedFunction> functions;
    metal::Error error;
    ASSERT_TRUE(metal::TranslateMetalShader(Fixture("TintedPositions.metal"), functions, &error))
        << error.localizedFailureReason;
    ASSERT_EQ(functions.size(), 1u);
    ASSERT_EQ(functions[0].uniforms.size(), 2u);
    EXPECT_EQ(functions[0].uniforms[1].offset, 64u);
    EXPECT_EQ(functions[0].uniformBytes, 80u);
    ASSERT_TRUE(metal::TranslateMetalShader(Fixture("ScaledColour.metal"), functions, &error))
        << error.localizedFailureReason;
    ASSERT_EQ(functions[0].uniforms.size(), 2u);
    EXPECT_EQ(functions[0].stage, metal::TranslatedFunction::kFragment);
    EXPECT_EQ(functions[0].uniforms[1].offset, 16u); // a float3 aligns to 16 after a half
    EXPECT_EQ(functions[0].uniformBytes, 32u);
}

class MetalShaderLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device.SetGpuHold(false);
        m_Target = m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatRGBA8Unorm, 8, 4, false));
        metal::Error error;
        m_VertexLibrary = m_Device.NewLibraryWithSource(Fixture("TintedPositions.metal"), &error);
        ASSERT_NE(m_VertexLibrary, nullptr) << error.localizedFailureReason;
        m_FragmentLibrary = m_Device.NewLibraryWithSource(Fixture("ScaledColour.metal"), &error);
        ASSERT_NE(m_FragmentLibrary, nullptr) << error.localizedFailureReason;
        metal::RenderPipelineDescriptor descriptor;
        descriptor.vertexFunction = m_VertexLibrary->NewFunctionWithName("xlatMtlMain");
        descriptor.fragmentFunction = m_FragmentLibrary->NewFunctionWithName("xlatMtlMain");
        descriptor.vertexDescriptor.attributes[0] = metal::VertexAttributeDescriptor{metal::kVertexFormatFloat2, 8, 1};
        descriptor.vertexDescriptor.layouts[1].stride = 16;
        descriptor.colorAttachments[0] = metal::RenderPipelineColorAttachmentDescriptor();
        descriptor.colorAttachments[0]->pixelFormat = metal::kPixelFormatRGBA8Unorm;
        m_Pipeline = m_Device.NewRenderPipelineState(descriptor, nullptr);
        ASSERT_NE(m_Pipeline, nullptr);

        // The vertex constants: the identity and a tint of (1, 0.5, 0, 1); the fragment's scale 2 at offset 0.
        m_Constants = m_Device.NewBuffer(256, 0);
        float* vertexConstants = reinterpret_cast<float*>(m_Constants->GetContents());
        for (int i = 0; i < 16; ++i)
            vertexConstants[i] = i % 5 == 0 ? 1.0f : 0.0f;
        const float tint[4] = {1.0f, 0.5f, 0.0f, 1.0f};
        std::memcpy(vertexConstants + 16, tint, sizeof(tint));
        const uint16_t scale = Half(2.0f);
        std::memcpy(m_Constants->GetContents() + 128, &scale, 2);
        // Positions of the top half of the target, at byte 8 of 16-byte vertices; ones around them, unread.
        const float vertices[] = {9, 9, -1, 1, 9, 9, 1, 1, 9, 9, -1, 0, 9, 9, 1, 0};
        m_Vertices = m_Device.NewBufferWithBytes(vertices, sizeof(vertices), 0);
        const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        m_Indices = m_Device.NewBufferWithBytes(indices, sizeof(indices), 0);
    }

    // One pass cleared to black with the top-half quad drawn as given.
    std::vector<uint8_t> DrawTopHalf(uint32_t cullMode, uint32_t winding, size_t indexOffset = 0, uint32_t indexCount = 6)
    {
        return DrawTopHalfWith(m_Pipeline, cullMode, winding, indexOffset, indexCount);
    }
    std::vector<uint8_t> DrawTopHalfWith(const std::shared_ptr<metal::RenderPipelineState>& pipeline, uint32_t cullMode,
                                         uint32_t winding, size_t indexOffset = 0, uint32_t indexCount = 6,
                                         const double clear[4] = nullptr)
    {
        std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
        metal::RenderPassDescriptor pass;
        pass.colorAttachments[0] = metal::RenderPassColorAttachmentDescriptor();
        pass.colorAttachments[0]->texture = m_Target;
        pass.colorAttachments[0]->loadAction = metal::kLoadActionClear;
        pass.colorAttachments[0]->storeAction = metal::kStoreActionStore;
        for (int c = 0; clear != nullptr && c < 4; ++c)
            pass.colorAttachments[0]->clearColor[c] = clear[c];
        std::shared_ptr<metal::RenderCommandEncoder> encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
        encoder->SetRenderPipelineState(pipeline);
        encoder->SetVertexBuffer(m_Constants, 0, 0);
        encoder->SetFragmentBuffer(m_Constants, 128, 0);
        encoder->SetVertexBuffer(m_Vertices, 0, 1);
        encoder->SetCullMode(cullMode);
        encoder->SetFrontFacingWinding(winding);
        encoder->DrawIndexedPrimitives(3, indexCount, 0, m_Indices, indexOffset);
        encoder->EndEncoding();
        buffer->Commit();
        std::vector<uint8_t> rgba(8 * 4 * 4, 0);
        if (!m_Target->GetBytes(rgba.data(), 8 * 4, metal::Region{0, 0, 8, 4}, 0))
            ADD_FAILURE() << "no read-back";
        return rgba;
    }
    // The top-half quad's texture coordinates into a fragment function of the fixtures.
    std::shared_ptr<metal::RenderPipelineState> SamplingPipeline(const char* fragmentFixture)
    {
        metal::Error error;
        std::shared_ptr<metal::Library> vertex = m_Device.NewLibraryWithSource(Fixture("TexturedHalf.metal"), &error);
        std::shared_ptr<metal::Library> fragment = m_Device.NewLibraryWithSource(Fixture(fragmentFixture), &error);
        if (vertex == nullptr || fragment == nullptr)
        {
            ADD_FAILURE() << fragmentFixture << ": " << error.localizedFailureReason;
            return nullptr;
        }
        metal::RenderPipelineDescriptor descriptor;
        descriptor.vertexFunction = vertex->NewFunctionWithName("xlatMtlMain");
        descriptor.fragmentFunction = fragment->NewFunctionWithName("xlatMtlMain");
        descriptor.vertexDescriptor.attributes[0] = metal::VertexAttributeDescriptor{metal::kVertexFormatFloat2, 8, 1};
        descriptor.vertexDescriptor.layouts[1].stride = 16;
        descriptor.colorAttachments[0] = metal::RenderPipelineColorAttachmentDescriptor();
        descriptor.colorAttachments[0]->pixelFormat = metal::kPixelFormatRGBA8Unorm;
        return m_Device.NewRenderPipelineState(descriptor, nullptr);
    }
    // One pass cleared to black with the top-half quad sampling the texture (when given) at index 0, through the
    // sampler when given; the target's pixels.
    std::vector<uint8_t> DrawSampling(const std::shared_ptr<metal::RenderPipelineState>& pipeline,
                                      const std::shared_ptr<metal::Texture>& texture,
                                      const std::shared_ptr<metal::SamplerState>& sampler = nullptr)
    {
        std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
        metal::RenderPassDescriptor pass;
        pass.colorAttachments[0] = metal::RenderPassColorAttachmentDescriptor();
        pass.colorAttachments[0]->texture = m_Target;
        pass.colorAttachments[0]->loadAction = metal::kLoadActionClear;
        pass.colorAttachments[0]->storeAction = metal::kStoreActionStore;
        std::shared_ptr<metal::RenderCommandEncoder> encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
        encoder->SetRenderPipelineState(pipeline);
        encoder->SetVertexBuffer(m_Vertices, 0, 1);
        if (texture)
            encoder->SetFragmentTexture(texture, 0);
        if (sampler)
            encoder->SetFragmentSamplerState(sampler, 0);
        encoder->DrawIndexedPrimitives(3, 6, 0, m_Indices, 0);
        encoder->EndEncoding();
        buffer->Commit();
        std::vector<uint8_t> rgba(8 * 4 * 4, 0);
        if (!m_Target->GetBytes(rgba.data(), 8 * 4, metal::Region{0, 0, 8, 4}, 0))
            ADD_FAILURE() << "no read-back";
        return rgba;
    }
    static std::vector<uint8_t> Row(const std::vector<uint8_t>& rgba, int row)
    {
        return std::vector<uint8_t>(rgba.begin() + row * 32, rgba.begin() + row * 32 + 4);
    }
    bool Rendering() { return m_Device.GetGpu()->IsRendering(); }

    metal::Device m_Device;
    std::shared_ptr<metal::CommandQueue> m_Queue = m_Device.NewCommandQueue();
    std::shared_ptr<metal::Texture> m_Target;
    std::shared_ptr<metal::Library> m_VertexLibrary, m_FragmentLibrary;
    std::shared_ptr<metal::RenderPipelineState> m_Pipeline;
    std::shared_ptr<metal::Buffer> m_Constants, m_Vertices, m_Indices;
};

TEST_F(MetalShaderLibraryTest, TextOutsideTheSubsetOrRefusedByTheCompilerIsAnErrorAndMissingNamesAreNil)
{
    EXPECT_EQ(m_VertexLibrary->NewFunctionWithName("main"), nullptr);
    EXPECT_EQ(m_VertexLibrary->GetFunctionNames(), std::vector<std::string>{"xlatMtlMain"});
    struct Case
    {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::string vertex = Fixture("TintedPositions.metal");
    std::string unknownCall = vertex;
    unknownCall.replace(unknownCall.find("saturate"), 8, "frobnicate");
    std::string texture = Fixture("ScaledColour.metal");
    texture.replace(texture.find("half _Scale;"), 12, "texture2d<half> _MainTex;");
    // Each texture type is read only by its own call, word for word.
    std::string compared2D = Fixture("SampledColour.metal");
    compared2D.replace(compared2D.find(".sample("), 8, ".sample_compare(");
    std::string sampledDepth = Fixture("ComparedDepth.metal");
    sampledDepth.replace(sampledDepth.find(".sample_compare"), 15, ".sample");
    std::string halfDepth = Fixture("ComparedDepth.metal");
    halfDepth.replace(halfDepth.find("depth2d<float>"), 14, "depth2d<half>");
    // The text's own samplers take Metal's argument words of the subset only, one sampler per texture.
    const std::string constantCompared = Fixture("ConstantComparedDepth.metal");
    std::string mirrored = constantCompared;
    mirrored.replace(mirrored.find("address::clamp_to_edge"), 22, "address::mirrored_repeat");
    std::string twoSamplers = constantCompared;
    twoSamplers.replace(twoSamplers.find("  _mtl_o._glesFragData_0"), 0,
                        "  lit += _ShadowMap.sample_compare(_mtlsmp__ShadowMap, float2 (0.5, 0.5), 0.5);\n");
    std::string sameName = constantCompared;
    sameName.replace(sameName.find("struct xlatMtlShaderInput"), 0,
                     "constexpr sampler _mtl_shadow_compare (filter::linear);\n");
    const Case cases[] = {
        {"a constexpr sampler argument outside the subset", mirrored, "'address::mirrored_repeat' is outside"},
        {"a texture read through a constexpr sampler and a parameter", twoSamplers, "through two samplers"},
        {"two constexpr samplers of one name", sameName, "a name of its own"},
        {"a constexpr value that is no sampler", "constexpr float k = 1.0;", "only constexpr samplers"},
        {"a texture", texture, "outside the supported subset"},
        {"a 2D texture compared", compared2D, "only read with sample()"},
        {"a depth texture sampled", sampledDepth, "only read with sample_compare()"},
        {"a depth texture of halves", halfDepth, "depth2d of float"},
        {"a kernel", "kernel void run() {}", "outside the supported subset"},
        {"no function", "struct A { float4 a; };", "no vertex or fragment function"},
        {"an unknown call", unknownCall, "function xlatMtlMain"},
    };
    for (const Case& c : cases)
    {
        metal::Error error;
        EXPECT_EQ(m_Device.NewLibraryWithSource(c.text, &error), nullptr) << c.name;
        EXPECT_EQ(error.localizedDescription, "Compilation failed") << c.name;
        if (std::string(c.name) == "an unknown call" && !Rendering())
            continue; // only the GPU's compiler knows the function is missing
        EXPECT_NE(error.localizedFailureReason.find(c.reason), std::string::npos) << c.name << ": " << error.localizedFailureReason;
    }
}

TEST_F(MetalShaderLibraryTest, AQuadOnTheTopRowsShowsTheConstantsAndFollowsTheWinding)
{
    const std::vector<uint8_t> clockwiseFront = DrawTopHalf(2, 0); // cull back faces, clockwise is front
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    // Tint (1, 0.5, 0) times the half scale 2, saturated: (1, 1, 0). NDC +y is row 0.
    EXPECT_EQ(Row(clockwiseFront, 0), (std::vector<uint8_t>{255, 255, 0, 255}));
    EXPECT_EQ(Row(clockwiseFront, 1), (std::vector<uint8_t>{255, 255, 0, 255}));
    EXPECT_EQ(Row(clockwiseFront, 2), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(Row(clockwiseFront, 3), (std::vector<uint8_t>{0, 0, 0, 255}));
    // The same triangles are back faces when counter-clockwise is front.
    const std::vector<uint8_t> culled = DrawTopHalf(2, 1);
    EXPECT_EQ(Row(culled, 0), (std::vector<uint8_t>{0, 0, 0, 255}));
    // Indices past the index buffer: the draw is skipped, the pass still clears.
    const std::vector<uint8_t> skipped = DrawTopHalf(0, 0, 8, 6);
    EXPECT_EQ(Row(skipped, 0), (std::vector<uint8_t>{0, 0, 0, 255}));
}
// Blending on: a colour at half alpha over the clear gives their mean; with red written alone the clear's
// other channels stay.
TEST_F(MetalShaderLibraryTest, BlendingAndTheWriteMaskShowInThePixels)
{
    metal::Error error;
    const std::shared_ptr<metal::Library> halfAlpha = m_Device.NewLibraryWithSource(Fixture("HalfAlphaColour.metal"), &error);
    ASSERT_NE(halfAlpha, nullptr) << error.localizedFailureReason;
    metal::RenderPipelineDescriptor descriptor = m_Pipeline->GetDescriptor();
    descriptor.fragmentFunction = halfAlpha->NewFunctionWithName("xlatMtlMain");
    metal::RenderPipelineColorAttachmentDescriptor& color = *descriptor.colorAttachments[0];
    color.blendingEnabled = true;
    color.sourceRGBBlendFactor = color.sourceAlphaBlendFactor = 4;           // source alpha
    color.destinationRGBBlendFactor = color.destinationAlphaBlendFactor = 5; // one minus source alpha
    const std::shared_ptr<metal::RenderPipelineState> blended = m_Device.NewRenderPipelineState(descriptor, nullptr);
    color.blendingEnabled = false;
    color.writeMask = 8; // red only
    const std::shared_ptr<metal::RenderPipelineState> redOnly = m_Device.NewRenderPipelineState(descriptor, nullptr);
    ASSERT_NE(blended, nullptr);
    ASSERT_NE(redOnly, nullptr);
    // The tint (1, 0.5, 0) over a blue clear.
    const double blue[4] = {0.0, 0.0, 1.0, 1.0};
    const std::vector<uint8_t> mixed = DrawTopHalfWith(blended, 0, 0, 0, 6, blue);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    const std::vector<uint8_t> pixel = Row(mixed, 0);
    EXPECT_NEAR(pixel[0], 128, 1);
    EXPECT_NEAR(pixel[1], 64, 1);
    EXPECT_NEAR(pixel[2], 128, 1);
    EXPECT_EQ(Row(mixed, 3), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Row(DrawTopHalfWith(redOnly, 0, 0, 0, 6, blue), 0), (std::vector<uint8_t>{255, 0, 255, 255}));
}
// A depth attachment is cleared and tested: of two draws over the same rows, the one behind (drawn second,
// depth Less) is hidden; without a test it covers the first.
TEST_F(MetalShaderLibraryTest, TheDepthAttachmentHidesWhatIsBehind)
{
    const std::shared_ptr<metal::Texture> depth =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, 8, 4, false));
    metal::RenderPipelineDescriptor descriptor = m_Pipeline->GetDescriptor();
    descriptor.depthAttachmentPixelFormat = metal::kPixelFormatDepth32Float;
    const std::shared_ptr<metal::RenderPipelineState> pipeline = m_Device.NewRenderPipelineState(descriptor, nullptr);
    // Two constant sets: near (depth 0.2) red-yellow, far (depth 0.6) green.
    std::shared_ptr<metal::Buffer> constants = m_Device.NewBuffer(512, 0);
    for (int set = 0; set < 2; ++set)
    {
        float* m = reinterpret_cast<float*>(constants->GetContents() + set * 256);
        for (int i = 0; i < 16; ++i)
            m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        m[14] = set == 0 ? 0.2f : 0.6f;
        const float tint[4] = {set == 0 ? 1.0f : 0.0f, set == 0 ? 0.5f : 1.0f, 0.0f, 1.0f};
        std::memcpy(m + 16, tint, sizeof(tint));
        const uint16_t scale = Half(1.0f);
        std::memcpy(constants->GetContents() + set * 256 + 128, &scale, 2);
    }
    for (const bool tested : {true, false})
    {
        metal::DepthStencilDescriptor test;
        test.depthCompareFunction = tested ? metal::kCompareLess : metal::kCompareAlways;
        test.depthWriteEnabled = true;
        std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
        metal::RenderPassDescriptor pass;
        pass.colorAttachments[0] = metal::RenderPassColorAttachmentDescriptor();
        pass.colorAttachments[0]->texture = m_Target;
        pass.colorAttachments[0]->loadAction = metal::kLoadActionClear;
        pass.colorAttachments[0]->storeAction = metal::kStoreActionStore;
        pass.depthAttachment = metal::RenderPassDepthAttachmentDescriptor();
        pass.depthAttachment->texture = depth;
        pass.depthAttachment->loadAction = metal::kLoadActionClear;
        pass.depthAttachment->clearDepth = 1.0;
        std::shared_ptr<metal::RenderCommandEncoder> encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
        encoder->SetRenderPipelineState(pipeline);
        encoder->SetDepthStencilState(m_Device.NewDepthStencilState(test));
        encoder->SetVertexBuffer(m_Vertices, 0, 1);
        for (int set = 0; set < 2; ++set)
        {
            encoder->SetVertexBuffer(constants, size_t(set) * 256, 0);
            encoder->SetFragmentBuffer(constants, size_t(set) * 256 + 128, 0);
            encoder->DrawIndexedPrimitives(3, 6, 0, m_Indices, 0);
        }
        encoder->EndEncoding();
        buffer->Commit();
        std::vector<uint8_t> rgba(8 * 4 * 4, 0);
        ASSERT_TRUE(m_Target->GetBytes(rgba.data(), 8 * 4, metal::Region{0, 0, 8, 4}, 0));
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        EXPECT_EQ(Row(rgba, 0), tested ? (std::vector<uint8_t>{255, 128, 0, 255}) : (std::vector<uint8_t>{0, 255, 0, 255}))
            << (tested ? "tested" : "always");
    }
}
// The stencil: the top half's draw writes 1 where it covers, and a whole-target draw that passes only where
// the stencil is still 0 fills the rest. A face without a stencil descriptor keeps the stencil as it is.
TEST_F(MetalShaderLibraryTest, TheStencilAttachmentMasksTheSecondDraw)
{
    const std::shared_ptr<metal::Texture> depth =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, 8, 4, false));
    const std::shared_ptr<metal::Texture> stencil =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatStencil8, 8, 4, false));
    metal::RenderPipelineDescriptor descriptor = m_Pipeline->GetDescriptor();
    descriptor.depthAttachmentPixelFormat = metal::kPixelFormatDepth32Float;
    descriptor.stencilAttachmentPixelFormat = metal::kPixelFormatStencil8;
    const std::shared_ptr<metal::RenderPipelineState> pipeline = m_Device.NewRenderPipelineState(descriptor, nullptr);
    std::shared_ptr<metal::Buffer> constants = m_Device.NewBuffer(512, 0);
    for (int set = 0; set < 2; ++set)
    {
        float* m = reinterpret_cast<float*>(constants->GetContents() + set * 256);
        for (int i = 0; i < 16; ++i)
            m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        // The second set stretches the top-half quad over the whole target: y' = 2y - 1.
        if (set == 1)
        {
            m[5] = 2.0f;
            m[13] = -1.0f;
        }
        const float tint[4] = {set == 0 ? 1.0f : 0.0f, set == 0 ? 0.5f : 1.0f, 0.0f, 1.0f};
        std::memcpy(m + 16, tint, sizeof(tint));
        const uint16_t scale = Half(1.0f);
        std::memcpy(constants->GetContents() + set * 256 + 128, &scale, 2);
    }
    metal::StencilDescriptor write;
    write.stencilCompareFunction = metal::kCompareAlways;
    write.depthStencilPassOperation = 2; // replace
    metal::StencilDescriptor equal;
    equal.stencilCompareFunction = metal::kCompareEqual;
    metal::DepthStencilDescriptor writing, testing;
    writing.frontFaceStencil = writing.backFaceStencil = write;
    testing.frontFaceStencil = testing.backFaceStencil = equal;

    std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
    metal::RenderPassDescriptor pass;
    pass.colorAttachments[0] = metal::RenderPassColorAttachmentDescriptor();
    pass.colorAttachments[0]->texture = m_Target;
    pass.colorAttachments[0]->loadAction = metal::kLoadActionClear;
    pass.colorAttachments[0]->storeAction = metal::kStoreActionStore;
    pass.depthAttachment = metal::RenderPassDepthAttachmentDescriptor();
    pass.depthAttachment->texture = depth;
    pass.depthAttachment->loadAction = metal::kLoadActionClear;
    pass.stencilAttachment = metal::RenderPassStencilAttachmentDescriptor();
    pass.stencilAttachment->texture = stencil;
    pass.stencilAttachment->loadAction = metal::kLoadActionClear;
    pass.stencilAttachment->clearStencil = 0;
    std::shared_ptr<metal::RenderCommandEncoder> encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetRenderPipelineState(pipeline);
    encoder->SetVertexBuffer(m_Vertices, 0, 1);
    for (int set = 0; set < 2; ++set)
    {
        encoder->SetDepthStencilState(m_Device.NewDepthStencilState(set == 0 ? writing : testing));
        encoder->SetStencilReferenceValue(set == 0 ? 1u : 0u);
        encoder->SetVertexBuffer(constants, size_t(set) * 256, 0);
        encoder->SetFragmentBuffer(constants, size_t(set) * 256 + 128, 0);
        encoder->DrawIndexedPrimitives(3, 6, 0, m_Indices, 0);
    }
    encoder->EndEncoding();
    buffer->Commit();
    std::vector<uint8_t> rgba(8 * 4 * 4, 0);
    ASSERT_TRUE(m_Target->GetBytes(rgba.data(), 8 * 4, metal::Region{0, 0, 8, 4}, 0));
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(Row(rgba, 0), (std::vector<uint8_t>{255, 128, 0, 255}));
    EXPECT_EQ(Row(rgba, 1), (std::vector<uint8_t>{255, 128, 0, 255}));
    EXPECT_EQ(Row(rgba, 2), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(Row(rgba, 3), (std::vector<uint8_t>{0, 255, 0, 255}));
}
} // namespace

namespace
{
// A texture written through ReplaceRegion, sampled by a fragment function over the top half: nearest and
// linear samplers, an alpha texture, and a draw with no texture bound, which is skipped.
TEST_F(MetalShaderLibraryTest, ATextureWrittenByReplaceRegionIsSampledThroughItsSampler)
{
    std::shared_ptr<metal::RenderPipelineState> pipeline = SamplingPipeline("SampledColour.metal");
    ASSERT_NE(pipeline, nullptr);

    // Red on the left, blue on the right, in the texture's BGRA order.
    std::shared_ptr<metal::Texture> texture =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 2, 1, false));
    const uint8_t bgra[8] = {0, 0, 255, 255, 255, 0, 0, 255};
    EXPECT_FALSE(texture->ReplaceRegion(metal::Region{1, 0, 2, 1}, 0, bgra, 8)); // past the level
    EXPECT_FALSE(texture->ReplaceRegion(metal::Region{0, 0, 2, 1}, 0, bgra, 4)); // short rows
    ASSERT_TRUE(texture->ReplaceRegion(metal::Region{0, 0, 2, 1}, 0, bgra, 8));
    std::shared_ptr<metal::Texture> alpha =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatA8Unorm, 1, 1, false));
    const uint8_t half = 128;
    ASSERT_TRUE(alpha->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, &half, 1));

    metal::SamplerDescriptor linear;
    linear.minFilter = linear.magFilter = metal::kSamplerFilterLinear;
    struct Case
    {
        const char* name;
        std::shared_ptr<metal::Texture> texture;
        std::shared_ptr<metal::SamplerState> sampler;
        std::vector<uint8_t> left, middle, right;
    };
    const std::vector<uint8_t> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, clear = {0, 0, 0, 255};
    const Case cases[] = {
        {"nearest", texture, nullptr, red, red, blue},
        {"linear", texture, m_Device.NewSamplerState(linear), red, {159, 0, 96, 255}, blue},
        {"alpha", alpha, nullptr, {0, 0, 0, 128}, {0, 0, 0, 128}, {0, 0, 0, 128}},
        {"nothing bound", nullptr, nullptr, clear, clear, clear},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> rgba = DrawSampling(pipeline, c.texture, c.sampler);
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        auto at = [&](int x) { return std::vector<uint8_t>(rgba.begin() + x * 4, rgba.begin() + x * 4 + 4); };
        EXPECT_EQ(at(0), c.left);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(at(3)[size_t(i)], c.middle[size_t(i)], 2) << i;
        EXPECT_EQ(at(7), c.right);
    }
}

// A cube texture's faces written one by one through ReplaceRegion are sampled by direction; a 2D texture at the
// cube's index is no cube and its draw is skipped.
TEST_F(MetalShaderLibraryTest, ACubeTextureIsSampledByDirectionFromTheFaceWrittenForIt)
{
    std::shared_ptr<metal::RenderPipelineState> pipeline = SamplingPipeline("SampledCubeFaces.metal");
    ASSERT_NE(pipeline, nullptr);

    metal::TextureDescriptor cubeDescriptor;
    cubeDescriptor.textureType = metal::kTextureTypeCube;
    cubeDescriptor.pixelFormat = metal::kPixelFormatRGBA8Unorm;
    std::shared_ptr<metal::Texture> cube = m_Device.NewTexture(cubeDescriptor);
    ASSERT_NE(cube, nullptr);
    // Face 0 (+x) red, face 1 (-x) blue, the others green.
    for (uint32_t face = 0; face < 6; ++face)
    {
        const uint8_t rgba[4] = {uint8_t(face == 0 ? 255 : 0), uint8_t(face > 1 ? 255 : 0), uint8_t(face == 1 ? 255 : 0), 255};
        ASSERT_TRUE(cube->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, face, rgba, 4)) << face;
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    EXPECT_FALSE(cube->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, 6, white, 4)); // no seventh face
    EXPECT_FALSE(cube->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, white, 4));    // a cube takes a face
    std::shared_ptr<metal::Texture> flat =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatRGBA8Unorm, 1, 1, false));
    EXPECT_FALSE(flat->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, 1, white, 4)); // a 2D texture has one face
    ASSERT_TRUE(flat->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, white, 4));

    const std::vector<uint8_t> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, clear = {0, 0, 0, 255};
    const struct
    {
        const char* name;
        std::shared_ptr<metal::Texture> texture;
        std::vector<uint8_t> left, right;
    } cases[] = {{"cube", cube, red, blue}, {"2D at the cube's index", flat, clear, clear}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> rgba = DrawSampling(pipeline, c.texture);
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        auto at = [&](int x) { return std::vector<uint8_t>(rgba.begin() + x * 4, rgba.begin() + x * 4 + 4); };
        EXPECT_EQ(at(0), c.left);
        EXPECT_EQ(at(7), c.right);
    }
}

// A 3D texture's depth slices written one by one are sampled by their third coordinate; a write outside the
// level's depth, at a face, or of a smaller level's slices past its own depth is refused.
TEST_F(MetalShaderLibraryTest, A3DTextureIsSampledFromTheSliceWrittenForEachDepth)
{
    std::shared_ptr<metal::RenderPipelineState> pipeline = SamplingPipeline("SampledVolumeSlices.metal");
    ASSERT_NE(pipeline, nullptr);

    metal::TextureDescriptor volumeDescriptor;
    volumeDescriptor.textureType = metal::kTextureType3D;
    volumeDescriptor.pixelFormat = metal::kPixelFormatBGRA8Unorm;
    volumeDescriptor.depth = 4;
    volumeDescriptor.mipmapLevelCount = 2;
    std::shared_ptr<metal::Texture> volume = m_Device.NewTexture(volumeDescriptor);
    ASSERT_NE(volume, nullptr);
    // Slices red, green, blue, white (in BGRA order).
    const uint8_t slices[4][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}};
    for (uint32_t z = 0; z < 4; ++z)
        ASSERT_TRUE(volume->ReplaceRegion(metal::Region{0, 0, 1, 1, z}, 0, 0, slices[z], 4)) << z;
    EXPECT_FALSE(volume->ReplaceRegion(metal::Region{0, 0, 1, 1, 4}, 0, 0, slices[0], 4)); // past the depth
    EXPECT_FALSE(volume->ReplaceRegion(metal::Region{0, 0, 1, 1, 0}, 0, 1, slices[0], 4)); // no faces
    EXPECT_TRUE(volume->ReplaceRegion(metal::Region{0, 0, 1, 1, 1}, 1, 0, slices[0], 4));  // level 1 is 2 deep
    EXPECT_FALSE(volume->ReplaceRegion(metal::Region{0, 0, 1, 1, 2}, 1, 0, slices[0], 4));
    EXPECT_FALSE(volume->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, slices[0], 4)); // a 2D write
    std::vector<uint8_t> none(4);
    EXPECT_FALSE(volume->GetBytes(none.data(), 4, metal::Region{0, 0, 1, 1}, 0)); // no 3D read-back

    const std::vector<uint8_t> rgba = DrawSampling(pipeline, volume);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    const std::vector<uint8_t> expected[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + x * 4, rgba.begin() + x * 4 + 4), expected[x / 2]) << "column " << x;
}

// A depth texture cleared by a pass is compared through a depth2d with its sampler's compare function: lit where
// the reference is at most the map's depth. A colour texture at its index is no depth texture and its draw is
// skipped; a depth texture read as a texture2d is not compared.
TEST_F(MetalShaderLibraryTest, ADepthTextureIsComparedThroughItsSamplersCompareFunction)
{
    std::shared_ptr<metal::RenderPipelineState> pipeline = SamplingPipeline("ComparedDepth.metal");
    ASSERT_NE(pipeline, nullptr);
    std::shared_ptr<metal::Texture> map =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, 8, 4, false));
    std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
    metal::RenderPassDescriptor pass;
    pass.colorAttachments[0] = metal::RenderPassColorAttachmentDescriptor();
    pass.colorAttachments[0]->texture = m_Target;
    pass.colorAttachments[0]->loadAction = metal::kLoadActionClear;
    pass.colorAttachments[0]->storeAction = metal::kStoreActionStore;
    pass.depthAttachment = metal::RenderPassDepthAttachmentDescriptor();
    pass.depthAttachment->texture = map;
    pass.depthAttachment->loadAction = metal::kLoadActionClear;
    pass.depthAttachment->storeAction = metal::kStoreActionStore;
    pass.depthAttachment->clearDepth = 0.5;
    buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
    buffer->Commit();

    metal::SamplerDescriptor lessEqual;
    lessEqual.compareFunction = metal::kCompareLessEqual;
    metal::SamplerDescriptor greater;
    greater.compareFunction = metal::kCompareGreater;
    std::shared_ptr<metal::Texture> colour =
        m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatRGBA8Unorm, 1, 1, false));
    const uint8_t white[4] = {255, 255, 255, 255};
    ASSERT_TRUE(colour->ReplaceRegion(metal::Region{0, 0, 1, 1}, 0, white, 4));
    const std::vector<uint8_t> lit = {255, 255, 255, 255}, shadowed = {0, 0, 0, 0}, clear = {0, 0, 0, 255};
    const struct
    {
        const char* name;
        std::shared_ptr<metal::Texture> texture;
        metal::SamplerDescriptor sampler;
        std::vector<uint8_t> left, right;
    } cases[] = {
        {"less or equal", map, lessEqual, lit, shadowed},
        {"greater", map, greater, shadowed, lit},
        {"a colour texture at the depth index", colour, lessEqual, clear, clear},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> rgba = DrawSampling(pipeline, c.texture, m_Device.NewSamplerState(c.sampler));
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        auto at = [&](int x) { return std::vector<uint8_t>(rgba.begin() + x * 4, rgba.begin() + x * 4 + 4); };
        EXPECT_EQ(at(3), c.left);
        EXPECT_EQ(at(4), c.right);
    }
    // A constexpr sampler of the text compares as it says, whatever sampler is bound.
    std::shared_ptr<metal::RenderPipelineState> constant = SamplingPipeline("ConstantComparedDepth.metal");
    ASSERT_NE(constant, nullptr);
    const std::vector<uint8_t> compared = DrawSampling(constant, map, m_Device.NewSamplerState(lessEqual));
    EXPECT_EQ(std::vector<uint8_t>(compared.begin() + 12, compared.begin() + 16), shadowed);
    EXPECT_EQ(std::vector<uint8_t>(compared.begin() + 16, compared.begin() + 20), lit);
    // The same map read as a 2D texture gives its depth, uncompared.
    std::shared_ptr<metal::RenderPipelineState> plain = SamplingPipeline("SampledColour.metal");
    ASSERT_NE(plain, nullptr);
    const std::vector<uint8_t> rgba = DrawSampling(plain, map);
    EXPECT_NEAR(rgba[0], 128, 1);
}
} // namespace
