#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Meshes/VertexNormals.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const uint32_t kPositionBit = 1u << kShaderChannelVertex;

const char* const kChannelWords[kShaderChannelCount] = {"vertices", "normals", "colors", "uv", "uv2", "tangents"};

void ErrorOnMesh(const Mesh& mesh, const char* message) { ErrorStringObject(message, mesh.GetInstanceID()); }
} // namespace

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_MeshCompression(0), m_StreamCompression(0), m_IsReadable(true),
      m_KeepVertices(false), m_KeepIndices(false), m_MeshID(0), m_MeshUsageFlags(0), m_SubMeshes(1),
      m_RootBoneNameHash(0), m_MaxBoneIndex(-1), m_CollisionConvex(nullptr), m_CollisionTriangles(nullptr),
      m_CollisionStale(false), m_CollisionCooked(false), m_IndicesReleased(false), m_FenceID(0), m_FencePending(false), m_OwnerID(0), m_VBO(nullptr), m_VBOChannels(0),
      m_VerticesDirty(true), m_IndicesDirty(true), m_Dynamic(false)
{
    m_Shapes = new MeshBlendShapeTables();
}

BlendShapeData& Mesh::GetBlendShapeData()
{
    if (m_Shapes->IsShared())
    {
        MeshBlendShapeTables* own = new MeshBlendShapeTables(m_Shapes->tables);
        m_Shapes->Release();
        m_Shapes = own;
    }
    return m_Shapes->tables;
}

const StreamLayout& Mesh::GetStreamsLayout() const
{
    return !m_Skin.empty() || !m_Shapes->tables.channels.empty() ? DeformableStreamLayout : SingleStreamLayout;
}

const ChannelFormatTable& Mesh::GetChannelsLayout() const
{
    if (GetDeviceCapabilities().halfFloatVertexType != 0)
    {
        if (m_StreamCompression == 1)
            return HalfFormats;
        if (m_StreamCompression == 2)
            return ByteNormalFormats;
    }
    return FullFloatFormats;
}

void Mesh::WaitForGPU()
{
    if (!m_FencePending)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().WaitOnCpuFence(m_FenceID);
    m_FencePending = false;
}

uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channels, const StreamLayout& layout,
                              const ChannelFormatTable& formats)
{
    const uint32_t before = m_VertexData.GetChannelMask();
    if (count == m_VertexData.GetVertexCount() && channels == before && m_VertexData.ConformsToStreams(layout) &&
        m_VertexData.ConformsToFormats(formats) && (m_VertexData.GetDataPtr() != nullptr || count == 0))
        return 0;
    WaitForGPU();
    m_VertexData.Resize(count, channels, layout, formats);
    if (!m_Skin.empty())
    {
        m_Skin.resize(count);
        ClearSkinCaches();
    }
    return m_VertexData.GetChannelMask() & ~before;
}

uint32_t Mesh::FormatVertices(uint32_t count, uint32_t channels)
{
    return ResizeVertices(count, channels, GetStreamsLayout(), GetChannelsLayout());
}

void Mesh::InitVertexChannels(uint32_t first, uint32_t count, uint32_t channels)
{
    const uint32_t end = std::min(first + count, GetVertexCount());
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channels >> channel & 1u) == 0)
            continue;
        uint32_t stride = 0;
        uint8_t* data = m_VertexData.GetChannelData(channel, stride);
        if (data == nullptr)
            continue;
        const ChannelInfo& info = m_VertexData.GetChannel(channel);
        const size_t bytes = size_t(GetChannelFormatSize(info.format)) * info.dimension;
        uint32_t uvStride = 0;
        const uint8_t* uv = channel == kShaderChannelTexCoord1
                                ? m_VertexData.GetChannelData(kShaderChannelTexCoord0, uvStride)
                                : nullptr;
        const bool copyUV = uv != nullptr && m_VertexData.GetChannel(kShaderChannelTexCoord0).format == info.format &&
                            m_VertexData.GetChannel(kShaderChannelTexCoord0).dimension == info.dimension;
        for (uint32_t v = first; v < end; ++v)
        {
            uint8_t* out = data + size_t(v) * stride;
            if (channel == kShaderChannelColor)
                std::memset(out, 255, bytes);
            else if (copyUV)
                std::memcpy(out, uv + size_t(v) * uvStride, bytes);
            else
                std::memset(out, 0, bytes);
        }
    }
}

