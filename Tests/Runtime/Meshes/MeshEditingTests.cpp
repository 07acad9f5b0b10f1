// Mesh editing: channel setters, indices and submeshes, triangles, bounds, clearing and transformed copies.
#include <cmath>

#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Runtime/Meshes/MeshTestSupport.h"

namespace
{
constexpr uint32_t kEditPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kEditNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kEditColor = 1u << kShaderChannelColor;
constexpr uint32_t kEditUV = 1u << kShaderChannelTexCoord0;
constexpr uint32_t kEditUV2 = 1u << kShaderChannelTexCoord1;

template <class T>
T EditChannelValue(const Mesh& mesh, int channel, uint32_t vertex)
{
    uint32_t stride = 0;
    const uint8_t* p = mesh.GetVertexData().GetChannelData(channel, stride);
    T value;
    std::memcpy(&value, p + size_t(vertex) * stride, sizeof(T));
    return value;
}
} // namespace

TEST_F(MeshTest, ANewMeshHasOneEmptySubmeshAndZeroBounds)
{
    Mesh* mesh = NewMesh();
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    EXPECT_TRUE(mesh->IsReadable());
    EXPECT_EQ(mesh->GetBounds().GetExtent().x, 0.0f);
}

TEST_F(MeshTest, VertexCountLimitAndShrinkingBelowTheIndicesAreRefused)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> many(65536);
    LogCapture log;
    mesh->SetVertices(many.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    mesh->SetVertices(many.data(), 65536);
    EXPECT_TRUE(log.Contains("more than 65000 vertices"));
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);

    Mesh* small = NewMesh();
    const std::vector<Vector3f> hundred = Ramp(100);
    small->SetVertices(hundred.data(), 100);
    const uint32_t triangle[3] = {0, 60, 1};
    ASSERT_TRUE(small->SetTriangles(triangle, 3, 0));
    small->SetVertices(hundred.data(), 50);
    EXPECT_TRUE(log.Contains("referenced by the triangles array"));
    EXPECT_EQ(small->GetVertexCount(), 100u);
}

TEST_F(MeshTest, GrowingFillsDefaultsAndRecalculatesBoundsWhileSameCountKeepsThem)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> three = Ramp(3);
    mesh->SetVertices(three.data(), 3);
    const Vector4f colors[3] = {{0, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f}, {2, -1, 0, 1}};
    mesh->SetColors(colors, 3);
    const Vector2f uv[3] = {{1, 1}, {2, 2}, {3, 3}};
    mesh->SetUV(0, uv, 3);
    EXPECT_EQ(EditChannelValue<ColorRGBA32>(*mesh, kShaderChannelColor, 1).r, 128);
    EXPECT_EQ(EditChannelValue<ColorRGBA32>(*mesh, kShaderChannelColor, 2), ColorRGBA32(255, 0, 0, 255));

    const std::vector<Vector3f> five = Ramp(5);
    mesh->SetVertices(five.data(), 5);
    EXPECT_EQ(EditChannelValue<ColorRGBA32>(*mesh, kShaderChannelColor, 4), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(EditChannelValue<Vector2f>(*mesh, kShaderChannelTexCoord0, 3).x, 0.0f);
    EXPECT_EQ(EditChannelValue<Vector2f>(*mesh, kShaderChannelTexCoord0, 2).x, 3.0f);
    EXPECT_EQ(mesh->GetBounds().GetCenter().x, 2.0f);
    EXPECT_EQ(mesh->GetBounds().GetExtent().z, 6.0f);

    const std::vector<Vector3f> far = Ramp(5, 100);
    mesh->SetVertices(far.data(), 5);
    EXPECT_EQ(mesh->GetBounds().GetCenter().x, 2.0f); // positions without a count change leave the bounds
    EXPECT_EQ(EditChannelValue<Vector3f>(*mesh, kShaderChannelVertex, 4).x, 400.0f);
}

