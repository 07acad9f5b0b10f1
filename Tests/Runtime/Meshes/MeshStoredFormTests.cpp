// The mesh's stored form: field order and element sizes, the raw form of in-memory copies, the compressed
// form on write and read, and the checks a read mesh passes before anything uses it.
#include <algorithm>
#include <cstring>
#include <functional>

#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Meshes/MeshTestSupport.h"

namespace
{
class MeshStoredFormTest : public MeshTest
{
protected:
    // A quad of 4 vertices (normals, UV0) and 6 indices.
    Mesh* QuadMesh(const char* name = "")
    {
        Mesh* mesh = NewMesh();
        mesh->SetName(name);
        const Vector3f positions[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0.5f), Vector3f(-1, 1, 0)};
        const Vector3f normals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0.6f, 0.8f), Vector3f(0, 0, 1)};
        const Vector2f uv[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
        mesh->SetVertices(positions, 4);
        mesh->SetNormals(normals, 4);
        mesh->SetUV(0, uv, 4);
        const uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
        EXPECT_TRUE(mesh->SetTriangles(indices, 6, 0));
        return mesh;
    }
    static std::vector<UInt8> Body(Mesh& mesh, UInt32 flags = kNoTransferInstructionFlags)
    {
        std::vector<UInt8> bytes;
        WriteObjectToMemory(mesh, bytes, flags);
        return bytes;
    }
    Mesh* Read(const std::vector<UInt8>& bytes, UInt32 flags = kNoTransferInstructionFlags)
    {
        Mesh* mesh = NewMesh();
        ReadObjectFromMemory(*mesh, bytes, flags);
        return mesh;
    }
    static std::vector<uint8_t> VertexBytes(const Mesh& mesh)
    {
        const VertexData& data = mesh.GetVertexData();
        return std::vector<uint8_t>(data.GetDataPtr(), data.GetDataPtr() + data.GetDataSize());
    }
    template <class T>
    static size_t MeshStoredSize(T& value)
    {
        std::vector<UInt8> bytes;
        MemoryCacheWriter sink(bytes);
        BinaryWriteTransfer transfer;
        transfer.GetCacheWriter().InitWrite(sink);
        if constexpr (std::is_same_v<T, VertexData>)
            value.TransferWrite(transfer);
        else
            transfer.Transfer(value, "value");
        transfer.GetCacheWriter().CompleteWriting();
        return bytes.size();
    }
    static size_t Find(const std::vector<UInt8>& bytes, const void* pattern, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(pattern);
        return size_t(std::search(bytes.begin(), bytes.end(), p, p + size) - bytes.begin());
    }
};

