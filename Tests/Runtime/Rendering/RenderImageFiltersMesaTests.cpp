// The copy primitive and a camera's image-filter chain on a real OpenGL ES 2.0 back buffer on Mesa: exact and
// flipped copies, pass selection, a chain of two filters over a known quad read back byte by byte, cameras that
// draw into textures, and the temporary textures all going back to the pool.
#include <string>
#include <vector>

#include "Platform/GL/GLFunctions.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"
#include "Tests/Runtime/Rendering/FullScreenTestShaders.h"

using namespace renderingtest;

namespace
{
// The copy shader, parsed again for each test's device; emptied when the test ends.
Shader* s_CopyShader = nullptr;

void ProvideCopyShader() { s_CopyShader = ProvideToolCopyShader(); }

Orvel::Material* s_FilterMaterials[2] = {};
Camera* s_RemovingCamera = nullptr;
Object* s_TintObject = nullptr;

void InvertFilter(Object&, RenderTexture* source, RenderTexture* destination)
{
    BlitWithMaterial(source, destination, s_FilterMaterials[0], -1, true);
}

void TintFilter(Object&, RenderTexture* source, RenderTexture* destination)
{
    BlitWithMaterial(source, destination, s_FilterMaterials[1], -1, true);
}

void CopyFilter(Object&, RenderTexture* source, RenderTexture* destination) { Graphics::Blit(source, destination); }

// Takes itself and the tint out of the chain while the chain runs.
void RemovingFilter(Object& object, RenderTexture* source, RenderTexture* destination)
{
    s_RemovingCamera->RemoveImageFilter(&object, &RemovingFilter);
    s_RemovingCamera->RemoveImageFilter(s_TintObject, &TintFilter);
    Graphics::Blit(source, destination);
}

class ImageFiltersMesaTest : public CameraRenderMesaTest
{
protected:
    void SetUp() override
    {
        CameraRenderMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_PreviousMapper = GetGlobalManager(kScriptMapper);
        ProvideCopyShader();
        s_FilterMaterials[0] = Keep(MaterialWithShader(FilterShader("Test/Invert", "vec4(1.0) - c").c_str()));
        s_FilterMaterials[1] =
            Keep(MaterialWithShader(FilterShader("Test/Tint", "c * vec4(1.0, 0.5, 0.25, 1.0)").c_str()));
        m_LentBefore = GetTempRenderTexturePool().GetLentCount();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), m_LentBefore) << "temporary textures not returned";
            for (RenderTexture* texture : m_Textures)
                DeleteObjectImmediately(texture);
            // Their surfaces and programs belong to this test's device.
            GetTempRenderTexturePool().DestroyAll();
            s_CopyShader->SetScriptAndReparse("");
            SetGlobalManager(kScriptMapper, m_PreviousMapper);
        }
        CameraRenderMesaTest::TearDown();
    }
    Orvel::Material* Keep(Orvel::Material* material)
    {
        m_Materials.push_back(material);
        return material;
    }
    RenderTexture* Texture(int width, int height)
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetDepthFormat(kDepthFormat24);
        m_Textures.push_back(texture);
        return texture;
    }
    // Left half red, right half blue, with a green band over the top quarter.
    void FillPattern(RenderTexture* texture)
    {
        RenderTexture::SetActive(texture);
        const int w = texture != nullptr ? texture->GetDataWidth() : kRenderWidth;
        const int h = texture != nullptr ? texture->GetDataHeight() : kRenderHeight;
        const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1}, green[4] = {0, 1, 0, 1};
        m_Device->SetScissorRect(0, 0, w / 2, h);
        m_Device->Clear(kClearColor, red, 1, 0);
        m_Device->SetScissorRect(w / 2, 0, w - w / 2, h);
        m_Device->Clear(kClearColor, blue, 1, 0);
        m_Device->SetScissorRect(0, h - h / 4, w, h / 4);
        m_Device->Clear(kClearColor, green, 1, 0);
        m_Device->DisableScissor();
    }
    // Read through a copy onto the back buffer, twice the texture's size.
    void ExpectTexturePixel(RenderTexture* texture, int x, int y, int r, int g, int b)
    {
        Graphics::Blit(texture, nullptr);
        ExpectPixel(2 * x, 2 * y, r, g, b);
    }
    Orvel::Component* Marker(Camera& camera) { return Add(*camera.GetGameObjectPtr(), Skybox::kClassID); }
    // A quad behind a chain of two filters, invert then tint, read back where the quad and the clear show.
    void ExpectInvertThenTintChain()
    {
        Camera* camera = SolidCamera(0, 0.2f, 0.4f, 0.6f, Rectf(0, 0, 1, 1));
        Quad("Quad", Vector3f(0, 0, 5), 1.0f, ColorMaterial(kOpaqueShader, 1, 0.5f, 0, 1));
        Orvel::Component* invert = Marker(*camera);
        Orvel::Component* tint = Marker(*camera);
        camera->AddImageFilter(ImageFilter{tint, &TintFilter, false, false});
        camera->AddImageFilter(ImageFilter{invert, &InvertFilter, false, false});
        GetRenderManager().RenderCameras();
        // The quad (1, 0.5, 0) inverted (0, 0.5, 1), tinted (0, 0.25, 0.25); the clear (0.2, 0.4, 0.6) gives
        // (0.8, 0.3, 0.1).
        ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 0, 64, 64);
        ExpectPixel(3, 3, 204, 77, 26);
    }

    std::vector<RenderTexture*> m_Textures;
    Object* m_PreviousMapper = nullptr;
    size_t m_LentBefore = 0;
};