TEST_F(MeshTest, ChannelSettersAddRemoveAndRefuseWrongSizes)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> four = Ramp(4);
    mesh->SetVertices(four.data(), 4);
    const Vector2f uv[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    mesh->SetUV(1, uv, 4);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditPosition | kEditUV2);
    EXPECT_EQ(EditChannelValue<Vector2f>(*mesh, kShaderChannelTexCoord1, 3).y, 8.0f);
    mesh->SetNormals(four.data(), 4);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditPosition | kEditNormal | kEditUV2);
    mesh->SetNormals(nullptr, 0);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditPosition | kEditUV2);

    struct Case
    {
        const char* word;
        void (*set)(Mesh&);
    } cases[] = {
        {"Mesh.normals is out of bounds", [](Mesh& m) { Vector3f n[3]; m.SetNormals(n, 3); }},
        {"Mesh.tangents is out of bounds", [](Mesh& m) { Vector4f t[5]; m.SetTangents(t, 5); }},
        {"Mesh.uv is out of bounds", [](Mesh& m) { Vector2f u[1]; m.SetUV(0, u, 1); }},
        {"Mesh.uv2 is out of bounds", [](Mesh& m) { Vector2f u[1]; m.SetUV(1, u, 1); }},
        {"Mesh.colors is out of bounds", [](Mesh& m) { ColorRGBA32 c[2]; m.SetColors32(c, 2); }},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        c.set(*mesh);
        EXPECT_TRUE(log.Contains(c.word)) << c.word;
        EXPECT_EQ(mesh->GetAvailableChannels(), kEditPosition | kEditUV2);
    }

    // Stream-compressed meshes are left alone.
    mesh->SetStreamCompression(1);
    mesh->SetNormals(four.data(), 4);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditPosition | kEditUV2);
}

TEST_F(MeshTest, IndicesAreCheckedAndLaterRunsMove)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> eight = Ramp(8);
    mesh->SetVertices(eight.data(), 8);
    const uint32_t seven[7] = {0, 1, 2, 3, 4, 5, 6};
    struct Case
    {
        const void* indices;
        uint32_t count, subMesh;
        int topology;
        uint32_t flags;
        const char* message;
    } refused[] = {
        {seven, 7, 0, kTopologyTriangles, 0, "must be a multiple of 3"},
        {nullptr, 3, 0, kTopologyTriangles, 0, "triangles is NULL"},
        {seven, 3, 1, kTopologyTriangles, 0, "Submesh index is out of bounds"},
    };
    for (const Case& c : refused)
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetIndices(c.indices, c.count, c.subMesh, c.topology, c.flags));
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
    const uint32_t outside[3] = {0, 1, 8};
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetTriangles(outside, 3, 0));
        EXPECT_TRUE(log.Contains("referencing out of bounds vertices"));
    }
    const uint32_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(mesh->SetTriangles(quads, 8, 0, kTopologyQuads));
    EXPECT_EQ(mesh->GetTotalIndexCount(), 8u);

    // Two submeshes of three indices; submesh 0 grows to six and pushes submesh 1 back.
    mesh->SetSubMeshCount(2);
    const uint32_t a[3] = {0, 1, 2}, b[3] = {5, 6, 7}, six[6] = {0, 1, 2, 2, 3, 0};
    ASSERT_TRUE(mesh->SetTriangles(a, 3, 0));
    ASSERT_TRUE(mesh->SetTriangles(b, 3, 1));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    ASSERT_TRUE(mesh->SetTriangles(six, 6, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(1)[0], 5);
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 5u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 3u);
    // Shrinking the first run drops bytes at its start and keeps the second run's indices.
    ASSERT_TRUE(mesh->SetTriangles(a, 3, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(1)[2], 7);
}

