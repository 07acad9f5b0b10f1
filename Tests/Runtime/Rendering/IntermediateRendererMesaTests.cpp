// One-frame mesh renderers drawn by cameras through the forward loop on both OpenGL ES devices on Mesa: the
// scene's list is drawn by every camera of the frame and emptied by the loop's step, a camera's own list by that
// camera only and emptied when it has rendered; out-of-range submeshes and layers, a mesh deleted before the
// draw, and clearing lists.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;

namespace
{
const int kOneFrameClear[3] = {0, 0, 255};
const int kOneFrameMeshColor[3] = {255, 255, 0};

class IntermediateRendererMesaTest : public MeshMesaMaterialTest
{
protected:
    void SetUp() override
    {
        MeshMesaMaterialTest::SetUp();
        if (m_Device == nullptr)
            return;
        // Cameras at the origin drawing into the left and the right half of the target.
        m_Left = ClearingCamera(ColorRGBAf(0, 0, 1, 1), Rectf(0, 0, 0.5f, 1), 0);
        m_Right = ClearingCamera(ColorRGBAf(0, 0, 1, 1), Rectf(0.5f, 0, 0.5f, 1), 1);
        SetUpMaterial(ORVEL_UNLIT_COLOR_SHADER);
        m_Material->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(1, 1, 0, 1));
        m_Cube = NewCube(1.0f);
        m_At.SetTranslate(Vector3f(0, 0, 5));
    }
    void TearDown() override
    {
        GetScene().ClearIntermediateRenderers();
        MeshMesaMaterialTest::TearDown();
    }
    IntermediateRenderer* AddCube(Camera* camera, int submesh = 0, int layer = 0)
    {
        return IntermediateRenderer::AddMesh(m_At, m_Cube, m_Material, layer, false, false, submesh, camera);
    }
    // The centres of the two halves.
    void ExpectHalves(const int left[3], const int right[3])
    {
        ExpectPixel(16, 32, left);
        ExpectPixel(48, 32, right);
    }

    Camera* m_Left = nullptr;
    Camera* m_Right = nullptr;
    Mesh* m_Cube = nullptr;
    Matrix4x4f m_At;
};
} // namespace

TEST_P(IntermediateRendererMesaTest, TheScenesOneFrameRendererIsDrawnByEveryCameraOfTheFrameAndGoneTheNext)
{
    AddCube(nullptr);
    ASSERT_EQ(GetScene().GetIntermediateRenderers().GetCount(), 1);
    RenderAndCountDraws();
    ExpectHalves(kOneFrameMeshColor, kOneFrameMeshColor);
    // Rendering keeps the scene's list; the loop's step after rendering empties it.
    EXPECT_EQ(GetScene().GetIntermediateRenderers().GetCount(), 1);
    ASSERT_NE(GetPlayerLoopSlots().dropIntermediateRenderers, nullptr);
    GetPlayerLoopSlots().dropIntermediateRenderers();
    EXPECT_EQ(GetScene().GetIntermediateRenderers().GetCount(), 0);
    EXPECT_EQ(RenderAndCountDraws(), 0);
    ExpectHalves(kOneFrameClear, kOneFrameClear);
}

TEST_P(IntermediateRendererMesaTest, ACamerasOneFrameRendererIsDrawnByThatCameraOnlyAndDeletedAfterItRenders)
{
    AddCube(m_Left);
    EXPECT_EQ(m_Left->GetIntermediateRenderers().GetCount(), 1);
    EXPECT_EQ(GetScene().GetIntermediateRenderers().GetCount(), 0);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    ExpectHalves(kOneFrameMeshColor, kOneFrameClear);
    EXPECT_EQ(m_Left->GetIntermediateRenderers().GetCount(), 0);
    EXPECT_EQ(RenderAndCountDraws(), 0);
    ExpectHalves(kOneFrameClear, kOneFrameClear);
}

TEST_P(IntermediateRendererMesaTest, AMeshDeletedBeforeTheDrawIsForgottenAndNothingIsDrawn)
{
    auto* renderer = static_cast<MeshIntermediateRenderer*>(AddCube(m_Left));
    ASSERT_EQ(renderer->GetMesh(), m_Cube);
    DeleteObjectImmediately(m_Cube);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    RenderAndCountDraws();
    ExpectHalves(kOneFrameClear, kOneFrameClear);
}

// Out-of-range submeshes and layers are replaced by 0; the world data is fixed at creation.
TEST_P(IntermediateRendererMesaTest, SubmeshesAndLayersOutOfRangeBecomeZero)
{
    m_Cube->SetSubMeshCount(2);
    const struct
    {
        int submesh, layer, expectedSubmesh, expectedLayer;
    } cases[] = {{-1, 0, 0, 0}, {2, 0, 0, 0}, {1, 31, 1, 31}, {0, 40, 0, 0}, {0, -1, 0, 0}};
    for (const auto& c : cases)
    {
        IntermediateRenderer* renderer = AddCube(m_Right, c.submesh, c.layer);
        EXPECT_EQ(renderer->GetSubsetIndex(0), c.expectedSubmesh) << c.submesh;
        EXPECT_EQ(renderer->GetLayer(), c.expectedLayer) << c.layer;
        IntermediateRenderers& list = m_Right->GetIntermediateRenderers();
        EXPECT_EQ(list.GetEntries()[list.GetCount() - 1].layer, c.expectedLayer);
        EXPECT_EQ(renderer->GetRendererKind(), kRendererIntermediate);
        EXPECT_TRUE(renderer->IsVisibleInScene());
        EXPECT_FALSE(renderer->IsTransformDirty() || renderer->IsBoundsDirty());
        EXPECT_EQ(renderer->GetWorldAABB().GetCenter(), Vector3f(0, 0, 5));
    }
    IntermediateRenderer* sorted = IntermediateRenderer::AddMeshWithDistanceSortingOrder(
        m_At, m_Cube, -7, AABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1)), m_Material, 3, true, false, 0, m_Right);
    EXPECT_EQ(sorted->GetDistanceSortOrder(), -7.0f);
    EXPECT_EQ(sorted->GetWorldAABB().GetCenter(), Vector3f(1, 0, 5));
    EXPECT_TRUE(sorted->GetCastShadows());
    EXPECT_EQ(sorted->GetMaterial(0), PPtr<Orvel::Material>(m_Material));
}

TEST_P(IntermediateRendererMesaTest, ClearingAListFromAnIndexDeletesTheRestAndAnEmptyListStaysEmpty)
{
    IntermediateRenderers& list = m_Right->GetIntermediateRenderers();
    list.Clear(0);
    EXPECT_EQ(list.GetCount(), 0);
    for (int i = 0; i < 3; ++i)
        AddCube(m_Right);
    list.Clear(1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_EQ(list.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, IntermediateRendererMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