// The same on the OpenGL ES 3.0 device, which renders into HDR formats.
class ImageFiltersGLES30MesaTest : public ImageFiltersMesaTest
{
protected:
    bool UsesGLES30() const override { return true; }
};
} // namespace

TEST_F(ImageFiltersMesaTest, BlitCopiesExactlyAndFlipsASourceStoredUpsideDown)
{
    RenderTexture* source = Texture(kRenderWidth, kRenderHeight);
    FillPattern(source);
    Graphics::Blit(source, nullptr);
    ExpectPixel(10, 10, 255, 0, 0);
    ExpectPixel(kRenderWidth - 10, 10, 0, 0, 255);
    ExpectPixel(10, kRenderHeight - 4, 0, 255, 0);

    source->SetTexelSize(source->GetTexelSizeX(), -source->GetTexelSizeY());
    Graphics::Blit(source, nullptr);
    ExpectPixel(10, 4, 0, 255, 0);
    ExpectPixel(10, kRenderHeight - 10, 255, 0, 0);
    ExpectPixel(kRenderWidth - 10, kRenderHeight - 10, 0, 0, 255);
}

// A texture whose pixels fill only the lower left of its device storage (a size padded up to a power of two).
class PaddedTexture : public Texture
{
public:
    PaddedTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    int GetDimension() const override { return kTexDim2D; }
    bool ReadImageInto(PixelImage&, int) override { return false; }
    int GetDataWidth() const override { return 24; }
    int GetDataHeight() const override { return 12; }
    int GetGLWidth() const override { return 32; }
    int GetGLHeight() const override { return 16; }
    bool HasMipMap() const override { return false; }
    int CountMipLevels() const override { return 1; }
    void ApplySamplerSettings() override {}
    void ReleaseDeviceTexture(bool) override {}
    void RecreateDeviceTexture() override {}
};

TEST_F(ImageFiltersMesaTest, ABlitOfPaddedStorageCopiesOnlyThePixelsInIt)
{
    // The 24 x 12 pixels red, the padding around them blue.
    std::vector<uint8_t> texels(32 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
        {
            uint8_t* texel = &texels[(size_t(y) * 32 + x) * 4];
            const bool inside = x < 24 && y < 12;
            texel[0] = inside ? 255 : 0;
            texel[2] = inside ? 0 : 255;
            texel[3] = 255;
        }
    const GLFunctions& gl = GetGL();
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    gl.glBindTexture(GL_TEXTURE_2D, name);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    PaddedTexture padded(kMemTexture, kCreateObjectDefault);
    m_Device->RegisterNativeTexture(padded.GetTextureID(), name);

    Graphics::Blit(&padded, nullptr);
    for (int x : {1, kRenderWidth / 2, kRenderWidth - 2})
        for (int y : {1, kRenderHeight / 2, kRenderHeight - 2})
            ExpectPixel(x, y, 255, 0, 0);
    gl.glDeleteTextures(1, &name);
}

TEST_F(ImageFiltersMesaTest, PassSelectionAndRefusals)
{
    // Pass 0 writes red only, pass 1 green only: every pass gives yellow.
    const char twoPasses[] = "Shader \"Test/TwoPasses\" { SubShader {\n"
                             "Pass { ZTest Always Cull Off ZWrite Off ColorMask R Color (1,1,1,1) }\n"
                             "Pass { ZTest Always Cull Off ZWrite Off ColorMask G Color (1,1,1,1) } } }";
    Orvel::Material* material = Keep(MaterialWithShader(twoPasses));
    const float black[4] = {0, 0, 0, 1};
    const struct
    {
        int pass;
        int r, g;
        const char* error;
    } cases[] = {
        {-1, 255, 255, nullptr},
        {0, 255, 0, nullptr},
        {1, 0, 255, nullptr},
        {5, 0, 0, "Invalid pass number for Graphics.Blit"},
        {-2, 0, 0, "Invalid pass number for Graphics.Blit"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pass);
        RenderTexture::SetActive(nullptr);
        m_Device->Clear(kClearColor, black, 1, 0);
        messages.clear();
        BlitWithMaterial(nullptr, nullptr, material, c.pass, true);
        ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, c.r, c.g, 0);
        EXPECT_EQ(c.error != nullptr, Logged("Invalid pass number for Graphics.Blit"));
    }

    // No material: one error, nothing drawn, the device's matrices as they were.
    messages.clear();
    const float projection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    m_Device->SetProjectionMatrix(projection);
    BlitWithMaterial(nullptr, nullptr, nullptr, -1, true);
    EXPECT_EQ(messages.size(), 1u);
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 0, 0, 0);
    const float* after = m_Device->GetProjectionMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], projection[i]);
}

