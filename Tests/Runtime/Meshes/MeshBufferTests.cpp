// The mesh's device buffer on the recording device: lazy fills, channel growth, freed CPU copies, user
// messages, destruction and mesh ids; and the raw draws.
#include "Runtime/Meshes/MeshDraw.h"
#include "Tests/Runtime/Meshes/MeshTestSupport.h"

namespace
{
constexpr uint32_t kBufPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kBufNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kBufColor = 1u << kShaderChannelColor;
constexpr uint32_t kBufUV = 1u << kShaderChannelTexCoord0;
constexpr uint32_t kBufUV2 = 1u << kShaderChannelTexCoord1;

// An intermediate user: counts the two events.
struct BufferIntermediateUser : IObjectUser
{
    ObjectUserList::Node node{this};
    int deleted = 0, changed = 0;
    void OnAssetDeleted() override { ++deleted; }
    void OnAssetChanged() override { ++changed; }
};
} // namespace

class MeshBufferTest : public MeshTest
{
protected:
    // A triangle mesh of four vertices with normals and two triangles.
    Mesh* NewQuadMesh()
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> four = Ramp(4);
        mesh->SetVertices(four.data(), 4);
        mesh->SetNormals(four.data(), 4);
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        EXPECT_TRUE(mesh->SetTriangles(indices, 6, 0));
        return mesh;
    }
};

TEST_F(MeshBufferTest, AMeshWithoutIndicesHasNoBuffer)
{
    Mesh* mesh = NewQuadMesh();
    ASSERT_NE(mesh->GetSharedVBO(kBufPosition), nullptr);
    mesh->SetTriangles(nullptr, 0, 0);
    EXPECT_EQ(mesh->GetSharedVBO(kBufPosition), nullptr);
    EXPECT_EQ(mesh->GetVBO(), nullptr);
}

TEST_F(MeshBufferTest, ChannelSetsOnlyGrowAndRefillOnce)
{
    Mesh* mesh = NewQuadMesh();
    VBO* buffer = mesh->GetSharedVBO(kBufPosition);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Buffer(*mesh).vertexFills, 1);
    EXPECT_EQ(Buffer(*mesh).indexFills, 1);
    EXPECT_EQ(mesh->GetSharedVBO(kBufPosition | kBufNormal), buffer);
    EXPECT_EQ(Buffer(*mesh).vertexFills, 2);
    EXPECT_EQ(mesh->GetSharedVBO(kBufPosition), buffer);
    EXPECT_EQ(Buffer(*mesh).vertexFills, 2);
    EXPECT_EQ(Buffer(*mesh).indexFills, 1);
    EXPECT_EQ(mesh->GetVBOChannels(), kBufPosition | kBufNormal);
    EXPECT_EQ(Buffer(*mesh).lastIndices.count, 6u);
    EXPECT_EQ(Buffer(*mesh).lastIndices.topologyMask, 1u << kTopologyTriangles);

    // A changed position refills the vertices only.
    const std::vector<Vector3f> moved = Ramp(4, 2);
    mesh->SetVertices(moved.data(), 4);
    mesh->GetSharedVBO(kBufPosition);
    EXPECT_EQ(Buffer(*mesh).vertexFills, 3);
    EXPECT_EQ(Buffer(*mesh).indexFills, 1);
}

