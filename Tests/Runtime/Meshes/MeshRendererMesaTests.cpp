// Cameras drawing mesh renderers through the forward loop on both OpenGL ES devices on Mesa: the cube's silhouette
// over the clear colour, the stretched silhouette of a non-uniformly scaled cube, small cubes batched into one
// draw with the same pixels, and a mesh destroyed by a script in the middle of the pass.
#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;

namespace
{
const int kClear[3] = {0, 0, 255};
const int kCubeColor[3] = {255, 255, 0};

class MeshMesaTest : public MeshMesaMaterialTest
{
protected:
    void SetUp() override
    {
        MeshMesaMaterialTest::SetUp();
        if (m_Device == nullptr)
            return;
        ClearingCamera(ColorRGBAf(0, 0, 1, 1));
        SetUpMaterial(ORVEL_UNLIT_COLOR_SHADER);
        m_Material->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(1, 1, 0, 1));
    }

    std::vector<uint8_t> Picture()
    {
        std::vector<uint8_t> rgba(size_t(kMeshMesaSize) * kMeshMesaSize * 4);
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(0, 0, kMeshMesaSize, kMeshMesaSize, rgba.data()));
        return rgba;
    }
};
} // namespace

// The cube of half size 1 at z 5 fills ±1/(4 tan 30°) of the half height around the centre: ±13.9 pixels.
TEST_P(MeshMesaTest, ACameraDrawsTheFilteredCubeOverTheClearColour)
{
    PlaceMesh("Cube", NewCube(1.0f), Vector3f(0, 0, 5), m_Material);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    ExpectPixel(32, 32, kCubeColor);
    ExpectPixel(32 + 12, 32, kCubeColor);
    ExpectPixel(32 + 16, 32, kClear);
    for (int corner : {0, kMeshMesaSize - 1})
        ExpectPixel(corner, corner, kClear);
}

TEST_P(MeshMesaTest, ANonUniformScaleStretchesTheSilhouetteThroughTheCopy)
{
    MeshRenderer* renderer = PlaceMesh("Stretched", NewCube(1.0f), Vector3f(0, 0, 5), m_Material);
    renderer->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(2, 1, 1));
    GetRenderManager().RenderCameras();
    ExpectPixel(32 + 24, 32, kCubeColor);
    ExpectPixel(32 - 24, 32, kCubeColor);
    ExpectPixel(32, 32 + 16, kClear);
    ASSERT_NE(renderer->GetScaledMeshCopy(), nullptr);
    // The matrix the renderer is drawn with keeps no scale: the copy's vertices carry it.
    const Matrix4x4f& world = renderer->GetTransformInfo().worldMatrix;
    for (int column = 0; column < 3; ++column)
    {
        const float length = std::sqrt(world.Get(0, column) * world.Get(0, column) +
                                       world.Get(1, column) * world.Get(1, column) +
                                       world.Get(2, column) * world.Get(2, column));
        EXPECT_NEAR(length, 1.0f, 1e-5f) << column;
    }
    Mesh& copy = *renderer->GetScaledMeshCopy();
    std::vector<Vector3f> vertices(copy.GetVertexCount());
    copy.GetVertices(vertices.data());
    float largestX = 0;
    for (const Vector3f& v : vertices)
        largestX = std::max(largestX, v.x);
    EXPECT_FLOAT_EQ(largestX, 2.0f);
}

TEST_P(MeshMesaTest, SmallCubesBatchIntoOneDrawWithTheSamePixels)
{
    for (float x : {-1.5f, 0.0f, 1.5f})
        PlaceMesh("Small", NewCube(0.4f), Vector3f(x, 0, 5), m_Material);
    SetDynamicBatching(false);
    EXPECT_EQ(RenderAndCountDraws(), 3);
    const std::vector<uint8_t> alone = Picture();
    SetDynamicBatching(true);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    const std::vector<uint8_t> batched = Picture();
    size_t different = 0;
    for (size_t i = 0; i < alone.size(); ++i)
        if (std::abs(int(alone[i]) - int(batched[i])) > 2)
            ++different;
    EXPECT_EQ(different, 0u);
    ExpectPixel(32, 32, kCubeColor);
}

TEST_P(MeshMesaTest, AMeshDestroyedWhileTheCameraDrawsItGoesWhenThePassEnds)
{
    Mesh* cube = NewCube(1.0f);
    const int32_t cubeID = cube->GetInstanceID();
    MeshRenderer* renderer = PlaceMesh("Cube", cube, Vector3f(0, 0, 5), m_Material);
    Orvel::GameObject* gameObject = renderer->GetGameObjectPtr();
    auto* probe = static_cast<CullingProbe*>(Add(*gameObject, CullingProbe::kClassID));
    probe->wantsWillRender = true;
    gameObject->UpdateMessageMask();
    Renderer::UpdatePendingRenderers();
    probe->action = [cubeID](const std::string& message) {
        Object* mesh = Object::FindLoadedObject(cubeID);
        if (message == "OnWillRenderObject" && mesh != nullptr)
        {
            Orvel::DestroyObjectFully(mesh, false);
            EXPECT_EQ(Object::FindLoadedObject(cubeID), mesh); // not yet
        }
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(Count("Cube:OnWillRenderObject"), 1);
    EXPECT_EQ(Object::FindLoadedObject(cubeID), nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    ExpectPixel(32, 32, kCubeColor); // the draw completed

    GetRenderManager().RenderCameras();
    ExpectPixel(32, 32, kClear);
}

INSTANTIATE_TEST_SUITE_P(Devices, MeshMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
