// The mesh fixtures: their bytes are what the writer makes of their sources, and each loads from its file.
#include <fstream>
#include <iterator>

#include "Tests/Runtime/Meshes/MeshFixtureSupport.h"
#include "Tests/Runtime/Meshes/MeshTestSupport.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

namespace
{
std::vector<uint8_t> MeshFixtureBytes(const std::string& name)
{
    std::ifstream file(MeshFixtureFolder() + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class MeshFixtureTest : public MeshTest
{
protected:
    Mesh* Load(const std::string& file)
    {
        Mesh* mesh = MeshFixtureFiles::Load(file);
        if (mesh != nullptr)
            m_Objects.push_back(mesh);
        return mesh;
    }
    MeshFixtureFiles m_Files;
};

TEST_F(MeshFixtureTest, FixtureBytesAreWhatTheWriterWritesFromTheirSources)
{
    const struct
    {
        const char* source;
        int compression;
        const char* file;
    } fixtures[] = {{"cube.mesh", -1, "cube-raw.serialized"},
                    {"cube.mesh", 2, "cube-level2.serialized"},
                    {"skinned.mesh", -1, "skinned.serialized"},
                    {"blendshape.mesh", -1, "blendshape.serialized"}};
    for (const auto& fixture : fixtures)
    {
        const std::vector<uint8_t> source = MeshFixtureBytes(fixture.source);
        ASSERT_FALSE(source.empty()) << fixture.source;
        std::vector<uint8_t> written;
        std::string error;
        ASSERT_TRUE(MeshFixtureFile(std::string(source.begin(), source.end()), fixture.compression, written, error))
            << error;
        EXPECT_EQ(written, MeshFixtureBytes(fixture.file)) << fixture.file;
    }
}

TEST_F(MeshFixtureTest, TheRawAndTheCompressedCubeLoadAlike)
{
    Mesh* raw = Load("cube-raw.serialized");
    Mesh* compressed = Load("cube-level2.serialized");
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(compressed, nullptr);
    EXPECT_STREQ(raw->GetName(), "Cube");
    EXPECT_EQ(compressed->GetMeshCompression(), 2);
    for (Mesh* mesh : {raw, compressed})
    {
        EXPECT_EQ(mesh->GetVertexCount(), 24u);
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 36u);
        EXPECT_EQ(mesh->GetAvailableChannels(), 1u << kShaderChannelVertex | 1u << kShaderChannelNormal |
                                                    1u << kShaderChannelTexCoord0);
        EXPECT_NE(mesh->GetVBO(), nullptr); // finished loading: uploaded
        EXPECT_NE(mesh->GetMeshID(), 0u);
    }
    EXPECT_EQ(compressed->GetIndexBuffer(), raw->GetIndexBuffer());
    std::vector<Vector3f> a(24), b(24);
    raw->GetVertices(a.data());
    compressed->GetVertices(b.data());
    for (int v = 0; v < 24; ++v)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a[v][c], b[v][c], 2.0f / 65535 + 1e-6f);
    EXPECT_EQ(compressed->GetBounds().GetExtent(), Vector3f(1, 1, 1));
}

TEST_F(MeshFixtureTest, TheSkinnedAndTheBlendShapedCubesBringTheirSkinAndShapes)
{
    Mesh* skinned = Load("skinned.serialized");
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(skinned->GetSkin().size(), 24u);
    ASSERT_EQ(skinned->GetBindPoses().size(), 2u);
    EXPECT_EQ(skinned->GetMaxBoneIndex(), 1);
    // Stored in 31ths: 0.75 comes back as 23/31, the rest of 31 on the second bone (vertex 4 has x = 1).
    EXPECT_NEAR(skinned->GetSkin()[4].weight[0], 23.0f / 31, 1e-6f);
    EXPECT_NEAR(skinned->GetSkin()[4].weight[1], 8.0f / 31, 1e-6f);
    const std::vector<MinMaxBox>& boxes = skinned->GetCachedBoneBounds();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].GetMin().x, -1.0f, 1e-4f);
    EXPECT_NEAR(boxes[1].GetMax().x, 0.0f, 1e-4f); // x = 1 moved by the second bind pose's -1

    Mesh* shaped = Load("blendshape.serialized");
    ASSERT_NE(shaped, nullptr);
    BlendShapeData& shapes = shaped->GetBlendShapeData();
    EXPECT_EQ(shapes.vertices.size(), 4u);
    ASSERT_EQ(shapes.channels.size(), 1u);
    EXPECT_EQ(shapes.channels[0].name, "shape");
    EXPECT_EQ(shapes.fullWeights[0], 100.0f);
    // The stored bounds include the delta that moves the +z face out by 0.5.
    EXPECT_FLOAT_EQ(shaped->GetBounds().GetMax().z, 1.5f);
}

// "tri2" lines make a second submesh (a tree's crown beside its trunk); one that names a missing vertex is refused.
TEST_F(MeshFixtureTest, SecondSubmeshTrianglesComeFromTheirOwnLines)
{
    const std::string vertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";
    Mesh* mesh = NewMesh();
    std::string error;
    ASSERT_TRUE(BuildMeshFromText(vertices + "tri 0 1 2\ntri2 1 3 2\n", *mesh, error)) << error;
    ASSERT_EQ(mesh->GetSubMeshCount(), 2u);
    std::vector<uint32_t> second;
    mesh->AppendSubMeshTriangles(second, 1);
    EXPECT_EQ(second, (std::vector<uint32_t>{1, 3, 2}));
    Mesh* broken = NewMesh();
    EXPECT_FALSE(BuildMeshFromText(vertices + "tri 0 1 2\ntri2 1 3 9\n", *broken, error));
    EXPECT_NE(error.find("second submesh"), std::string::npos);
}
} // namespace