TEST_F(ImageFiltersMesaTest, FiltersRunInComponentOrder)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    Orvel::Component* first = Marker(*camera);  // position 2
    Orvel::Component* second = Marker(*camera); // position 3
    ImageFilters& filters = camera->GetRenderQueues().GetImageFilters();
    filters.Add(ImageFilter{second, &TintFilter, false, false});
    filters.Add(ImageFilter{first, &InvertFilter, false, false});
    filters.Add(ImageFilter{second, &CopyFilter, false, false});
    const std::vector<ImageFilter>& order = filters.GetFilters(ImageFilters::kFinalStage);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].function, &InvertFilter);
    EXPECT_EQ(order[1].function, &TintFilter);
    EXPECT_EQ(order[2].function, &CopyFilter);
    filters.Remove(second, &TintFilter);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1].function, &CopyFilter);
}

TEST_F(ImageFiltersMesaTest, AChainOfInvertThenTintGivesTheComputedBytes) { ExpectInvertThenTintChain(); }

TEST_F(ImageFiltersGLES30MesaTest, AChainOfInvertThenTintGivesTheComputedBytes) { ExpectInvertThenTintChain(); }

// What each filter of a chain read and wrote: the colour formats and how many temporaries were lent meanwhile.
struct FilterCall
{
    int sourceFormat, destinationFormat;
    size_t lent;
};
std::vector<FilterCall> s_FilterCalls;

void RecordingCopyFilter(Object&, RenderTexture* source, RenderTexture* destination)
{
    s_FilterCalls.push_back({source != nullptr ? source->GetColorFormat() : -1,
                             destination != nullptr ? destination->GetColorFormat() : -1,
                             GetTempRenderTexturePool().GetLentCount()});
    Graphics::Blit(source, destination);
}

TEST_F(ImageFiltersGLES30MesaTest, AFilterTurningAnHDRChainToLDRGetsAnLDRTargetAndTheHDRSourceGoesBackAfterIt)
{
    const int hdrFormat = m_Device->GetDefaultHDRTargetFormat();
    const int ldrFormat = m_Device->GetDefaultTargetFormat();
    ASSERT_NE(hdrFormat, ldrFormat);
    DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.supportsRenderTextureFormat[hdrFormat])
        GTEST_FAIL() << "the device renders into no HDR format";
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    camera->SetHDR(true);
    Orvel::Component* markers[3] = {Marker(*camera), Marker(*camera), Marker(*camera)};
    camera->AddImageFilter(ImageFilter{markers[0], &RecordingCopyFilter, false, false});
    camera->AddImageFilter(ImageFilter{markers[1], &RecordingCopyFilter, true, false});
    camera->AddImageFilter(ImageFilter{markers[2], &RecordingCopyFilter, false, false});
    s_FilterCalls.clear();
    GetRenderManager().RenderCameras();
    ASSERT_EQ(s_FilterCalls.size(), 3u);
    // The first runs in HDR; the one turning to LDR reads HDR and writes the LDR texture that replaced the HDR
    // spare; the last reads LDR and writes the back buffer.
    EXPECT_EQ(s_FilterCalls[0].sourceFormat, hdrFormat);
    EXPECT_EQ(s_FilterCalls[0].destinationFormat, hdrFormat);
    EXPECT_EQ(s_FilterCalls[1].sourceFormat, hdrFormat);
    EXPECT_EQ(s_FilterCalls[1].destinationFormat, ldrFormat);
    EXPECT_EQ(s_FilterCalls[2].sourceFormat, ldrFormat);
    EXPECT_EQ(s_FilterCalls[2].destinationFormat, -1);
    // The LDR texture takes the spare's place (as many lent as before), and the HDR source goes back after the
    // filter that left HDR.
    EXPECT_GT(s_FilterCalls[0].lent, m_LentBefore);
    EXPECT_EQ(s_FilterCalls[1].lent, s_FilterCalls[0].lent);
    EXPECT_EQ(s_FilterCalls[2].lent, s_FilterCalls[0].lent - 1);
}