TEST_F(MeshBufferTest, SecondUVReadsTheFirstAndColourIsAddedAsWhite)
{
    Mesh* mesh = NewQuadMesh();
    const Vector2f uv[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    mesh->SetUV(0, uv, 4);
    mesh->GetSharedVBO(kBufPosition | kBufUV2);
    const VertexBufferData& filled = Buffer(*mesh).lastVertices;
    EXPECT_EQ(filled.channels[kShaderChannelTexCoord1].offset, filled.channels[kShaderChannelTexCoord0].offset);
    EXPECT_EQ(filled.channels[kShaderChannelTexCoord1].dimension, 2);
    EXPECT_NE(filled.streams[0].channelMask & kBufUV2, 0u);
    EXPECT_EQ(mesh->GetAvailableChannels() & kBufUV2, 0u); // the mesh itself gains no second set

    mesh->GetSharedVBO(kBufPosition | kBufColor);
    EXPECT_NE(mesh->GetAvailableChannels() & kBufColor, 0u);
    uint32_t stride = 0;
    const uint8_t* colors = mesh->GetVertexData().GetChannelData(kShaderChannelColor, stride);
    for (uint32_t v = 0; v < 4; ++v)
        EXPECT_EQ(colors[v * stride] & colors[v * stride + 3], 255);
}

TEST_F(MeshBufferTest, ANonReadableLoadedMeshGivesItsCopiesBack)
{
    Mesh* mesh = NewQuadMesh();
    mesh->SetIsReadable(false);
    mesh->FinishLoad(0);
    ASSERT_NE(mesh->GetVBO(), nullptr);
    EXPECT_EQ(mesh->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
    EXPECT_EQ(Buffer(*mesh).freedCopies, 1);
    EXPECT_EQ(Buffer(*mesh).lastVertices.channels[kShaderChannelColor].dimension, 1);
    EXPECT_NE(mesh->GetMeshID(), 0u);
    // From then on the buffer is drawn as it is.
    const int fills = Buffer(*mesh).vertexFills;
    EXPECT_EQ(mesh->GetSharedVBO(kBufPosition | kBufUV), mesh->GetVBO());
    EXPECT_EQ(Buffer(*mesh).vertexFills, fills);
}

TEST_F(MeshBufferTest, AMeshKeepingOnlyItsVerticesKeepsItsDeviceIndicesOnRefill)
{
    Mesh* mesh = NewQuadMesh();
    mesh->SetIsReadable(false);
    mesh->SetKeepVertices(true);
    mesh->FinishLoad(0);
    ASSERT_NE(mesh->GetVBO(), nullptr);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
    EXPECT_NE(mesh->GetVertexData().GetDataPtr(), nullptr);
    const int indexFills = Buffer(*mesh).indexFills;
    const int vertexFills = Buffer(*mesh).vertexFills;
    // More channels: the vertices are refilled and the buffer with its indices stays.
    VBO* buffer = mesh->GetSharedVBO(kBufPosition | kBufNormal | kBufColor);
    ASSERT_EQ(buffer, mesh->GetVBO());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Buffer(*mesh).vertexFills, vertexFills + 1);
    EXPECT_EQ(Buffer(*mesh).indexFills, indexFills);
}

TEST_F(MeshBufferTest, UsersHearOfChangesBoundsAndDeletion)
{
    Mesh* mesh = NewQuadMesh();
    MeshUserProbe* user = NewUser(*mesh);
    BufferIntermediateUser intermediate;
    mesh->AddIntermediateUser(intermediate.node);
    mesh->GetSharedVBO(kBufPosition | kBufNormal);
    const int fills = Buffer(*mesh).vertexFills;

    const std::vector<Vector3f> normals = Ramp(4);
    mesh->SetNormals(normals.data(), 4);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyMesh"}));

    mesh->GetSharedVBO(kBufPosition | kBufNormal);
    user->received.clear();
    mesh->SetBounds(AABB(Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyMeshBounds"}));
    EXPECT_EQ(intermediate.changed, 1);
    mesh->GetSharedVBO(kBufPosition | kBufNormal);
    EXPECT_EQ(Buffer(*mesh).vertexFills, fills + 1); // the normals, not the bounds
}

TEST_F(MeshBufferTest, DestructionTellsEveryUserFirst)
{
    Mesh* mesh = NewMesh();
    MeshUserProbe* leaving = NewUser(*mesh);
    leaving->unlinkWhenTold = true;
    MeshUserProbe* staying = NewUser(*mesh); // first in the list
    BufferIntermediateUser intermediate;
    mesh->AddIntermediateUser(intermediate.node);
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), mesh));
    DeleteObjectImmediately(mesh);
    EXPECT_EQ(staying->received, (std::vector<std::string>{"OnDidModifyMeshDelete"}));
    EXPECT_EQ(leaving->received, (std::vector<std::string>{"OnDidModifyMeshDelete"}));
    EXPECT_EQ(intermediate.deleted, 1);
    EXPECT_FALSE(staying->node.IsLinked());
    EXPECT_FALSE(intermediate.node.IsLinked());
}