void Mesh::EnsureColorChannel(uint32_t requestedChannels)
{
    const uint32_t colorBit = 1u << kShaderChannelColor;
    if (m_VertexData.GetDataPtr() == nullptr || (requestedChannels & colorBit) == 0 ||
        m_VertexData.HasChannel(kShaderChannelColor))
        return;
    FormatVertices(GetVertexCount(), GetAvailableChannels() | colorBit);
    InitVertexChannels(0, GetVertexCount(), colorBit);
}

void Mesh::SetVertices(const Vector3f* vertices, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    if (count >= 65536)
    {
        ErrorOnMesh(*this, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    if (count < oldCount)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        const size_t indexCount = m_IndexBuffer.size() / 2;
        for (size_t i = 0; i < indexCount; ++i)
        {
            uint16_t index;
            std::memcpy(&index, indices + i, sizeof(index));
            if (index >= count)
            {
                ErrorOnMesh(*this, "Mesh.vertices is too small. The supplied vertex array has less vertices than "
                                   "are referenced by the triangles array.");
                return;
            }
        }
    }
    WaitForGPU();
    // Also puts loaded data into this device's float layout before positions are written into it.
    FormatVertices(count, GetAvailableChannels() | kPositionBit);
    if (count != oldCount && oldCount > 0 && oldCount < count)
    {
        const uint32_t others = GetAvailableChannels() & ~kPositionBit;
        if (others != 0)
            InitVertexChannels(oldCount, count - oldCount, others);
    }
    const uint32_t copied = std::min(GetVertexCount(), count);
    uint32_t stride = 0;
    uint8_t* positions = m_VertexData.GetChannelData(kShaderChannelVertex, stride);
    if (positions != nullptr && vertices != nullptr)
        for (uint32_t v = 0; v < copied; ++v)
            std::memcpy(positions + size_t(v) * stride, vertices + v, sizeof(Vector3f));
    SetChannelsDirty(kPositionBit, false);
    if (copied != oldCount)
        RecalculateBounds();
}

// Common start of the other channel setters: false when the call changes nothing.
bool Mesh::ChannelSetterAllowed(int channel, const void* data, uint32_t count, bool& remove)
{
    if (m_StreamCompression != 0)
        return false;
    WaitForGPU();
    remove = data == nullptr || count == 0;
    if (!remove && count != GetVertexCount())
    {
        ErrorOnMesh(*this, Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                  "Mesh.vertices array.",
                                  kChannelWords[channel])
                               .c_str());
        return false;
    }
    const uint32_t bit = 1u << channel;
    if (remove)
        FormatVertices(GetVertexCount(), GetAvailableChannels() & ~bit);
    else
        FormatVertices(count, GetAvailableChannels() | bit);
    return true;
}

namespace
{
template <class T>
void CopyIntoChannel(VertexData& vertexData, int channel, const T* source, uint32_t count)
{
    uint32_t stride = 0;
    uint8_t* out = vertexData.GetChannelData(channel, stride);
    if (out == nullptr)
        return;
    for (uint32_t v = 0; v < count; ++v)
        std::memcpy(out + size_t(v) * stride, source + v, sizeof(T));
}
} // namespace

template <class T>
void Mesh::SetChannel(int channel, const T* data, uint32_t count)
{
    bool remove = false;
    if (!ChannelSetterAllowed(channel, data, count, remove))
        return;
    if (!remove)
        CopyIntoChannel(m_VertexData, channel, data, count);
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count) { SetChannel(kShaderChannelNormal, normals, count); }

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count) { SetChannel(kShaderChannelTangent, tangents, count); }

void Mesh::SetUV(int set, const Vector2f* uv, uint32_t count)
{
    SetChannel(set == 1 ? kShaderChannelTexCoord1 : kShaderChannelTexCoord0, uv, count);
}

