// Projectors on the recording device: the queue they register at, the repairs of their stored values, their
// matrices against a double-precision reference, and which renderers (and material slots) they draw again.
#include <cmath>
#include <limits>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/Projector.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tests/Runtime/Rendering/OwnedMaterials.h"
#include "Tests/Runtime/Rendering/TestRenderer.h"

using namespace renderingtest;

namespace
{
const char kDecalShader[] = "Shader \"Test/Decal\" { SubShader { Pass { ZWrite Off Blend DstColor Zero } } }";
const char kTwoPassShader[] = "Shader \"Test/TwoPass\" { SubShader { Pass { } Pass { } } }";
const char kOverlayShader[] = "Shader \"Test/Overlay\" { SubShader { Tags { \"Queue\"=\"Overlay\" } Pass { } } }";
const char kIgnoringShader[] =
    "Shader \"Test/Ignoring\" { SubShader { Tags { \"IgnoreProjector\"=\"True\" } Pass { Color (1,1,1,1) } } }";
const char kPlainShader[] = "Shader \"Test/Plain\" { SubShader { Pass { Color (1,1,1,1) } } }";

class ProjectorTest : public LightTest
{
protected:
    void TearDown() override
    {
        // The shaders' device programs go while the recording device is still there.
        m_Materials.DeleteAll();
        LightTest::TearDown();
        DestroyCullingOutput(m_Output);
    }
    Orvel::Material* Material(const char* text) { return m_Materials.Add(text); }
    // Straight above the origin looking down (its +z along world -y).
    Projector* NewProjector(Orvel::Material* material)
    {
        Orvel::GameObject* gameObject = NewObject("Projector");
        gameObject->GetTransform()->SetPosition(Vector3f(0, 5, 0));
        gameObject->GetTransform()->SetLocalEulerAngles(Vector3f(90, 0, 0));
        auto* projector = static_cast<Projector*>(
            Object::CreateObjectByClassID(Projector::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        projector->Reset();
        projector->m_Material = PPtr<Orvel::Material>(material);
        projector->m_Orthographic = true;
        projector->m_OrthographicSize = 2.0f;
        gameObject->AttachComponent(*projector);
        return projector;
    }
    int QueueOf(const Projector* projector) const
    {
        for (const auto& [queue, renderable] : GetRenderManager().GetRenderables())
            if (renderable == static_cast<const Renderable*>(projector))
                return queue;
        return -1;
    }
    // A renderer of the materials at the position, seen by the camera (in the culling output).
    TestRenderer* Visible(const Vector3f& position, std::initializer_list<Orvel::Material*> materials, uint32_t layer = 0)
    {
        TestRenderer* renderer = NewRenderer();
        renderer->GetGameObjectPtr()->SetLayer(layer);
        renderer->GetGameObjectPtr()->GetTransform()->SetPosition(position);
        renderer->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)));
        renderer->SetMaterialCount(int(materials.size()));
        int slot = 0;
        for (Orvel::Material* material : materials)
            renderer->SetMaterial(material, slot++);
        Renderer::UpdatePendingRenderers();
        VisibleRenderer visible = {};
        visible.worldAABB = renderer->GetWorldAABB();
        visible.worldMatrix = renderer->GetTransformInfo().worldMatrix;
        visible.renderer = renderer;
        m_Output.visibleRenderers.PushBack(visible);
        return renderer;
    }
    Camera* CurrentCamera()
    {
        Camera* camera = NewCamera(0);
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }

    OwnedMaterials m_Materials;
    CullingOutput m_Output;
};

// The reference: p' = M p in doubles, M built the way the projector describes it.
struct Matrix4d
{
    double m[4][4] = {};
    static Matrix4d Identity()
    {
        Matrix4d r;
        for (int i = 0; i < 4; ++i)
            r.m[i][i] = 1;
        return r;
    }
    Matrix4d operator*(const Matrix4d& o) const
    {
        Matrix4d r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k)
                    r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
};
Matrix4d Scale4d(double x, double y, double z)
{
    Matrix4d r = Matrix4d::Identity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}