// At shutdown every mesh gives its buffer back while the device exists; one drawn afterwards builds it again.
TEST_F(MeshBufferTest, AllDeviceBuffersGoBackAndComeBackOnUse)
{
    Mesh* first = NewQuadMesh();
    Mesh* second = NewQuadMesh();
    Mesh* withoutBuffer = NewQuadMesh();
    ASSERT_NE(first->GetSharedVBO(kBufPosition), nullptr);
    ASSERT_NE(second->GetSharedVBO(kBufPosition), nullptr);
    Mesh::ReleaseAllDeviceBuffers();
    for (Mesh* mesh : {first, second, withoutBuffer})
        EXPECT_EQ(mesh->GetVBO(), nullptr);
    ASSERT_NE(first->GetSharedVBO(kBufPosition), nullptr);
    EXPECT_EQ(Buffer(*first).vertexFills, 1);
    EXPECT_EQ(Buffer(*first).indexFills, 1);
}

TEST_F(MeshBufferTest, MeshIdsAreReusedMostRecentFirst)
{
    Mesh* a = NewMesh();
    Mesh* b = NewMesh();
    Mesh* c = NewMesh();
    for (Mesh* mesh : {a, b, c})
        mesh->FinishLoad(0);
    const uint32_t idA = a->GetMeshID(), idB = b->GetMeshID();
    EXPECT_NE(idA, 0u);
    EXPECT_NE(idA, idB);
    for (Mesh* mesh : {a, b})
    {
        m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), mesh));
        DeleteObjectImmediately(mesh);
    }
    Mesh* d = NewMesh();
    Mesh* e = NewMesh();
    d->FinishLoad(0);
    e->FinishLoad(0);
    EXPECT_EQ(d->GetMeshID(), idB);
    EXPECT_EQ(e->GetMeshID(), idA);
}

TEST_F(MeshBufferTest, ChangesWaitOnceForThePendingFence)
{
    Mesh* mesh = NewQuadMesh();
    mesh->SetFence(42);
    const std::vector<Vector3f> normals = Ramp(4);
    mesh->SetNormals(normals.data(), 4);
    mesh->SetNormals(normals.data(), 4);
    EXPECT_EQ(m_Device.CountOf("WaitOnCpuFence"), 1);
    EXPECT_EQ(m_Device.lastFence, 42u);
}

TEST_F(MeshBufferTest, CopyToVBOFillsAnotherBuffer)
{
    Mesh* mesh = NewQuadMesh();
    RecordingVBO own;
    EXPECT_TRUE(mesh->CopyToVBO(kBufPosition, own));
    EXPECT_EQ(own.vertexFills, 1);
    EXPECT_EQ(own.lastIndices.count, 6u);
    Mesh* empty = NewMesh();
    EXPECT_FALSE(empty->CopyToVBO(kBufPosition, own));
}

TEST_F(MeshBufferTest, RawDrawsClampTheSubmeshAndNeedABuffer)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> nine = Ramp(9);
    mesh->SetVertices(nine.data(), 9);
    mesh->SetSubMeshCount(3);
    for (uint32_t s = 0; s < 3; ++s)
    {
        const uint32_t tri[3] = {3 * s, 3 * s + 1, 3 * s + 2};
        ASSERT_TRUE(mesh->SetTriangles(tri, 3, s));
    }
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    DrawMeshRaw(binding, *mesh, 7);
    ASSERT_EQ(Buffer(*mesh).draws.size(), 1u);
    const RecordingVBO::Draw& draw = Buffer(*mesh).draws[0];
    EXPECT_EQ(draw.firstIndexByte, 12u);
    EXPECT_EQ(draw.indexCount, 3u);
    EXPECT_EQ(draw.firstVertex, 6u);
    EXPECT_EQ(draw.vertexCount, 3u);
    DrawSubMeshFromBuffer(*mesh->GetVBO(), *mesh, binding, -4);
    EXPECT_EQ(Buffer(*mesh).draws.back().firstIndexByte, 0u);

    // No submeshes, or no indices: nothing is drawn.
    RecordingVBO& buffer = Buffer(*mesh);
    mesh->SetSubMeshCount(0);
    DrawSubMeshFromBuffer(buffer, *mesh, binding, 0);
    EXPECT_EQ(buffer.draws.size(), 2u);
    Mesh* bare = NewMesh();
    bare->SetVertices(nine.data(), 9);
    DrawMeshRaw(binding, *bare, 0);
    EXPECT_EQ(bare->GetVBO(), nullptr);
}