void Mesh::SetColors(const Vector4f* colors, uint32_t count)
{
    // Each component clamped to [0, 1], times 255, plus 0.5, truncated.
    std::vector<ColorRGBA32> packed(colors != nullptr ? count : 0);
    for (uint32_t v = 0; v < packed.size(); ++v)
    {
        uint8_t bytes[4];
        for (int c = 0; c < 4; ++c)
        {
            const float value = std::isnan(colors[v][c]) ? 0.0f : std::clamp(colors[v][c], 0.0f, 1.0f);
            bytes[c] = uint8_t(value * 255.0f + 0.5f);
        }
        packed[v] = ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    SetChannel(kShaderChannelColor, colors != nullptr ? packed.data() : nullptr, count);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count) { SetChannel(kShaderChannelColor, colors, count); }

void Mesh::GetVertices(Vector3f* out) const
{
    uint32_t stride = 0;
    const uint8_t* positions = m_VertexData.GetChannelData(kShaderChannelVertex, stride);
    if (positions == nullptr || m_VertexData.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
        return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
        std::memcpy(out + v, positions + size_t(v) * stride, sizeof(Vector3f));
}

void Mesh::GetUV(int set, Vector2f* out) const
{
    const int channel = set == 1 ? kShaderChannelTexCoord1 : kShaderChannelTexCoord0;
    uint32_t stride = 0;
    const uint8_t* uv = m_VertexData.GetChannelData(channel, stride);
    if (uv == nullptr || m_VertexData.GetChannel(channel).format != kChannelFormatFloat)
        return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
        std::memcpy(out + v, uv + size_t(v) * stride, sizeof(Vector2f));
}

// Submeshes and indices -------------------------------------------------------------------------------------

void Mesh::SetSubMeshCount(uint32_t count, bool recalculateBounds)
{
    WaitForGPU();
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        return;
    }
    if (count < m_SubMeshes.size())
    {
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
        return;
    }
    while (m_SubMeshes.size() < count)
    {
        SubMesh subMesh;
        subMesh.firstByte = uint32_t(m_IndexBuffer.size());
        m_SubMeshes.push_back(subMesh);
    }
    if (recalculateBounds)
        RecalculateBounds();
}

bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int topology, uint32_t flags)
{
    WaitForGPU();
    const bool onlyResize = (flags & kMeshOnlyResizeRun) != 0;
    if (indices == nullptr && count != 0 && !onlyResize)
    {
        ErrorOnMesh(*this, "failed setting triangles. triangles is NULL");
        return false;
    }
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorOnMesh(*this, "Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kTopologyTriangles && count % 3 != 0)
    {
        ErrorOnMesh(*this, "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    const bool sixteenBit = (flags & kMeshIndices16) != 0;
    auto indexAt = [&](uint32_t i) -> uint32_t {
        if (sixteenBit)
            return static_cast<const uint16_t*>(indices)[i];
        return static_cast<const uint32_t*>(indices)[i];
    };
    if (!onlyResize)
    {
        const uint32_t vertexCount = GetVertexCount();
        for (uint32_t i = 0; i < count; ++i)
            if (indexAt(i) >= vertexCount)
            {
                ErrorOnMesh(*this, "Failed setting triangles. Some indices are referencing out of bounds vertices.");
                return false;
            }
    }

    // Replace the run in place: a shorter run drops bytes at its start, a longer one grows at its end.
    SubMesh& target = m_SubMeshes[subMesh];
    const size_t oldBytes = size_t(target.indexCount) * 2;
    const size_t newBytes = size_t(count) * 2;
    const size_t first = std::min<size_t>(target.firstByte, m_IndexBuffer.size());
    const size_t runEnd = std::min(first + oldBytes, m_IndexBuffer.size());
    if (newBytes < runEnd - first)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + std::ptrdiff_t(first),
                            m_IndexBuffer.begin() + std::ptrdiff_t(first + (runEnd - first - newBytes)));
    else if (newBytes > runEnd - first)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + std::ptrdiff_t(runEnd), newBytes - (runEnd - first), uint8_t(0));
    target.firstByte = uint32_t(first);
    target.indexCount = count;
    target.topology = topology;
    for (size_t s = subMesh + 1; s < m_SubMeshes.size(); ++s)
        m_SubMeshes[s].firstByte = m_SubMeshes[s - 1].firstByte + 2 * m_SubMeshes[s - 1].indexCount;
    if (!onlyResize)
    {
        uint8_t* run = m_IndexBuffer.data() + first;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint16_t index = uint16_t(indexAt(i));
            std::memcpy(run + size_t(i) * 2, &index, sizeof(index));
        }
    }

    if ((flags & kMeshWholeMeshRange) != 0)
    {
        target.firstVertex = 0;
        target.vertexCount = GetVertexCount();
        target.localAABB = m_LocalAABB;
    }
    else
    {
        UpdateSubMeshVertexRange(subMesh);
        if ((flags & kMeshRangeWithoutBounds) == 0)
        {
            RecalculateSubMeshBounds(subMesh);
            BoundsChanged();
        }
    }
    if ((flags & kMeshMarkCollisionStale) != 0)
        MarkCollisionStale();
    SetChannelsDirty(0, true);
    return true;
}