Matrix4d Translate4d(double x, double y, double z)
{
    Matrix4d r = Matrix4d::Identity();
    r.m[0][3] = x;
    r.m[1][3] = y;
    r.m[2][3] = z;
    return r;
}
void ExpectMatrixNear(const Matrix4x4f& actual, const Matrix4d& expected, const char* what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.Get(row, column), expected.m[row][column], 1e-5) << what << " " << row << "," << column;
}
} // namespace

TEST_F(ProjectorTest, ItRegistersAtItsMaterialsQueueWithTheGeometryQueueAfterTheOpaques)
{
    EXPECT_EQ(QueueOf(NewProjector(Material(kDecalShader))), 2501);
    EXPECT_EQ(QueueOf(NewProjector(nullptr)), 2501);
    EXPECT_EQ(QueueOf(NewProjector(Material(kOverlayShader))), 4000);
    Orvel::Material* transparent = Material(kDecalShader);
    transparent->SetCustomRenderQueue(3000);
    Projector* projector = NewProjector(transparent);
    EXPECT_EQ(QueueOf(projector), 3000);
    projector->SetEnabled(false);
    EXPECT_EQ(QueueOf(projector), -1);
}

TEST_F(ProjectorTest, TheConsistencyCheckRepairsDegenerateAndNonFiniteValues)
{
    Projector* projector = NewProjector(nullptr);
    projector->m_Orthographic = false;
    projector->m_NearClipPlane = 0.0f;
    projector->m_FarClipPlane = 0.005f;
    projector->m_FieldOfView = 0.0f;
    projector->m_AspectRatio = -1e-12f;
    projector->m_OrthographicSize = std::numeric_limits<float>::quiet_NaN();
    projector->CheckConsistency();
    EXPECT_FLOAT_EQ(projector->m_NearClipPlane, 0.01f);
    EXPECT_FLOAT_EQ(projector->m_FarClipPlane, 0.02f);
    EXPECT_FLOAT_EQ(projector->m_FieldOfView, 1e-8f);
    EXPECT_FLOAT_EQ(projector->m_AspectRatio, -1e-8f);
    EXPECT_FLOAT_EQ(projector->m_OrthographicSize, 10.0f);

    projector->m_Orthographic = true;
    projector->m_NearClipPlane = 2.0f;
    projector->m_FarClipPlane = 1.995f;
    projector->CheckConsistency();
    EXPECT_FLOAT_EQ(projector->m_FarClipPlane, 1.99f);
    projector->m_FarClipPlane = std::numeric_limits<float>::infinity();
    projector->m_FieldOfView = -std::numeric_limits<float>::infinity();
    projector->CheckConsistency();
    EXPECT_FLOAT_EQ(projector->m_FarClipPlane, 100.0f);
    EXPECT_FLOAT_EQ(projector->m_FieldOfView, 60.0f);
}

TEST_F(ProjectorTest, ItsMatricesMatchADoubleReference)
{
    Projector* projector = NewProjector(nullptr);
    projector->m_NearClipPlane = 0.5f;
    projector->m_FarClipPlane = 8.0f;
    projector->m_AspectRatio = 1.5f;
    ProjectorMatrices matrices;
    projector->SetupProjectorMatrices(nullptr, matrices);
    // World to the projector: undo the turn of 90 degrees about x (its +z is world -y), then its position.
    Matrix4d world = Matrix4d::Identity();
    world.m[1][1] = 0;
    world.m[1][2] = 1;
    world.m[2][1] = -1;
    world.m[2][2] = 0;
    world = world * Translate4d(0, -5, 0);
    Matrix4d projection = Matrix4d::Identity();
    const double n = 0.5, f = 8.0, top = 2.0, right = 3.0;
    projection.m[0][0] = 1 / right;
    projection.m[1][1] = 1 / top;
    projection.m[2][2] = -2 / (f - n);
    projection.m[2][3] = -(f + n) / (f - n);
    Matrix4d depthIntoX = Matrix4d::Identity();
    depthIntoX.m[0][0] = 0;
    depthIntoX.m[0][2] = 1;
    const Matrix4d flip = Scale4d(1, 1, -1);
    ExpectMatrixNear(matrices.texture, Translate4d(0.5, 0.5, 0) * projection * flip * Scale4d(0.5, 0.5, 1) * world,
                     "texture");
    ExpectMatrixNear(matrices.distance, depthIntoX * Scale4d(1 / f, 1 / f, 1 / f) * world, "distance");
    ExpectMatrixNear(matrices.clipDistance,
                     depthIntoX * Scale4d(1 / (f - n), 1 / (f - n), 1 / (f - n)) * Translate4d(-n, -n, -n) * world,
                     "clip distance");
    ExpectMatrixNear(matrices.clip, projection * flip * world, "clip");
    // A point on the floor below it lies at its depth 5: x' = z.
    const Vector3f onFloor = matrices.distance.MultiplyPoint3(Vector3f(1, 0, 1));
    EXPECT_NEAR(onFloor.x, 5.0f / 8.0f, 1e-6f);
}

