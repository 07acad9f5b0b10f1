#include "Runtime/Physics/CollisionMeshCooking.h"

#include <cstring>

#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kStreamLimit = 0xFFFFFFFFu;

uint32_t HashPosition(const Vector3f& p)
{
    // Adding 0 turns -0 into +0, which compares equal to it.
    uint32_t bits[3];
    const float xyz[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    std::memcpy(bits, xyz, sizeof(bits));
    uint32_t h = bits[0] * 73856093u;
    h ^= bits[1] * 19349663u;
    h ^= bits[2] * 83492791u;
    return h ^ (h >> 15);
}

uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t size = 1;
    while (size < value)
        size <<= 1;
    return size;
}

// Indices of the submesh in 16 bits, or false when its run lies outside the index buffer.
bool SubMeshIndices(const Mesh& mesh, uint32_t subMesh, const uint16_t*& indices, uint32_t& count)
{
    const SubMesh& source = mesh.GetSubMesh(subMesh);
    const uint64_t end = uint64_t(source.firstByte) + uint64_t(source.indexCount) * 2;
    count = source.indexCount;
    indices = count != 0 ? mesh.GetSubMeshIndexPointer(subMesh) : nullptr;
    return count == 0 || (end <= mesh.GetIndexBuffer().size() && indices != nullptr);
}
} // namespace

// ------------------------------------------------------------------------------------------------- MemoryStream

MemoryStream::MemoryStream(uint32_t initialCapacity)
    : m_OwnsBuffer(true), m_ReadPosition(0), m_Length(0), m_Capacity(0), m_Buffer(nullptr)
{
    if (initialCapacity > 0)
    {
        m_Buffer = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemPhysics, initialCapacity, 16));
        m_Capacity = m_Buffer != nullptr ? initialCapacity : 0;
    }
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ORVEL_FREE(kMemPhysics, m_Buffer);
}

void MemoryStream::readBuffer(void* buffer, uint32_t size) const
{
    // Only written bytes are read; beyond them nothing is copied.
    if (uint64_t(m_ReadPosition) + size > m_Length || size == 0)
        return;
    std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
}

template <class T>
T MemoryStream::ReadValue() const
{
    T value{};
    readBuffer(&value, sizeof(T));
    return value;
}

uint8_t MemoryStream::readByte() const { return ReadValue<uint8_t>(); }
uint16_t MemoryStream::readWord() const { return ReadValue<uint16_t>(); }
uint32_t MemoryStream::readDword() const { return ReadValue<uint32_t>(); }
float MemoryStream::readFloat() const { return ReadValue<float>(); }
double MemoryStream::readDouble() const { return ReadValue<double>(); }

physics::Stream& MemoryStream::storeBuffer(const void* buffer, uint32_t size)
{
    if (size == 0)
        return *this;
    if (uint64_t(m_Length) + size > kStreamLimit)
    {
        ErrorString("A memory stream cannot grow beyond 4 GiB; the store was refused.");
        return *this;
    }
    if (m_Length + size >= m_Capacity)
    {
        uint64_t grown = uint64_t(m_Capacity) + (size > 4096 ? uint64_t(size) * 2 : 4096u);
        if (grown > kStreamLimit)
            grown = kStreamLimit;
        uint8_t* bigger = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemPhysics, size_t(grown), 16));
        if (bigger == nullptr)
            return *this;
        if (m_Length > 0)
            std::memcpy(bigger, m_Buffer, m_Length);
        if (m_OwnsBuffer && m_Buffer != nullptr)
            ORVEL_FREE(kMemPhysics, m_Buffer);
        m_Buffer = bigger;
        m_OwnsBuffer = true;
        m_Capacity = uint32_t(grown);
    }
    std::memcpy(m_Buffer + m_Length, buffer, size);
    m_Length += size;
    return *this;
}

physics::Stream& MemoryStream::storeByte(uint8_t value) { return storeBuffer(&value, sizeof(value)); }
physics::Stream& MemoryStream::storeWord(uint16_t value) { return storeBuffer(&value, sizeof(value)); }
physics::Stream& MemoryStream::storeDword(uint32_t value) { return storeBuffer(&value, sizeof(value)); }
physics::Stream& MemoryStream::storeFloat(float value) { return storeBuffer(&value, sizeof(value)); }
physics::Stream& MemoryStream::storeDouble(double value) { return storeBuffer(&value, sizeof(value)); }

// ------------------------------------------------------------------------------------------------- Extraction

