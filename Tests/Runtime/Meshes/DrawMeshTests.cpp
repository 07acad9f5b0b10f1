// Drawing a mesh with a matrix on the recording device: the current camera's view during the draw, every submesh
// for index -1, and the device's matrices as they were afterwards.
#include <cstring>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/DrawMesh.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"

using namespace meshrenderingtest;

namespace
{
using DrawMeshTest = MeshRecordingTest;

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

void ExpectMatrix(const float* actual, const Matrix4x4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
}
} // namespace

TEST_F(DrawMeshTest, TheViewAndWorldMatricesAreRestoredAfterTheDraw)
{
    Mesh* cube = NewCube(0.5f);
    Camera* camera = NewCamera(0);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, -3));
    GetRenderManager().SetCurrentCamera(camera);
    const Matrix4x4f view = Translation(1, 2, 3), world = Translation(4, 5, 6);
    m_Device.SetViewMatrix(view.GetPtr());
    m_Device.SetWorldMatrix(world.GetPtr());
    m_Device.calls.clear();

    DrawMeshWithMatrix(m_Binding, *cube, Translation(0, 0, 2), 0, 0);
    EXPECT_EQ(Buffer(*cube).draws.size(), 1u);
    EXPECT_EQ(m_Device.CountOf("SetViewMatrix"), 2); // the camera's, then the one before
    ExpectMatrix(m_Device.GetViewMatrix(), view);
    ExpectMatrix(m_Device.GetWorldMatrix(), world);

    // Without a current camera the device's view stays during the draw.
    GetRenderManager().SetCurrentCamera(nullptr);
    m_Device.calls.clear();
    DrawMeshAtPose(m_Binding, *cube, Vector3f(0, 0, 2), Quaternionf::identity(), 0);
    EXPECT_EQ(m_Device.CountOf("SetViewMatrix"), 1);
    ExpectMatrix(m_Device.GetViewMatrix(), view);
    ExpectMatrix(m_Device.GetWorldMatrix(), world);
}

TEST_F(DrawMeshTest, IndexMinusOneDrawsEverySubmeshAndOthersAreClamped)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> vertices(6);
    mesh->SetVertices(vertices.data(), 6);
    mesh->SetSubMeshCount(3);
    const uint32_t a[3] = {0, 1, 2}, b[6] = {0, 1, 2, 3, 4, 5}, c[3] = {3, 4, 5};
    mesh->SetTriangles(a, 3, 0);
    mesh->SetTriangles(b, 6, 1);
    mesh->SetTriangles(c, 3, 2);
    Matrix4x4f identity;
    identity.SetIdentity();
    DrawMeshWithMatrixFlagged(m_Binding, *mesh, identity, -1);
    ASSERT_EQ(Buffer(*mesh).draws.size(), 3u);
    EXPECT_EQ(Buffer(*mesh).draws[0].indexCount, 3u);
    EXPECT_EQ(Buffer(*mesh).draws[1].indexCount, 6u);
    EXPECT_EQ(Buffer(*mesh).draws[2].indexCount, 3u);
    DrawMeshWithMatrix(m_Binding, *mesh, identity, 7, 0);
    ASSERT_EQ(Buffer(*mesh).draws.size(), 4u);
    EXPECT_EQ(Buffer(*mesh).draws[3].firstIndexByte, Buffer(*mesh).draws[2].firstIndexByte);
}