bool Mesh::SetTriangles(const uint32_t* indices, uint32_t count, uint32_t subMesh, int topology)
{
    return SetIndices(indices, count, subMesh, topology, kMeshMarkCollisionStale);
}

bool Mesh::SubMeshRunInBuffer(const SubMesh& subMesh) const
{
    return uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * 2 <= m_IndexBuffer.size();
}

const uint16_t* Mesh::GetSubMeshIndexPointer(uint32_t subMesh) const
{
    if (subMesh >= m_SubMeshes.size() || m_IndexBuffer.empty() || m_SubMeshes[subMesh].firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[subMesh].firstByte);
}

void Mesh::UpdateSubMeshVertexRange(uint32_t subMesh)
{
    SubMesh& target = m_SubMeshes[subMesh];
    target.firstVertex = 0;
    target.vertexCount = 0;
    if (target.indexCount == 0 || !SubMeshRunInBuffer(target))
        return;
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const auto range = std::minmax_element(indices, indices + target.indexCount);
    target.firstVertex = *range.first;
    target.vertexCount = uint32_t(*range.second) - *range.first + 1;
}

void Mesh::GetTriangles(std::vector<uint32_t>& out) const
{
    out.clear();
    for (uint32_t s = 0; s < m_SubMeshes.size(); ++s)
        AppendSubMeshTriangles(out, s);
}