TEST_F(MeshTest, SubMeshCountAppendsEmptyRunsAndTruncates)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> six = Ramp(6);
    mesh->SetVertices(six.data(), 6);
    const uint32_t indices[6] = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(mesh->SetTriangles(indices, 6, 0));
    mesh->SetSubMeshCount(3);
    ASSERT_EQ(mesh->GetSubMeshCount(), 3u);
    for (uint32_t s : {1u, 2u})
    {
        EXPECT_EQ(mesh->GetSubMesh(s).firstByte, 12u);
        EXPECT_EQ(mesh->GetSubMesh(s).indexCount, 0u);
        EXPECT_EQ(mesh->GetSubMeshIndexPointer(s), nullptr);
    }
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 6u);
    mesh->SetSubMeshCount(0);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
}

TEST_F(MeshTest, TrianglesOfEveryTopology)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> eight = Ramp(8);
    mesh->SetVertices(eight.data(), 8);
    mesh->SetSubMeshCount(3);
    const uint32_t tri[3] = {0, 1, 2}, quad[4] = {4, 5, 6, 7}, strip[4] = {0, 1, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(tri, 3, 0));
    ASSERT_TRUE(mesh->SetTriangles(quad, 4, 1, kTopologyQuads));
    ASSERT_TRUE(mesh->SetTriangles(strip, 4, 2, kTopologyTriangleStrip));
    std::vector<uint32_t> out;
    mesh->AppendSubMeshTriangles(out, 0);
    mesh->AppendSubMeshTriangles(out, 1);
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 1, 2, 4, 5, 6, 4, 6, 7}));
    out.clear();
    mesh->AppendSubMeshTriangles(out, 2);
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    mesh->GetTriangles(out);
    EXPECT_EQ(out.size(), 15u);
    EXPECT_EQ(mesh->GetPrimitiveCount(), 1u + 2 + 2);

    const uint32_t line[2] = {0, 1};
    ASSERT_TRUE(mesh->SetTriangles(line, 2, 2, kTopologyLines));
    LogCapture log;
    mesh->GetTriangles(out);
    EXPECT_TRUE(log.Contains("Submesh topology is lines or points"));
    EXPECT_EQ(out.size(), 9u);
    mesh->AppendSubMeshTriangles(out, 3);
    EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh index is out of bounds."));
}

TEST_F(MeshTest, ClearKeepsTheLayoutOnlyWhenAsked)
{
    for (bool keep : {true, false})
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> three = Ramp(3);
        mesh->SetVertices(three.data(), 3);
        mesh->SetNormals(three.data(), 3);
        const uint32_t tri[3] = {0, 1, 2};
        ASSERT_TRUE(mesh->SetTriangles(tri, 3, 0));
        mesh->Clear(keep);
        EXPECT_EQ(mesh->GetVertexCount(), 0u);
        EXPECT_EQ(mesh->GetAvailableChannels(), keep ? kEditPosition | kEditNormal : 0u);
        EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
        EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    }
}

TEST_F(MeshTest, RecalculateNormalsGivesFaceNormals)
{
    Mesh* mesh = NewMesh();
    const Vector3f square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(square, 4);
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(indices, 6, 0));
    mesh->RecalculateNormals();
    for (uint32_t v = 0; v < 4; ++v)
        EXPECT_EQ(EditChannelValue<Vector3f>(*mesh, kShaderChannelNormal, v).z, 1.0f);
}

