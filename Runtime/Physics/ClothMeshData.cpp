// The cloth's buffers from its mesh, its cooked layer mesh, and the render data that follows the simulation.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
constexpr uint32_t kMaxClothVertices = 65536; // every cloth index is 16-bit
constexpr uint16_t kNoRenderVertex = 0xFFFF;

// A float channel of the mesh into count entries of out (sized capacity); empty when the mesh lacks it.
template <class T>
void ReadFloatChannel(const Mesh& mesh, int channel, uint32_t count, uint32_t capacity, std::vector<T>& out)
{
    out.clear();
    const VertexData& data = mesh.GetVertexData();
    uint32_t stride = 0;
    const uint8_t* source = data.GetChannelData(channel, stride);
    if (source == nullptr || data.GetChannel(channel).format != kChannelFormatFloat ||
        data.GetChannel(channel).dimension * sizeof(float) < sizeof(T))
        return;
    out.assign(capacity, T());
    for (uint32_t v = 0; v < count && v < mesh.GetVertexCount(); v++)
        std::memcpy(&out[v], source + size_t(v) * stride, sizeof(T));
}

void ReadColors(const Mesh& mesh, uint32_t count, uint32_t capacity, std::vector<ColorRGBA32>& out)
{
    out.clear();
    const VertexData& data = mesh.GetVertexData();
    uint32_t stride = 0;
    const uint8_t* source = data.GetChannelData(kShaderChannelColor, stride);
    if (source == nullptr)
        return;
    const ChannelInfo& info = data.GetChannel(kShaderChannelColor);
    const bool bytes = info.format == kChannelFormatColor;
    if (!bytes && !(info.format == kChannelFormatFloat && info.dimension == 4))
        return;
    out.assign(capacity, ColorRGBA32());
    for (uint32_t v = 0; v < count && v < mesh.GetVertexCount(); v++)
    {
        const uint8_t* at = source + size_t(v) * stride;
        if (bytes)
        {
            std::memcpy(&out[v], at, 4);
            continue;
        }
        float c[4];
        std::memcpy(c, at, sizeof c);
        uint8_t b[4];
        for (int k = 0; k < 4; k++)
            b[k] = uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        out[v] = ColorRGBA32(b[0], b[1], b[2], b[3]);
    }
}

// Whether mesh vertex a and b carry the same uvs and colour (each only when the mesh has it).
bool SameSeamAttributes(const Mesh& mesh, uint32_t a, uint32_t b)
{
    const VertexData& data = mesh.GetVertexData();
    for (int channel : {int(kShaderChannelTexCoord0), int(kShaderChannelTexCoord1), int(kShaderChannelColor)})
    {
        uint32_t stride = 0;
        const uint8_t* source = data.GetChannelData(channel, stride);
        if (source == nullptr)
            continue;
        const ChannelInfo& info = data.GetChannel(channel);
        const size_t size = size_t(info.dimension) * GetChannelFormatSize(info.format);
        if (std::memcmp(source + size_t(a) * stride, source + size_t(b) * stride, size) != 0)
            return false;
    }
    return true;
}
} // namespace