TEST_F(MeshStoredFormTest, TypeTreeListsTheFieldsInOrderWithTheirFlags)
{
    Mesh* mesh = QuadMesh();
    TypeTree tree;
    BuildTypeTree(*mesh, tree, kNoTransferInstructionFlags);
    const char* names[] = {"m_Name", "m_SubMeshes", "m_Shapes", "m_BindPose", "m_BoneNameHashes", "m_RootBoneNameHash",
                           "m_MeshCompression", "m_StreamCompression", "m_IsReadable", "m_KeepVertices",
                           "m_KeepIndices", "m_IndexBuffer", "m_Skin", "m_VertexData", "m_CompressedMesh",
                           "m_LocalAABB", "m_MeshUsageFlags"};
    ASSERT_EQ(tree.GetChildCount(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
    {
        EXPECT_EQ(tree.GetChild(i).m_Name, names[i]);
        const UInt32 expected = i > 0 ? 1u : 0u;
        EXPECT_EQ(tree.GetChild(i).m_MetaFlag & kHideInEditorMask, expected) << names[i];
    }
    EXPECT_EQ(tree.GetChild(14).m_Type, "CompressedMesh");
    EXPECT_EQ(tree.GetChild(14).GetChildCount(), 11u);
    EXPECT_EQ(tree.GetChild(14).GetChild(5).m_Name, "m_Weights");
    EXPECT_EQ(tree.GetChild(14).GetChild(5).GetChildCount(), 3u); // the integer form: no range or start
    EXPECT_EQ(tree.GetChild(15).m_ByteSize, 24);
    const TypeTree* center = FindTypeTreeChildByPath(tree, "m_LocalAABB.m_Center");
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->m_MetaFlag & 0x200000u, 0x200000u);
    const TypeTree* subMesh = FindTypeTreeChildByPath(tree, "m_SubMeshes.Array.data");
    ASSERT_NE(subMesh, nullptr);
    EXPECT_EQ(subMesh->m_ByteSize, 44);
    const TypeTree* influence = FindTypeTreeChildByPath(tree, "m_Skin.Array.data");
    ASSERT_NE(influence, nullptr);
    EXPECT_EQ(influence->m_ByteSize, 32);
    EXPECT_EQ(influence->GetChild(4).m_Name, "boneIndex[0]");
}

TEST_F(MeshStoredFormTest, EachStoredElementTakesItsSize)
{
    struct Case
    {
        const char* what;
        std::function<void(Mesh&)> addOne;
        size_t bytes;
    } cases[] = {
        {"submesh", [](Mesh& m) { m.SetSubMeshCount(2, false); }, 44},
        {"blend-shape delta", [](Mesh& m) { m.GetBlendShapeData().vertices.emplace_back(); }, 40},
        // hasNormals true, hasTangents false: 10 bytes and 2 of alignment.
        {"blend-shape frame", [](Mesh& m) { m.GetBlendShapeData().shapes.push_back(MeshBlendShape{0, 1, true, false}); }, 12},
        {"bind pose", [](Mesh& m) { const Matrix4x4f one = Matrix4x4f().SetIdentity(); m.SetBindPoses(&one, 1); }, 64},
        {"bone influence", [](Mesh& m) { m.GetSkin().emplace_back(); }, 32},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = QuadMesh();
        const size_t before = Body(*mesh).size();
        c.addOne(*mesh);
        EXPECT_EQ(Body(*mesh).size() - before, c.bytes) << c.what;
    }
}

TEST_F(MeshStoredFormTest, BindPosesAreStoredRowByRow)
{
    Mesh* mesh = QuadMesh();
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(5, 6, 7));
    mesh->SetBindPoses(&pose, 1);
    const float rows[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
    const std::vector<UInt8> body = Body(*mesh);
    EXPECT_LT(Find(body, rows, sizeof(rows)), body.size());
    Mesh* back = Read(body);
    ASSERT_EQ(back->GetBindPoses().size(), 1u);
    EXPECT_EQ(std::memcmp(back->GetBindPoses()[0].GetPtr(), pose.GetPtr(), 64), 0);
}

TEST_F(MeshStoredFormTest, ACompressedMeshCopiedInMemoryStoresRawDataAndReadsBackIdentical)
{
    Mesh* mesh = QuadMesh();
    mesh->GetSkin().assign(4, BoneInfluence{{0.6f, 0.4f, 0, 0}, {1, 0, 0, 0}});
    mesh->SetMeshCompression(2);
    std::vector<UInt8> copyBody = Body(*mesh, kSerializeForCopy);
    mesh->SetMeshCompression(0);
    std::vector<UInt8> rawBody = Body(*mesh);
    mesh->SetMeshCompression(2);
    // The same bytes as an uncompressed mesh's but for the level byte: raw data and an empty record.
    ASSERT_EQ(copyBody.size(), rawBody.size());
    size_t differences = 0;
    for (size_t i = 0; i < copyBody.size(); ++i)
        differences += copyBody[i] != rawBody[i];
    EXPECT_EQ(differences, 1u);

    Mesh* copy = Read(copyBody, kSerializeForCopy);
    EXPECT_EQ(copy->GetMeshCompression(), 2);
    EXPECT_EQ(VertexBytes(*copy), VertexBytes(*mesh));
    EXPECT_EQ(copy->GetIndexBuffer(), mesh->GetIndexBuffer());
    ASSERT_EQ(copy->GetSkin().size(), 4u);
    EXPECT_EQ(copy->GetSkin()[3].weight[1], 0.4f);
    EXPECT_EQ(Body(*copy, kSerializeForCopy), copyBody);

    // Written for a file, the same mesh is compressed and reads back within its quantisation.
    const std::vector<UInt8> fileBody = Body(*mesh);
    Mesh* loaded = Read(fileBody);
    EXPECT_EQ(loaded->GetIndexBuffer(), mesh->GetIndexBuffer());
    std::vector<Vector3f> positions(4), original(4);
    loaded->GetVertices(positions.data());
    mesh->GetVertices(original.data());
    for (int v = 0; v < 4; ++v)
        EXPECT_NEAR(positions[v].z, original[v].z, 2.0f / 65535);
    ASSERT_EQ(loaded->GetSkin().size(), 4u);
    EXPECT_NEAR(loaded->GetSkin()[0].weight[0], 0.6f, 1.0f / 31);
}

TEST_F(MeshStoredFormTest, ACompressedReadPassesOverTheRawFieldsWhateverTheyHold)
{
    Mesh* mesh = QuadMesh();
    mesh->SetMeshCompression(2);
    const std::vector<UInt8> compressed = Body(*mesh);
    // Another mesh's raw section, its vertex-channel table made unreadable, stands in the compressed body.
    Mesh* other = NewMesh();
    const std::vector<Vector3f> three = Ramp(3);
    other->SetVertices(three.data(), 3);
    const uint32_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(other->SetTriangles(triangle, 3, 0));
    const std::vector<UInt8> otherCopy = Body(*other, kSerializeForCopy);

    // Both have the same fields before the raw section, so it starts at the same place in both.
    CompressedMesh record, emptyRecord;
    record.Compress(*mesh, 2);
    VertexData emptyVertices;
    const size_t tail = 24 + 4;
    const size_t ownRaw = 8 + (MeshStoredSize(emptyVertices) + 3) / 4 * 4;
    const size_t header = compressed.size() - tail - MeshStoredSize(record) - ownRaw;
    const size_t otherRaw = otherCopy.size() - header - tail - MeshStoredSize(emptyRecord);
    ASSERT_EQ(std::vector<UInt8>(compressed.begin() + std::ptrdiff_t(header), compressed.begin() + std::ptrdiff_t(header + 4)),
              std::vector<UInt8>(4, 0));
    std::vector<UInt8> spliced(compressed.begin(), compressed.begin() + std::ptrdiff_t(header));
    spliced.insert(spliced.end(), otherCopy.begin() + std::ptrdiff_t(header),
                   otherCopy.begin() + std::ptrdiff_t(header + otherRaw));
    spliced.insert(spliced.end(), compressed.begin() + std::ptrdiff_t(header + ownRaw), compressed.end());
    // The first channel's format byte: after the index count, 3 indices and padding, the skin count, the
    // channel mask, the vertex count, the table's count and the channel's stream and offset bytes.
    spliced[header + 4 + 8 + 4 + 4 + 4 + 4 + 2] = 0x7F;

    LogCapture log;
    Mesh* plain = Read(compressed);
    Mesh* withJunk = Read(spliced);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(withJunk->GetVertexCount(), 4u);
    EXPECT_EQ(VertexBytes(*withJunk), VertexBytes(*plain));
    EXPECT_EQ(withJunk->GetIndexBuffer(), plain->GetIndexBuffer());
    EXPECT_EQ(withJunk->GetIndexBuffer(), mesh->GetIndexBuffer());
}

TEST_F(MeshStoredFormTest, ReadDataThatReachesOutsideItselfIsDroppedPartByPart)
{
    const uint16_t quadIndices[6] = {0, 1, 2, 2, 3, 0};
    struct Case
    {
        const char* what;
        std::function<void(Mesh&)> beforeWrite;
        std::function<void(std::vector<UInt8>&)> patch;
        const char* error;
        std::function<void(Mesh&)> check;
    } cases[] = {
        {"index run past the buffer", nullptr, [](std::vector<UInt8>& b) { b[16] = 7; }, "submeshes whose indices",
         [](Mesh& m) { EXPECT_EQ(m.GetSubMesh(0).indexCount, 0u); }},
        {"odd first byte", nullptr, [](std::vector<UInt8>& b) { b[12] = 1; b[16] = 2; }, "submeshes whose indices",
         [](Mesh& m) { EXPECT_EQ(m.GetSubMesh(0).indexCount, 0u); }},
        {"vertex range past the vertices", nullptr, [](std::vector<UInt8>& b) { b[28] = 9; },
         "submeshes whose indices", [](Mesh& m) { EXPECT_EQ(m.GetSubMesh(0).vertexCount, 0u); }},
        {"index past the vertices", nullptr,
         [&](std::vector<UInt8>& b) { b[Find(b, quadIndices, sizeof(quadIndices)) + 4] = 4; }, "submeshes whose indices",
         [](Mesh& m) { EXPECT_EQ(m.GetSubMesh(0).indexCount, 0u); }},
        {"skin of another length", [](Mesh& m) { m.GetSkin().resize(3); }, nullptr, "bone influences for 4 vertices",
         [](Mesh& m) { EXPECT_TRUE(m.GetSkin().empty()); }},
        {"delta past the vertices",
         [](Mesh& m) {
             BlendShapeData& shapes = m.GetBlendShapeData();
             shapes.vertices.push_back(BlendShapeVertex{Vector3f(0, 0, 1), {}, {}, 4});
             shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
             shapes.fullWeights.push_back(100);
         },
         nullptr, "moves vertex 4 of 4", [](Mesh& m) { EXPECT_TRUE(m.GetBlendShapeData().vertices.empty()); }},
        {"channel past the frames",
         [](Mesh& m) { m.GetBlendShapeData().channels.push_back(MeshBlendShapeChannel{"smile", 1, 0, 1}); },
         nullptr, "channel 'smile'", [](Mesh& m) { EXPECT_TRUE(m.GetBlendShapeData().channels.empty()); }},
        {"frame without its full weight",
         [](Mesh& m) { m.GetBlendShapeData().shapes.push_back(MeshBlendShape{0, 0, false, false}); }, nullptr,
         "full weights", [](Mesh& m) { EXPECT_TRUE(m.GetBlendShapeData().shapes.empty()); }},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = QuadMesh("Tile"); // the name takes 4 + 4 bytes: submesh 0 starts at 12
        if (c.beforeWrite)
            c.beforeWrite(*mesh);
        std::vector<UInt8> body = Body(*mesh);
        if (c.patch)
            c.patch(body);
        LogCapture log;
        Mesh* back = Read(body);
        EXPECT_TRUE(log.Contains("Mesh 'Tile'")) << c.what << ": " << log.Text();
        EXPECT_TRUE(log.Contains(c.error)) << c.what << ": " << log.Text();
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
        c.check(*back);
        // The rest is kept as stored.
        EXPECT_EQ(back->GetVertexCount(), 4u) << c.what;
        back->FinishLoad(0);
        EXPECT_EQ(back->GetSkinInfluence(4) == nullptr, back->GetSkin().empty());
    }

    // A valid mesh loads unchanged and without a word.
    Mesh* mesh = QuadMesh("Tile");
    LogCapture log;
    Mesh* back = Read(Body(*mesh));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(back->GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(VertexBytes(*back), VertexBytes(*mesh));
}

TEST_F(MeshStoredFormTest, ACompressedRecordThatDoesNotFitLeavesTheMeshEmpty)
{
    Mesh* mesh = QuadMesh("Tile");
    mesh->SetMeshCompression(1);
    std::vector<UInt8> body = Body(*mesh);
    // The record's first field is the position count: 12 values become 13.
    const size_t tail = 24 + 4;
    CompressedMesh record;
    record.Compress(*mesh, 1);
    const size_t recordStart = body.size() - tail - MeshStoredSize(record);
    ASSERT_EQ(body[recordStart], 12);
    body[recordStart] = 13;
    LogCapture log;
    Mesh* back = Read(body);
    EXPECT_TRUE(log.Contains("Mesh 'Tile' has a compressed record that cannot be read")) << log.Text();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(back->GetVertexCount(), 0u);
    EXPECT_TRUE(back->GetIndexBuffer().empty());
    EXPECT_EQ(back->GetSubMeshCount(), 1u);
    EXPECT_EQ(back->GetSubMesh(0).indexCount, 0u);
    back->FinishLoad(0);
}

TEST_F(MeshStoredFormTest, CopyForOwnerCopiesTheData)
{
    Mesh* owner = NewMesh();
    Mesh* shared = QuadMesh("Rock");
    shared->GetSkin().assign(4, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    Mesh* copy = Mesh::CopyForOwner(shared, *owner);
    m_Objects.push_back(copy);
    ASSERT_NE(copy, shared);
    EXPECT_EQ(copy->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetIndexBuffer(), shared->GetIndexBuffer());
    EXPECT_EQ(copy->GetSkin().size(), 4u);
    std::vector<Vector2f> uv(4);
    copy->GetUV(0, uv.data());
    EXPECT_EQ(uv[2].x, 1.0f);
    EXPECT_EQ(copy->GetSubMesh(0).indexCount, 6u);
    EXPECT_STREQ(copy->GetName(), "Rock Instance");
}
} // namespace