TEST_F(MeshTest, CopyTransformedTurnsNormalsByTheInverseTranspose)
{
    Mesh* source = NewMesh();
    const Vector3f positions[3] = {{1, 1, 1}, {2, 0, 0}, {0, 3, 0}};
    const float s = std::sqrt(0.5f);
    const Vector3f normals[3] = {{s, s, 0}, {1, 0, 0}, {0, 0, 1}};
    const Vector4f tangents[3] = {{s, s, 0, -1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
    source->SetVertices(positions, 3);
    source->SetNormals(normals, 3);
    source->SetTangents(tangents, 3);
    const Vector4f white[3] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    source->SetColors(white, 3);
    const uint32_t tri[3] = {0, 1, 2};
    ASSERT_TRUE(source->SetTriangles(tri, 3, 0));

    Matrix4x4f scale;
    scale.SetIdentity();
    scale.Get(0, 0) = 2;
    Mesh* copy = NewMesh();
    copy->CopyTransformed(*source, scale);
    EXPECT_EQ(copy->GetAvailableChannels(), source->GetAvailableChannels());
    EXPECT_EQ(EditChannelValue<Vector3f>(*copy, kShaderChannelVertex, 0).x, 2.0f);
    const Vector3f n = EditChannelValue<Vector3f>(*copy, kShaderChannelNormal, 0);
    // (s/2, s, 0) renormalised.
    EXPECT_NEAR(n.x, 1 / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(n.y, 2 / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(Magnitude(n), 1.0f, 1e-5f);
    EXPECT_EQ(EditChannelValue<Vector4f>(*copy, kShaderChannelTangent, 0).w, -1.0f);
    EXPECT_EQ(copy->GetTotalIndexCount(), 3u);
    EXPECT_EQ(EditChannelValue<ColorRGBA32>(*copy, kShaderChannelColor, 2), ColorRGBA32(255, 255, 255, 255));

    // A zero scale has no inverse transpose: zero normals and tangents, never NaN.
    scale.Get(0, 0) = 0;
    copy->CopyTransformed(*source, scale);
    const Vector3f flat = EditChannelValue<Vector3f>(*copy, kShaderChannelNormal, 0);
    EXPECT_EQ(flat.x, 0.0f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_FALSE(std::isnan(EditChannelValue<Vector4f>(*copy, kShaderChannelTangent, 1).x));
}

TEST_F(MeshTest, CopyForOwnerMakesOneMeshPerOwner)
{
    Mesh* owner = NewMesh(); // any object stands for the owning component
    owner->SetName("Owner");
    // No mesh: a new one named after the owner.
    Mesh* made = Mesh::CopyForOwner(nullptr, *owner);
    m_Objects.push_back(made);
    EXPECT_STREQ(made->GetName(), "Owner");
    EXPECT_EQ(made->GetOwnerID(), owner->GetInstanceID());
    EXPECT_NE(made->GetMeshID(), 0u);
    EXPECT_EQ(Mesh::CopyForOwner(made, *owner), made);

    // A mesh without vertices is taken over itself.
    Mesh* empty = NewMesh();
    EXPECT_EQ(Mesh::CopyForOwner(empty, *owner), empty);
    EXPECT_EQ(empty->GetOwnerID(), owner->GetInstanceID());

    // A mesh with vertices is copied once; the copy is the owner's from then on.
    Mesh* shared = NewMesh();
    shared->SetName("Rock");
    const std::vector<Vector3f> three = Ramp(3);
    shared->SetVertices(three.data(), 3);
    Mesh* copy = Mesh::CopyForOwner(shared, *owner);
    m_Objects.push_back(copy);
    EXPECT_NE(copy, shared);
    EXPECT_STREQ(copy->GetName(), "Rock Instance");
    EXPECT_EQ(Mesh::CopyForOwner(copy, *owner), copy);
    EXPECT_EQ(shared->GetOwnerID(), 0);
}

// The player always plays its scene, so copying is silent there; outside play it warns of the leak.
TEST_F(MeshTest, CopyForOwnerOutsidePlayNamesTheLeak)
{
    Mesh* owner = NewMesh();
    Mesh* shared = NewMesh();
    const std::vector<Vector3f> three = Ramp(3);
    shared->SetVertices(three.data(), 3);
    for (const bool playing : {true, false})
    {
        LogCapture log;
        SetIsScenePlaying(playing);
        m_Objects.push_back(Mesh::CopyForOwner(shared, *owner));
        SetIsScenePlaying(true);
        EXPECT_EQ(log.Contains("Instantiating mesh due to calling MeshFilter.mesh during edit mode"), !playing);
    }
}
