#pragma once
// The geometry asset: vertex data, one 16-bit index buffer shared by its submeshes, bind poses, bone
// influences, blend shapes and bounds, with the editing operations scripts and generators call, the device
// buffer it fills lazily, the users it tells about changes, and its load and unload steps.
#include <cstdint>
#include <vector>

#include <string>

#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectUserList.h"

class VBO;
class MessageIdentifier;
class CompressedMesh;

enum MeshTopology
{
    kTopologyTriangles = 0,
    kTopologyTriangleStrip = 1,
    kTopologyQuads = 2,
    kTopologyLines = 3,
    kTopologyLineStrip = 4,
    kTopologyPoints = 5,
};

// The element types carry their stored form (defined with the mesh's transfer).
#define MESH_STORED_ELEMENT(TypeName)                       \
    static const char* GetTypeString() { return #TypeName; } \
    static constexpr bool kMightContainPPtr = false;         \
    template <class TransferFunction>                        \
    void Transfer(TransferFunction& transfer);

struct SubMesh
{
    MESH_STORED_ELEMENT(SubMesh)
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kTopologyTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;
};

struct BoneInfluence
{
    MESH_STORED_ELEMENT(BoneInfluence)
    float weight[4] = {};
    int32_t boneIndex[4] = {};
};

// The two-bone skin form: the first two influences, their weights scaled to sum to 1.
struct TwoBoneInfluence
{
    float weight0 = 0, weight1 = 0;
    int32_t boneIndex0 = 0, boneIndex1 = 0;
};

struct BlendShapeVertex
{
    MESH_STORED_ELEMENT(BlendShapeVertex)
    Vector3f vertex, normal, tangent;
    uint32_t index = 0;
};
struct MeshBlendShape
{
    MESH_STORED_ELEMENT(MeshBlendShape)
    uint32_t firstVertex = 0, vertexCount = 0;
    bool hasNormals = false, hasTangents = false;
};
struct MeshBlendShapeChannel
{
    MESH_STORED_ELEMENT(MeshBlendShapeChannel)
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0, frameCount = 0;
};
struct BlendShapeData
{
    MESH_STORED_ELEMENT(BlendShapeData)
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights;
    // The channel's name; empty for an index outside the channels.
    std::string GetChannelName(int64_t index) const;
    // The first channel of exactly that name (or name hash), or -1.
    int FindChannelByName(const std::string& name) const;
    int FindChannelByNameHash(uint32_t hash) const;
    // Frees the deltas, frames, channels and full weights.
    void Clear();
};

#undef MESH_STORED_ELEMENT

// A mesh's blend tables with their count: a skinning job on the device's thread holds them past the mesh's
// next change or its end.
class MeshBlendShapeTables : public SharedBlendShapeData
{
public:
    MeshBlendShapeTables() : SharedBlendShapeData(&tables) {}
    explicit MeshBlendShapeTables(const BlendShapeData& copy) : SharedBlendShapeData(&tables), tables(copy) {}
    BlendShapeData tables;
};

// SetIndices flags.
enum
{
    kMeshIndices16 = 1,
    kMeshMarkCollisionStale = 4,
    kMeshOnlyResizeRun = 8,
    kMeshWholeMeshRange = 16,
    kMeshRangeWithoutBounds = 32,
};

class Mesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(Mesh, NamedObject, 43)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::vector<uint8_t, StlAllocator<uint8_t, kMemVertexData>> IndexBuffer;
    typedef std::vector<SubMesh, StlAllocator<SubMesh, kMemGeometry>> SubMeshes;
    typedef LinkedUserListNode<Object> UserNode;

    Mesh(MemLabelId label, ObjectCreationMode mode);
    ~Mesh() override;

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override;

    // Data access.
    const VertexData& GetVertexData() const { return m_VertexData; }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    void SetStreamCompression(uint8_t compression) { m_StreamCompression = compression; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    const IndexBuffer& GetIndexBuffer() const { return m_IndexBuffer; }
    const SubMeshes& GetSubMeshes() const { return m_SubMeshes; }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    uint32_t GetSubMeshCount() const { return uint32_t(m_SubMeshes.size()); }
    const AABB& GetBounds() const { return m_LocalAABB; }
    std::vector<BoneInfluence>& GetSkin() { return m_Skin; }
    const std::vector<Matrix4x4f>& GetBindPoses() const { return m_BindPose; }
    const std::vector<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    void SetBoneNameHashes(const std::vector<uint32_t>& hashes) { m_BoneNameHashes = hashes; }
    void SetBindPoses(const Matrix4x4f* poses, uint32_t count);
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    // For a change: a copy of its own first while a skinning job still holds the tables.
    BlendShapeData& GetBlendShapeData();
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes->tables; }
    // The counted tables a skinning record reads.
    SharedBlendShapeData* GetSharedBlendShapeData() const { return m_Shapes; }
    uint32_t GetMeshID() const { return m_MeshID; }
    int32_t GetOwnerID() const { return m_OwnerID; }
    void SetOwnerID(int32_t id) { m_OwnerID = id; }

    // The stream layout and formats this mesh's vertices take on this device.
    const StreamLayout& GetStreamsLayout() const;
    const ChannelFormatTable& GetChannelsLayout() const;

    // Vertex layout and defaults.
    uint32_t ResizeVertices(uint32_t count, uint32_t channels, const StreamLayout& layout,
                            const ChannelFormatTable& formats);
    uint32_t FormatVertices(uint32_t count, uint32_t channels);
    void InitVertexChannels(uint32_t first, uint32_t count, uint32_t channels);
    void EnsureColorChannel(uint32_t requestedChannels);

    // Channel setters: a rejected array logs and changes nothing; stream-compressed meshes are left alone.
    void SetVertices(const Vector3f* vertices, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUV(int set, const Vector2f* uv, uint32_t count);
    void SetColors(const Vector4f* colors, uint32_t count); // r, g, b, a as floats
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void GetVertices(Vector3f* out) const;
    void GetUV(int set, Vector2f* out) const;

    // Indices and submeshes.
    void SetSubMeshCount(uint32_t count, bool recalculateBounds = true);
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int topology, uint32_t flags);
    bool SetTriangles(const uint32_t* indices, uint32_t count, uint32_t subMesh, int topology = kTopologyTriangles);
    const uint16_t* GetSubMeshIndexPointer(uint32_t subMesh) const;
    uint32_t GetTotalIndexCount() const { return uint32_t(m_IndexBuffer.size() / 2); }
    void UpdateSubMeshVertexRange(uint32_t subMesh);
    void GetTriangles(std::vector<uint32_t>& out) const;
    void AppendSubMeshTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const;
    uint32_t GetPrimitiveCount() const;

    // Bounds and normals.
    void RecalculateBounds();
    void SetBounds(const AABB& bounds);
    void RecalculateSubMeshBounds(uint32_t subMesh);
    void RecalculateNormals();

    void Clear(bool keepVertexLayout);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // The owner's own mesh: m when it is already the owner's, else a copy (or m itself when it has no vertex
    // block, or a new mesh when there is none) named and marked for the owner.
    static Mesh* CopyForOwner(Mesh* mesh, Object& owner);
    // Skin caches, built on first request and kept until the data they come from changes.
    // The largest bone index of the skin (0 without one); INT32_MAX when an index is negative, so that no
    // bind-pose count passes it.
    int32_t GetMaxBoneIndex();
    // The influences in the form of 4 (BoneInfluence), 2 (TwoBoneInfluence) or 1 (int32_t) bones per vertex;
    // null without skin or for another count.
    const void* GetSkinInfluence(int bonesPerVertex);
    // One box per bind pose in bind space around the vertices the bone influences (with blend-shape deltas);
    // a bone that influences none keeps an empty box.
    const std::vector<MinMaxBox>& GetCachedBoneBounds();

    void* GetCollisionTriangleMesh();
    void* GetCollisionConvexMesh();
    bool IsCollisionDataStale() const { return m_CollisionStale; }

    // Device buffer.
    VBO* GetSharedVBO(uint32_t channels);
    void UpdateVBO(uint32_t channels);
    void GetVertexBufferData(uint32_t channels, VertexBufferData& out);
    void GetIndexBufferData(IndexBufferData& out) const;
    bool CopyToVBO(uint32_t channels, VBO& buffer);
    void MarkDynamic() { m_Dynamic = true; }
    void SetChannelsDirty(uint32_t channels, bool indicesChanged);
    VBO* GetVBO() const { return m_VBO; }
    // Gives every mesh's device buffer back while the device still exists (before it is destroyed at
    // shutdown); a mesh drawn later builds its buffer again.
    static void ReleaseAllDeviceBuffers();
    uint32_t GetVBOChannels() const { return m_VBOChannels; }

    // Users.
    void AddUser(UserNode& node) { m_Users.AddFront(node); }
    void AddIntermediateUser(ObjectUserList::Node& node) { m_IntermediateUsers.AddFront(node); }
    void NotifyUsers(const MessageIdentifier& message);

    // The fence under which renderers last used this mesh's buffers; changes wait for it first.
    void SetFence(uint32_t fence)
    {
        m_FenceID = fence;
        m_FencePending = true;
    }
    void WaitForGPU();

    static void InitializeClass();
    static void CleanupClass();

private:
    friend class CompressedMesh;
    // Stored fields 12 to 15: raw data or the compressed record, by compression level and copy flag.
    void TransferVertexPayload(BinaryWriteTransfer& transfer);
    void TransferVertexPayload(BinaryReadTransfer& transfer);
    void TransferVertexPayload(TypeTreeTransfer& transfer);
    // Drops, with one error each, the parts of read data that do not fit together.
    void ValidateLoadedData();
    void MakeEmptyAfterFailedRead();

    void MarkCollisionStale();
    void ClearSkinCaches();
    void BoundsChanged();
    bool ChannelSetterAllowed(int channel, const void* data, uint32_t count, bool& remove);
    template <class T>
    void SetChannel(int channel, const T* data, uint32_t count);
    void ReleaseCollisionData();
    void DeleteVBO();
    bool SubMeshRunInBuffer(const SubMesh& subMesh) const;

    VertexData m_VertexData;
    uint8_t m_MeshCompression;
    uint8_t m_StreamCompression;
    bool m_IsReadable;
    bool m_KeepVertices;
    bool m_KeepIndices;
    uint32_t m_MeshID;
    int32_t m_MeshUsageFlags;
    IndexBuffer m_IndexBuffer;
    SubMeshes m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    MeshBlendShapeTables* m_Shapes; // never null; one reference is the mesh's
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash;
    std::vector<MinMaxBox> m_CachedBonesAABB;
    std::vector<BoneInfluence> m_Skin;
    std::vector<TwoBoneInfluence> m_TwoBoneSkin;
    std::vector<int32_t> m_OneBoneSkin;
    int32_t m_MaxBoneIndex;
    AABB m_LocalAABB;
    void* m_CollisionConvex;
    void* m_CollisionTriangles;
    bool m_CollisionStale;
    bool m_CollisionCooked; // the handles hold cooked streams between the two load steps
    bool m_IndicesReleased; // the device buffer keeps the only indices
    LinkedUserList<Object> m_Users;
    ObjectUserList m_IntermediateUsers;
    uint32_t m_FenceID;
    bool m_FencePending;
    int32_t m_OwnerID;
    VBO* m_VBO;
    uint32_t m_VBOChannels;
    bool m_VerticesDirty;
    bool m_IndicesDirty;
    bool m_Dynamic;
};

// The boxes of the bones (one per bind pose, given empty) grown by the positions each influences with a
// positive weight, each position widened by the blend-shape deltas that move it. Bone indices with positive
// weight must be below bindPoseCount (GetMaxBoneIndex).
void ComputeBoneBoxes(const Matrix4x4f* bindPoses, uint32_t bindPoseCount, const uint8_t* positions, uint32_t stride,
                      const BoneInfluence* influences, uint32_t vertexCount, const BlendShapeData& shapes,
                      MinMaxBox* outBoxes);