bool Cloth::SetupMeshData(Mesh& mesh, bool worldSpace, uint32_t multiplier, std::vector<uint16_t>* meshRemap)
{
    CollisionTempVector<Vector3f> welded;
    CollisionTempVector<uint16_t> weldedIndices;
    CollisionTempVector<uint16_t> remap;
    if (!ExtractCollisionData(mesh, welded, weldedIndices, remap))
        return false;
    const uint32_t V = uint32_t(welded.size());
    const uint32_t I = uint32_t(weldedIndices.size());
    const uint32_t meshVertices = mesh.GetVertexCount();
    if (meshRemap != nullptr)
        meshRemap->assign(remap.begin(), remap.begin() + std::min<size_t>(remap.size(), meshVertices));

    // The remap stays when a vertex the weld folded differs from its welded one in uvs or colour, or when the
    // weld moved vertices so that welded vertex k is not mesh vertex k (its attributes would be another's).
    bool keepRemap = false;
    for (uint32_t i = 0; i < V && !keepRemap; i++)
        keepRemap = remap[i] != i;
    for (uint32_t i = V; i < meshVertices && !keepRemap; i++)
        keepRemap = !SameSeamAttributes(mesh, i, remap[i]);

    // Every index is 16-bit: a cloth whose split vertices would pass that is built without room to tear.
    const uint32_t renderVertices = keepRemap ? meshVertices : V;
    if (multiplier > 1 && renderVertices + (multiplier - 1) * V > kMaxClothVertices)
    {
        WarningStringObject("Cloth has too many vertices to tear; it is built without tearing.", GetInstanceID());
        multiplier = 1;
    }
    m_VertexMultiplier = multiplier;

    const uint32_t vertexCapacity = std::max({V, m_KitVertexCount, multiplier * V});
    const uint32_t indexCapacity = std::max(I, multiplier * I);
    m_Positions.assign(welded.begin(), welded.end());
    m_Positions.resize(vertexCapacity, Vector3f::zero);
    m_Normals.assign(vertexCapacity, Vector3f::zero);
    m_Indices.assign(weldedIndices.begin(), weldedIndices.end());
    m_Indices.resize(indexCapacity, 0);
    m_ParentIndices.assign(multiplier >= 2 ? vertexCapacity : 0, 0);
    m_VertexCount = V;
    m_IndexCount = I;
    m_Remap.clear();
    m_FirstRenderOf.clear();
    m_UnweldedPositions.clear();
    m_UnweldedNormals.clear();
    m_UnweldedIndices.clear();
    m_RenderFacesFollow = false;

    uint32_t renderCapacity = vertexCapacity;
    if (keepRemap)
    {
        std::vector<uint32_t> triangles;
        mesh.GetTriangles(triangles);
        renderCapacity = meshVertices + (multiplier - 1) * V;
        m_Remap.assign(remap.begin(), remap.end());
        m_FirstRenderOf.assign(vertexCapacity, kNoRenderVertex);
        for (uint32_t i = meshVertices; i-- > 0;)
            m_FirstRenderOf[m_Remap[i]] = uint16_t(i);
        m_UnweldedIndices.assign(triangles.size() + size_t(multiplier - 1) * I, 0);
        for (size_t j = 0; j < triangles.size(); j++)
            m_UnweldedIndices[j] = uint16_t(triangles[j]);
        // A face the layer rewrites onto a split vertex is followed by its render face, when both lists agree.
        m_RenderFacesFollow = triangles.size() == I;
        for (uint32_t j = 0; j < I && m_RenderFacesFollow; j++)
            m_RenderFacesFollow = m_Remap[triangles[j]] == weldedIndices[j];
        m_UnweldedPositions.assign(renderCapacity, Vector3f::zero);
        m_UnweldedNormals.assign(renderCapacity, Vector3f::zero);
        m_RenderPositions = &m_UnweldedPositions;
        m_RenderNormals = &m_UnweldedNormals;
        m_RenderIndices = &m_UnweldedIndices;
        m_RenderVertexCount = meshVertices;
        m_RenderIndexCount = uint32_t(triangles.size());
    }
    else
    {
        m_RenderPositions = &m_Positions;
        m_RenderNormals = &m_Normals;
        m_RenderIndices = &m_Indices;
        m_RenderVertexCount = V;
        m_RenderIndexCount = I;
    }

    std::vector<Vector3f> meshNormals;
    ReadFloatChannel(mesh, kShaderChannelNormal, meshVertices, meshVertices, meshNormals);
    if (meshNormals.empty())
        WarningStringObject("Cloth simulation requires normals!", GetInstanceID());
    else if (keepRemap)
        for (uint32_t i = 0; i < meshVertices; i++)
            m_Normals[m_Remap[i]] = meshNormals[i];
    else
        std::copy(meshNormals.begin(), meshNormals.begin() + V, m_Normals.begin());

    ReadFloatChannel(mesh, kShaderChannelTexCoord0, m_RenderVertexCount, renderCapacity, m_UV0);
    ReadFloatChannel(mesh, kShaderChannelTexCoord1, m_RenderVertexCount, renderCapacity, m_UV1);
    ReadColors(mesh, m_RenderVertexCount, renderCapacity, m_Colors);
    ReadFloatChannel(mesh, kShaderChannelTangent, m_RenderVertexCount, renderCapacity, m_Tangents);

    if (worldSpace)
        if (Transform* transform = PhysicsTransformOf(*this))
        {
            const Matrix4x4f toWorld = transform->GetLocalToWorldMatrix();
            const Quaternionf rotation = transform->GetRotation();
            for (uint32_t v = 0; v < V; v++)
                m_Positions[v] = toWorld.MultiplyPoint3(m_Positions[v]);
            for (uint32_t v = 0; v < V; v++)
                m_Normals[v] = RotateVectorByQuat(rotation, m_Normals[v]);
            for (uint32_t v = 0; v < m_RenderVertexCount && v < m_Tangents.size(); v++)
            {
                Vector4f& t = m_Tangents[v];
                Vector3f xyz = RotateVectorByQuat(rotation, Vector3f(t.x, t.y, t.z));
                const float length = Magnitude(xyz);
                xyz = length > 1e-5f ? xyz / length : Vector3f::zero;
                t = Vector4f(xyz.x, xyz.y, xyz.z, t.w);
            }
        }
    if (keepRemap)
        for (uint32_t i = 0; i < meshVertices; i++)
        {
            m_UnweldedPositions[i] = m_Positions[m_Remap[i]];
            m_UnweldedNormals[i] = m_Normals[m_Remap[i]];
        }
    m_KitVertexCount = V;
    return true;
}

physics::ClothMesh* Cloth::CookClothMesh(bool tearable)
{
    physics::ClothMeshDesc desc;
    desc.numVertices = m_VertexCount;
    desc.numTriangles = m_IndexCount / 3;
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = m_Positions.data();
    desc.triangles = m_Indices.data();
    desc.flags = physics::k16BitIndices | (tearable ? uint32_t(physics::kClothMeshTearable) : 0u);
    MemoryStream stream;
    physics::ClothMesh* mesh = nullptr;
    if (physics::Cooking::CookClothMesh(desc, stream) && GetPhysicsSDK() != nullptr)
        mesh = GetPhysicsSDK()->createClothMesh(stream);
    if (mesh == nullptr)
        ErrorStringObject("Failed cooking cloth", GetInstanceID());
    return mesh;
}