void Mesh::AppendSubMeshTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const
{
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorOnMesh(*this, "Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& source = m_SubMeshes[subMesh];
    if (source.topology != kTopologyTriangles && source.topology != kTopologyTriangleStrip &&
        source.topology != kTopologyQuads)
    {
        ErrorOnMesh(*this, "Failed getting triangles. Submesh topology is lines or points.");
        return;
    }
    if (source.indexCount == 0 || !SubMeshRunInBuffer(source))
        return;
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const uint32_t count = source.indexCount;
    if (source.topology == kTopologyTriangles)
        out.insert(out.end(), indices, indices + count);
    else if (source.topology == kTopologyTriangleStrip)
        AppendStripAsTriangles(indices, int(count), out);
    else
        for (uint32_t q = 0; q + 4 <= count; q += 4)
        {
            const uint32_t quad[6] = {indices[q], indices[q + 1], indices[q + 2],
                                      indices[q], indices[q + 2], indices[q + 3]};
            out.insert(out.end(), quad, quad + 6);
        }
}

uint32_t Mesh::GetPrimitiveCount() const
{
    uint32_t total = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
    {
        const uint32_t n = subMesh.indexCount;
        switch (subMesh.topology)
        {
        case kTopologyTriangles: total += n / 3; break;
        case kTopologyTriangleStrip: total += n >= 2 ? n - 2 : 0; break;
        case kTopologyQuads: total += n / 4 * 2; break;
        case kTopologyLines: total += n / 2; break;
        case kTopologyLineStrip: total += n >= 1 ? n - 1 : 0; break;
        case kTopologyPoints: total += n; break;
        default: break;
        }
    }
    return total;
}

// Bounds and normals ----------------------------------------------------------------------------------------

void Mesh::BoundsChanged()
{
    NotifyUsers(kOnDidModifyMeshBounds);
    m_IntermediateUsers.Notify(kObjectUserAssetChanged);
}

void Mesh::RecalculateBounds()
{
    uint32_t stride = 0;
    const uint8_t* positions = m_VertexData.GetChannelData(kShaderChannelVertex, stride);
    const uint32_t count = GetVertexCount();
    const bool floatPositions = m_VertexData.GetChannel(kShaderChannelVertex).format == kChannelFormatFloat &&
                                m_VertexData.GetChannel(kShaderChannelVertex).dimension >= 3;
    if (positions != nullptr && floatPositions && count > 0)
    {
        Vector3f minimum(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::infinity());
        Vector3f maximum = -minimum;
        auto position = [&](uint32_t v) {
            Vector3f p;
            std::memcpy(&p, positions + size_t(v) * stride, sizeof(p));
            return p;
        };
        for (uint32_t v = 0; v < count; ++v)
        {
            minimum = Min(minimum, position(v));
            maximum = Max(maximum, position(v));
        }
        for (const BlendShapeVertex& shapeVertex : m_Shapes->tables.vertices)
            if (shapeVertex.index < count)
            {
                const Vector3f p = position(shapeVertex.index) + shapeVertex.vertex;
                minimum = Min(minimum, p);
                maximum = Max(maximum, p);
            }
        m_LocalAABB = AABB((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f);
    }
    else
        m_LocalAABB = AABB();
    for (uint32_t s = 0; s < m_SubMeshes.size(); ++s)
        RecalculateSubMeshBounds(s);
    BoundsChanged();
}

void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    BoundsChanged();
}

void Mesh::RecalculateSubMeshBounds(uint32_t subMesh)
{
    SubMesh& target = m_SubMeshes[subMesh];
    target.localAABB = AABB();
    uint32_t stride = 0;
    const uint8_t* positions = m_VertexData.GetChannelData(kShaderChannelVertex, stride);
    if (target.indexCount == 0 || !SubMeshRunInBuffer(target) || positions == nullptr ||
        m_VertexData.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
        return;
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const uint32_t vertexCount = GetVertexCount();
    bool any = false;
    Vector3f minimum, maximum;
    for (uint32_t i = 0; i < target.indexCount; ++i)
    {
        if (indices[i] >= vertexCount)
            continue; // loaded data may reference past the vertices
        Vector3f p;
        std::memcpy(&p, positions + size_t(indices[i]) * stride, sizeof(p));
        minimum = any ? Min(minimum, p) : p;
        maximum = any ? Max(maximum, p) : p;
        any = true;
    }
    if (any)
        target.localAABB = AABB((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f);
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0 || GetVertexCount() == 0)
        return;
    WaitForGPU();
    FormatVertices(GetVertexCount(), GetAvailableChannels() | 1u << kShaderChannelNormal);
    std::vector<uint32_t> triangles;
    for (uint32_t s = 0; s < m_SubMeshes.size(); ++s)
        AppendSubMeshTriangles(triangles, s);
    const uint32_t count = GetVertexCount();
    std::vector<Vector3f> positions(count), normals(count);
    GetVertices(positions.data());
    // Triangles naming a vertex past the end are left out.
    size_t kept = 0;
    for (size_t t = 0; t + 3 <= triangles.size(); t += 3)
    {
        if (triangles[t] >= count || triangles[t + 1] >= count || triangles[t + 2] >= count)
            continue;
        std::copy(triangles.begin() + t, triangles.begin() + t + 3, triangles.begin() + kept);
        kept += 3;
    }
    CalculateVertexNormals({reinterpret_cast<const uint8_t*>(positions.data()), sizeof(Vector3f)}, triangles.data(),
                           count, uint32_t(kept / 3), {reinterpret_cast<uint8_t*>(normals.data()), sizeof(Vector3f)});
    CopyIntoChannel(m_VertexData, kShaderChannelNormal, normals.data(), count);
    SetChannelsDirty(1u << kShaderChannelNormal, false);
}

void Mesh::Clear(bool keepVertexLayout)
{
    WaitForGPU();
    const uint32_t oldChannels = GetAvailableChannels();
    m_SubMeshes.assign(1, SubMesh());
    GetBlendShapeData().Clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() > 0)
    {
        if (keepVertexLayout)
            FormatVertices(0, oldChannels);
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    std::vector<BoneInfluence>().swap(m_Skin);
    ClearSkinCaches();
    SetChannelsDirty(oldChannels, true);
}

// Copies -----------------------------------------------------------------------------------------------------

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    WaitForGPU();
    const uint32_t channels = source.GetAvailableChannels();
    const uint32_t count = source.GetVertexCount();
    m_Skin = source.m_Skin;
    FormatVertices(count, channels);
    // Same layout rules on both sides; the source may still hold another layout, so convert channel by channel.
    if (source.m_VertexData.GetDataPtr() != nullptr && m_VertexData.GetDataPtr() != nullptr)
        ConvertChannels(count, channels & m_VertexData.GetChannelMask(), source.m_VertexData.GetStreams(),
                        source.m_VertexData.GetChannels(), source.m_VertexData.GetDataPtr(), m_VertexData.GetStreams(),
                        m_VertexData.GetChannels(), m_VertexData.GetDataPtr());

    Matrix3x3f normalMatrix(matrix);
    // A singular 3x3 has no inverse transpose: its normals and tangents become zero rather than NaN.
    normalMatrix.InvertTranspose();
    auto transformDirection = [&](const Vector3f& v) {
        const Vector3f r = normalMatrix.MultiplyVector3(v);
        const float length = Magnitude(r);
        return length > 1e-5f ? r / length : Vector3f();
    };
    uint32_t stride = 0;
    if (uint8_t* positions = m_VertexData.GetChannelData(kShaderChannelVertex, stride))
        for (uint32_t v = 0; v < count; ++v)
        {
            Vector3f p;
            std::memcpy(&p, positions + size_t(v) * stride, sizeof(p));
            p = matrix.MultiplyPoint3(p);
            std::memcpy(positions + size_t(v) * stride, &p, sizeof(p));
        }
    if (uint8_t* normals = m_VertexData.GetChannelData(kShaderChannelNormal, stride))
        for (uint32_t v = 0; v < count; ++v)
        {
            Vector3f n;
            std::memcpy(&n, normals + size_t(v) * stride, sizeof(n));
            n = transformDirection(n);
            std::memcpy(normals + size_t(v) * stride, &n, sizeof(n));
        }
    if (uint8_t* tangents = m_VertexData.GetChannelData(kShaderChannelTangent, stride))
        for (uint32_t v = 0; v < count; ++v)
        {
            Vector3f t;
            std::memcpy(&t, tangents + size_t(v) * stride, sizeof(t));
            t = transformDirection(t);
            std::memcpy(tangents + size_t(v) * stride, &t, sizeof(t));
        }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(channels, true);
    ClearSkinCaches();
}

Mesh* Mesh::CopyForOwner(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->m_OwnerID == owner.GetInstanceID())
        return mesh;
    if (!IsScenePlaying())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead.",
                          owner.GetInstanceID());
    if (mesh != nullptr && mesh->m_VertexData.GetDataPtr() != nullptr)
    {
        Mesh* copy = static_cast<Mesh*>(
            Object::CreateObjectByClassID(kClassID, 0, mesh->GetMemoryLabel(), kCreateObjectDefault));
        CopySerialized(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->m_OwnerID = owner.GetInstanceID();
        return copy;
    }
    Mesh* target = mesh != nullptr ? mesh
                                   : static_cast<Mesh*>(Object::CreateObjectByClassID(kClassID, 0, kMemGeometry,
                                                                                     kCreateObjectDefault));
    target->SetName(owner.GetName());
    target->m_OwnerID = owner.GetInstanceID();
    target->FinishLoad(4);
    return target;
}

IMPLEMENT_OBJECT_CLASS(Mesh)
