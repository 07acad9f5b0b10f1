// A legacy animation's "_Color.r" curve drives the colour of a cube's material, drawn by a camera through the
// forward loop on both OpenGL ES devices on Mesa: the renderer's own material instance takes the sampled red, the
// shared material keeps its white, and the pixels read back show the curve's value.
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

using namespace meshrenderingtest;

namespace
{
class ColorCurveMesaTest : public MeshMesaMaterialTest
{
protected:
    void SetUp() override
    {
        MeshMesaMaterialTest::SetUp();
        if (m_Device == nullptr)
            return;
        ClearingCamera(ColorRGBAf(0, 0, 0, 1));
        SetUpMaterial(ORVEL_UNLIT_COLOR_SHADER);
        m_Material->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(1, 1, 1, 1));
    }
    void TearDown() override
    {
        if (m_Clip != nullptr)
            DeleteObjectImmediately(m_Clip);
        MeshMesaMaterialTest::TearDown();
    }
    AnimationClip* m_Clip = nullptr;
};
} // namespace

TEST_P(ColorCurveMesaTest, ARedCurveTintsTheRenderersOwnMaterialInThePixels)
{
    MeshRenderer* renderer = PlaceMesh("Tinted", NewCube(1.0f), Vector3f(0, 0, 5), m_Material);
    const int white[3] = {255, 255, 255};
    GetRenderManager().RenderCameras();
    ExpectPixel(32, 32, white);

    m_Clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    std::string error;
    ASSERT_TRUE(BuildAnimationClipFromText("name Blush\nwrap 8\nfloat - 21 _Color.r\nkey 0 0.75\nkey 1 0.25\n",
                                           *m_Clip, error))
        << error;
    m_Clip->FinishLoad(0);
    auto* animation = static_cast<Animation*>(Add(*renderer->GetGameObjectPtr(), Animation::kClassID));
    ASSERT_NE(animation, nullptr);
    animation->SetClips({PPtr<AnimationClip>(m_Clip)});
    ASSERT_TRUE(animation->Play("Blush", Animation::kStopAll));
    const struct
    {
        double time;
        int red;
    } cases[] = {{0.0, 191}, {0.5, 128}, {1.0, 64}};
    for (const auto& c : cases)
    {
        animation->GetState("Blush")->SetTime(c.time);
        animation->Sample();
        GetRenderManager().RenderCameras();
        const int tinted[3] = {c.red, 255, 255};
        ExpectPixel(32, 32, tinted);
        const int clear[3] = {0, 0, 0};
        ExpectPixel(2, 2, clear);
    }
    EXPECT_NE(renderer->GetMaterialArray()[0].GetInstanceID(), m_Material->GetInstanceID());
    EXPECT_EQ(*m_Material->GetSavedProperties().FindColor(Vitrail::FastPropertyName("_Color")), ColorRGBAf(1, 1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Devices, ColorCurveMesaTest, testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)),
                         MeshMesaDeviceName);