void Cloth::FillReceiveBuffers(physics::ClothReceiveBuffers& buffers)
{
    buffers.positions = m_Positions.data();
    buffers.positionStride = sizeof(Vector3f);
    buffers.normals = m_Normals.empty() ? nullptr : m_Normals.data();
    buffers.normalStride = sizeof(Vector3f);
    buffers.maxVertices = uint32_t(m_Positions.size());
    buffers.numVertices = &m_KitVertexCount;
    buffers.indices = m_Indices.data();
    buffers.indexStride = sizeof(uint16_t);
    buffers.maxIndices = uint32_t(m_Indices.size());
    buffers.numIndices = &m_KitIndexCount;
    if (!m_ParentIndices.empty())
    {
        buffers.parentIndices = m_ParentIndices.data();
        buffers.parentIndexStride = sizeof(uint16_t);
        buffers.maxParentIndices = uint32_t(m_ParentIndices.size());
        buffers.numParentIndices = &m_KitParentIndexCount;
    }
}

void Cloth::CopyRenderAttributes(uint32_t to, uint32_t from)
{
    if (to < m_UV0.size() && from < m_UV0.size())
        m_UV0[to] = m_UV0[from];
    if (to < m_UV1.size() && from < m_UV1.size())
        m_UV1[to] = m_UV1[from];
    if (to < m_Colors.size() && from < m_Colors.size())
        m_Colors[to] = m_Colors[from];
    if (to < m_Tangents.size() && from < m_Tangents.size())
        m_Tangents[to] = m_Tangents[from];
}

void Cloth::UpdateRenderData()
{
    const bool remapped = !m_Remap.empty();
    // The layer's counts are trusted only as far as the buffers reach.
    const uint32_t kitVertices = std::min<uint32_t>(m_KitVertexCount, uint32_t(m_Positions.size()));
    if (kitVertices > m_VertexCount)
    {
        const uint32_t r0 = remapped ? uint32_t(m_Remap.size()) : m_VertexCount;
        const uint32_t room = uint32_t(m_RenderPositions->size()) > r0 ? uint32_t(m_RenderPositions->size()) - r0 : 0;
        const uint32_t added = std::min(kitVertices - m_VertexCount, room);
        for (uint32_t k = 0; k < added; k++)
        {
            const uint32_t vertex = m_VertexCount + k;
            const uint32_t parent = vertex < m_ParentIndices.size() ? m_ParentIndices[vertex] : vertex;
            uint32_t from = parent;
            if (remapped)
            {
                m_Remap.push_back(uint16_t(vertex));
                m_FirstRenderOf[vertex] = uint16_t(r0 + k);
                from = parent < vertex ? m_FirstRenderOf[parent] : kNoRenderVertex;
            }
            if (from < r0 + k)
                CopyRenderAttributes(r0 + k, from);
        }
        m_VertexCount += added;
        m_RenderVertexCount += added;
    }
    const uint32_t kitIndices = std::min<uint32_t>(m_KitIndexCount, uint32_t(m_Indices.size()));
    if (!remapped)
    {
        if (kitIndices > m_IndexCount)
            m_IndexCount = m_RenderIndexCount = kitIndices;
        return;
    }
    for (uint32_t i = 0; i < m_RenderVertexCount; i++)
    {
        m_UnweldedPositions[i] = m_Positions[m_Remap[i]];
        m_UnweldedNormals[i] = m_Normals[m_Remap[i]];
    }
    // The layer splits a vertex by rewriting faces in place: the render faces follow onto the split vertices.
    if (m_RenderFacesFollow)
        for (uint32_t j = 0; j < m_IndexCount && j < m_RenderIndexCount; j++)
        {
            const uint16_t vertex = m_Indices[j];
            if (m_Remap[m_UnweldedIndices[j]] != vertex && vertex < m_FirstRenderOf.size() &&
                m_FirstRenderOf[vertex] != kNoRenderVertex)
                m_UnweldedIndices[j] = m_FirstRenderOf[vertex];
        }
    if (kitIndices > m_IndexCount)
    {
        const uint32_t added = std::min<uint32_t>(kitIndices - m_IndexCount,
                                                  uint32_t(m_UnweldedIndices.size()) - m_RenderIndexCount);
        // New faces name simulation vertices; the render faces name their render vertices.
        for (uint32_t j = 0; j < added; j++)
        {
            const uint16_t vertex = m_Indices[m_IndexCount + j];
            const bool known = vertex < m_FirstRenderOf.size() && m_FirstRenderOf[vertex] != kNoRenderVertex;
            m_UnweldedIndices[m_RenderIndexCount + j] = known ? m_FirstRenderOf[vertex] : 0;
        }
        m_RenderIndexCount += added;
        m_IndexCount = kitIndices;
    }
}
} // namespace Orvel