bool ExtractCollisionData(const Mesh& mesh, CollisionTempVector<Vector3f>& positions,
                          CollisionTempVector<uint16_t>& indices, CollisionTempVector<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    uint32_t stride = 0;
    const uint8_t* source = mesh.GetVertexData().GetChannelData(kShaderChannelVertex, stride);
    if (source == nullptr || mesh.GetVertexData().GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
    {
        ErrorStringObject("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                          mesh.GetInstanceID());
        return false;
    }
    if (vertexCount > 65536)
    {
        ErrorStringObject("Failed to extract collision data: the mesh has more than 65536 vertices.",
                          mesh.GetInstanceID());
        return false;
    }
    CollisionTempVector<Vector3f> all(vertexCount);
    for (uint32_t v = 0; v < vertexCount; v++)
        std::memcpy(&all[v], source + size_t(v) * stride, sizeof(Vector3f));

    std::vector<uint32_t, StlAllocator<uint32_t, kMemTempAlloc>> triangles;
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); s++)
    {
        const int32_t topology = mesh.GetSubMesh(s).topology;
        const uint16_t* run = nullptr;
        uint32_t count = 0;
        if (topology != kTopologyTriangles && topology != kTopologyTriangleStrip)
        {
            ErrorStringObject("Failed to extract collision data: non-triangle mesh.", mesh.GetInstanceID());
            return false;
        }
        if (!SubMeshIndices(mesh, s, run, count))
        {
            ErrorStringObject("Failed to extract collision data: an index lies beyond the vertices.",
                              mesh.GetInstanceID());
            return false;
        }
        if (topology == kTopologyTriangles)
            triangles.insert(triangles.end(), run, run + count);
        else if (count >= 3)
        {
            const size_t first = triangles.size();
            triangles.resize(first + size_t(CountTrianglesInStrip(run, int(count))) * 3);
            StripToTriangles32(run, int(count), triangles.data() + first);
        }
    }
    for (uint32_t index : triangles)
        if (index >= vertexCount)
        {
            ErrorStringObject("Failed to extract collision data: an index lies beyond the vertices.",
                              mesh.GetInstanceID());
            return false;
        }

    // Weld: an open-addressed table of welded indices, as large as the next power of two of the vertex count;
    // at most vertexCount entries go in, so a probe always ends on a match or a free slot.
    const uint32_t size = NextPowerOfTwo(vertexCount);
    const uint32_t mask = size - 1;
    CollisionTempVector<int32_t> table(size, -1);
    positions.clear();
    positions.reserve(vertexCount);
    remap.resize(vertexCount);
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        const Vector3f& p = all[v];
        uint32_t slot = HashPosition(p) & mask;
        while (true)
        {
            const int32_t entry = table[slot];
            if (entry < 0)
            {
                table[slot] = int32_t(positions.size());
                remap[v] = uint16_t(positions.size());
                positions.push_back(p);
                break;
            }
            const Vector3f& q = positions[size_t(entry)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
            {
                remap[v] = uint16_t(entry);
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
    indices.resize(triangles.size());
    for (size_t i = 0; i < triangles.size(); i++)
        indices[i] = remap[triangles[i]];
    return true;
}

// ------------------------------------------------------------------------------------------------- Cooking

bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformKind, MemoryStream& stream)
{
    CollisionTempVector<Vector3f> positions;
    CollisionTempVector<uint16_t> indices, remap;
    if (!ExtractCollisionData(mesh, positions, indices, remap))
        return false;
    if (transformKind != 0)
        for (Vector3f& p : positions)
            p = matrix.MultiplyPoint3(p);
    // The kit takes no mesh of a single triangle: it gets the same triangle twice.
    if (indices.size() == 3)
        indices.insert(indices.end(), {indices[0], indices[1], indices[2]});
    if (convex)
    {
        physics::ConvexMeshDesc desc;
        desc.numVertices = uint32_t(positions.size());
        desc.pointStrideBytes = 12;
        desc.points = positions.data();
        desc.flags = physics::kComputeConvex;
        return physics::Cooking::CookConvexMesh(desc, stream);
    }
    physics::TriangleMeshDesc desc;
    desc.numVertices = uint32_t(positions.size());
    desc.numTriangles = uint32_t(indices.size() / 3);
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = positions.data();
    desc.triangles = indices.data();
    desc.flags = physics::k16BitIndices | ((transformKind & 4) != 0 ? physics::kFlipNormals : 0u);
    desc.heightFieldVerticalAxis = 255;
    desc.heightFieldVerticalExtent = 0.0f;
    desc.convexEdgeThreshold = 0.001f;
    return physics::Cooking::CookTriangleMesh(desc, stream);
}

void* CreateKitMeshFromStream(bool convex, const MemoryStream& stream)
{
    physics::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    if (convex)
        return sdk->createConvexMesh(stream);
    return sdk->createTriangleMesh(stream);
}

void* CreateKitMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformKind)
{
    MemoryStream stream(0);
    if (!CookMesh(mesh, convex, matrix, transformKind, stream))
        return nullptr;
    return CreateKitMeshFromStream(convex, stream);
}

MemoryStream* CookMeshToStream(const Mesh& mesh, bool convex)
{
    MemoryStream* stream = ORVEL_NEW(MemoryStream, kMemPhysics)(0);
    Matrix4x4f identity;
    identity.SetIdentity();
    CookMesh(mesh, convex, identity, 0, *stream);
    return stream;
}
