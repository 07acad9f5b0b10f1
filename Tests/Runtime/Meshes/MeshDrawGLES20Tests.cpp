// A mesh made with the setters drawn through its device buffer by the OpenGL ES 2.0 device on Mesa, read back.
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"

namespace
{
// The 24 vertices (four per face) and 36 indices of the cube from -1 to 1 shifted by offsetX.
void MeshDrawCube(float offsetX, std::vector<Vector3f>& vertices, std::vector<Vector3f>& normals,
                  std::vector<uint32_t>& indices)
{
    vertices.clear();
    normals.clear();
    indices.clear();
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            const uint32_t first = uint32_t(vertices.size());
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners)
            {
                float p[3];
                p[axis] = side;
                p[u] = corner[0];
                p[v] = corner[1];
                vertices.emplace_back(p[0] + offsetX, p[1], p[2]);
                float n[3] = {0, 0, 0};
                n[axis] = side;
                normals.emplace_back(n[0], n[1], n[2]);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(first + i);
        }
}

bool MeshDrawNear(uint32_t pixel, uint32_t expected)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(pixel >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 2)
            return false;
    return true;
}
} // namespace

class MeshDrawGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (m_Device != nullptr)
            SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        if (m_Mesh != nullptr)
            DeleteObjectImmediately(m_Mesh);
        if (m_Device != nullptr)
            SetGfxDevice(nullptr);
        GLES20DeviceTest::TearDown();
    }
    Mesh* m_Mesh = nullptr;
};

TEST_F(MeshDrawGLES20Test, ACubeMadeWithTheSettersIsDrawnAndRedrawnAfterItMoves)
{
    m_Mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> vertices, normals;
    std::vector<uint32_t> indices;
    MeshDrawCube(0, vertices, normals, indices);
    ASSERT_EQ(vertices.size(), 24u);
    m_Mesh->SetVertices(vertices.data(), 24);
    m_Mesh->SetNormals(normals.data(), 24);
    ASSERT_TRUE(m_Mesh->SetTriangles(indices.data(), 36, 0));

    // Orthographic: x and y from -2 to 2 fill the 32 x 32 target, so the cube covers pixels 8 to 23.
    const float ortho[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1};
    Device().SetProjectionMatrix(ortho);
    const float teal[4] = {0.0f, 0.5f, 0.75f, 1.0f};
    const uint32_t tealPixel = 0x0080BFFF, black = 0x000000FF;
    Device().SetFixedColor(teal);
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);

    ClearTo(0, 0, 0, 1);
    DrawMeshRaw(binding, *m_Mesh, 0);
    for (int y : {9, 16, 22})
        for (int x : {9, 16, 22})
            EXPECT_TRUE(MeshDrawNear(Pixel(x, y), tealPixel)) << x << "," << y << " " << std::hex << Pixel(x, y);
    for (int at : {2, 6, 25, 30})
    {
        EXPECT_TRUE(MeshDrawNear(Pixel(at, 16), black)) << at;
        EXPECT_TRUE(MeshDrawNear(Pixel(16, at), black)) << at;
    }

    // Moved one unit (8 pixels) right: drawn again from the same buffer, refilled.
    VBO* buffer = m_Mesh->GetVBO();
    MeshDrawCube(1, vertices, normals, indices);
    m_Mesh->SetVertices(vertices.data(), 24);
    ClearTo(0, 0, 0, 1);
    DrawMeshRaw(binding, *m_Mesh, 0);
    EXPECT_EQ(m_Mesh->GetVBO(), buffer);
    EXPECT_TRUE(MeshDrawNear(Pixel(12, 16), black)) << std::hex << Pixel(12, 16);
    EXPECT_TRUE(MeshDrawNear(Pixel(17, 16), tealPixel)) << std::hex << Pixel(17, 16);
    EXPECT_TRUE(MeshDrawNear(Pixel(30, 16), tealPixel)) << std::hex << Pixel(30, 16);
}