TEST_F(ImageFiltersMesaTest, AFilterRemovingFiltersWhileTheChainRunsEndsTheFrameCleanly)
{
    Camera* camera = SolidCamera(0, 0.2f, 0.4f, 0.6f, Rectf(0, 0, 1, 1));
    s_RemovingCamera = camera;
    camera->AddImageFilter(ImageFilter{Marker(*camera), &RemovingFilter, false, false});
    s_TintObject = Marker(*camera);
    camera->AddImageFilter(ImageFilter{s_TintObject, &TintFilter, false, false});
    GetRenderManager().RenderCameras();
    // Both ran this frame over the list as it was.
    ExpectPixel(3, 3, 51, 51, 38);
    EXPECT_TRUE(camera->GetRenderQueues().GetImageFilters().IsEmpty());
    GetRenderManager().RenderCameras();
    ExpectPixel(3, 3, 51, 102, 153);
}

TEST_F(ImageFiltersMesaTest, ACameraIntoATextureWithOnlyOpaqueFiltersGetsTheFirstTargetCopied)
{
    RenderTexture* target = Texture(64, 32);
    Camera* camera = SolidCamera(0, 0, 1, 0, Rectf(0, 0, 1, 1));
    camera->SetTargetTexture(target);
    camera->AddImageFilter(ImageFilter{Marker(*camera), &InvertFilter, false, true});
    GetRenderManager().RenderTextureCameras();
    ExpectTexturePixel(target, 32, 16, 255, 0, 255);
}

TEST_F(ImageFiltersMesaTest, ACameraKeepingItsTargetsContentsStartsFromACopyOfThem)
{
    RenderTexture* target = Texture(64, 32);
    FillPattern(target);
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    camera->SetClearFlags(kCameraClearDepth);
    camera->SetTargetTexture(target);
    camera->AddImageFilter(ImageFilter{Marker(*camera), &CopyFilter, false, false});
    GetRenderManager().RenderTextureCameras();
    ExpectTexturePixel(target, 5, 5, 255, 0, 0);
    ExpectTexturePixel(target, 60, 5, 0, 0, 255);
    ExpectTexturePixel(target, 5, 30, 0, 255, 0);
}

TEST_F(ImageFiltersMesaTest, TransparentsAfterTheOpaqueFiltersStillTestTheOpaqueDepth)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    Quad("Near", Vector3f(0, 0, 4), 1.0f, ColorMaterial(kOpaqueShader, 1, 0, 0, 1));
    Quad("Behind", Vector3f(0, 0, 6), 2.0f, ColorMaterial(kBlendedShader, 0, 1, 0, 0.5f));
    camera->AddImageFilter(ImageFilter{Marker(*camera), &CopyFilter, false, true});
    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 255, 0, 0);
    // Beside the near quad the blended one shows over the clear.
    ExpectPixel(kRenderWidth / 2 + 16, kRenderHeight / 2, 0, 128, 0);
}

TEST_F(ImageFiltersMesaTest, WithoutUsableRenderTexturesTheCameraDrawsPlainlyAndSaysSoOnce)
{
    const DeviceCapabilities saved = GetDeviceCapabilities();
    GetDeviceCapabilities().npotRenderTextures = 0;
    Camera* camera = SolidCamera(0, 0.2f, 0.4f, 0.6f, Rectf(0, 0, 1, 1));
    camera->AddImageFilter(ImageFilter{Marker(*camera), &InvertFilter, false, false});
    GetRenderManager().RenderCameras();
    GetRenderManager().RenderCameras();
    GetDeviceCapabilities() = saved;
    ExpectPixel(3, 3, 51, 102, 153);
    size_t errors = 0;
    for (const std::string& message : messages)
        errors += message.find("can't use image filters (npot-RT are not supported or RT are disabled completely)") !=
                  std::string::npos;
    EXPECT_EQ(errors, 1u);
}