TEST_F(ProjectorTest, ItDrawsTheRenderersItTouchesAgainSkippingIgnoredLayersAndMaterials)
{
    Projector* projector = NewProjector(Material(kTwoPassShader));
    projector->m_IgnoreLayers.m_Bits = 1u << 9;
    CurrentCamera();
    Orvel::Material* plain = Material(kPlainShader);
    Orvel::Material* ignoring = Material(kIgnoringShader);
    TestRenderer* below = Visible(Vector3f(0.5f, 0, 0), {plain, ignoring, plain});
    TestRenderer* ignoredLayer = Visible(Vector3f(-0.5f, 0, 0), {plain}, 9);
    TestRenderer* outside = Visible(Vector3f(6, 0, 0), {plain});
    TestRenderer* beyondFar = Visible(Vector3f(0, -200, 0), {plain});
    const float before[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    device.SetViewMatrix(before);
    const std::vector<float> view(device.GetViewMatrix(), device.GetViewMatrix() + 16);
    projector->Render(m_Output);
    // Two passes over the two slots that do not ignore projectors.
    EXPECT_EQ(below->draws, 4);
    EXPECT_EQ(ignoredLayer->draws, 0);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(beyondFar->draws, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(device.GetViewMatrix()[i], view[size_t(i)]) << i;
    // "_ProjectorClip" for the last drawn renderer: x' = its depth below the projector over the depth range.
    const float* clip = device.GetBuiltinValues().matrices[12];
    EXPECT_NEAR(clip[12], (5.0f - 0.1f) / (100.0f - 0.1f), 1e-5f);
}

TEST_F(ProjectorTest, CamerasNotRenderingItsLayerOrWithAReplacementShaderGetNothing)
{
    Projector* projector = NewProjector(Material(kDecalShader));
    Camera* camera = CurrentCamera();
    TestRenderer* renderer = Visible(Vector3f(0, 0, 0), {Material(kPlainShader)});
    projector->GetGameObjectPtr()->SetLayer(4);
    camera->SetCullingMask(~(1u << 4));
    projector->Render(m_Output);
    EXPECT_EQ(renderer->draws, 0);
    camera->SetCullingMask(~0u);
    m_Output.replacementShader = Material(kPlainShader)->GetShader();
    projector->Render(m_Output);
    EXPECT_EQ(renderer->draws, 0);
    m_Output.replacementShader = nullptr;
    projector->Render(m_Output);
    EXPECT_EQ(renderer->draws, 1);
    // Through the render manager: the camera's queues hand it their culling output.
    camera->GetRenderQueues().SetCullingOutput(&m_Output);
    projector->RenderRenderable();
    EXPECT_EQ(renderer->draws, 2);
    camera->GetRenderQueues().SetCullingOutput(nullptr);
}

TEST_F(ProjectorTest, TheClassRegistersTheOlderNamesOfItsOrthographicFields)
{
    const OldFieldNames* orthographic = GetFieldRenames("Projector", "m_Orthographic");
    ASSERT_NE(orthographic, nullptr);
    EXPECT_EQ(orthographic->count("m_IsOrthoGraphic"), 1u);
    const OldFieldNames* size = GetFieldRenames("Projector", "m_OrthographicSize");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->count("m_OrthoGraphicSize"), 1u);
}
