#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Platform/Physics/PhysicsHeightField.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kHeightmapTop = 32766.0f;
// Far points and NaN become defined sample indices: NaN is 0, anything beyond this many samples saturates.
constexpr float kHeightmapCoordinateLimit = 1073741824.0f;

float SaturateHeightmapCoordinate(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, -kHeightmapCoordinateLimit, kHeightmapCoordinateLimit);
}

int PatchesPerSide(int levels, int level) { return 1 << (levels - level); }
} // namespace

void Heightmap::Clear()
{
    ReleaseHeightField();
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    m_Width = m_Height = m_Levels = 0;
    m_Valid = false;
}

uint32_t PackHeightFieldSample(int16_t height, int materialIndex)
{
    const uint32_t material = static_cast<uint32_t>(materialIndex) & 0x7Fu;
    return static_cast<uint16_t>(height) | (material << 16) | (1u << 23) | (material << 24);
}

Heightmap::~Heightmap()
{
    // Shapes read the field's samples: they go first.
    while (m_Colliders != nullptr)
    {
        HeightmapColliderLink* collider = m_Colliders;
        collider->ReleaseHeightFieldShape();
        RemoveCollider(*collider);
    }
    ReleaseHeightField();
}

bool Heightmap::CheckLayout() const
{
    if (m_Levels < 0 || m_Levels > kMaxLevels)
        return false;
    const int side = 16 * (1 << m_Levels) + 1;
    if (m_Width != side || m_Height != side)
        return false;
    const size_t patches = static_cast<size_t>(GetPatchIndex(0, 0, m_Levels)) + 1;
    return m_Heights.size() == size_t(side) * size_t(side) && m_PrecomputedError.size() == patches &&
           m_MinMaxPatchHeights.size() == patches * 2 && std::isfinite(m_Scale.x) && std::isfinite(m_Scale.y) &&
           std::isfinite(m_Scale.z) && m_Scale.x > 0.0f && m_Scale.z > 0.0f;
}

bool Heightmap::SetHeights(int levels, const std::vector<int16_t>& heights, const Vector3f& scale)
{
    if (levels < 0 || levels > kMaxLevels)
        return false;
    const int side = 16 * (1 << levels) + 1;
    if (heights.size() != size_t(side) * size_t(side))
        return false;
    m_Levels = levels;
    m_Width = m_Height = side;
    m_Heights = heights;
    m_Scale = TerrainVector3{scale.x, scale.y, scale.z};
    m_Valid = false;
    const int patches = GetPatchIndex(0, 0, levels) + 1;
    m_PrecomputedError.assign(size_t(patches), std::numeric_limits<float>::infinity());
    m_MinMaxPatchHeights.assign(size_t(patches) * 2, 0.0f);
    m_Valid = CheckLayout();
    return true;
}

float Heightmap::RawHeight(int x, int z) const
{
    return m_Heights[size_t(x) * size_t(m_Height) + size_t(z)] * m_Scale.y / kHeightmapTop;
}

float Heightmap::GetHeight(int x, int z) const
{
    if (!m_Valid)
        return 0.0f;
    return RawHeight(std::clamp(x, 0, m_Width - 1), std::clamp(z, 0, m_Height - 1));
}

Vector3f Heightmap::GetSize() const
{
    if (!m_Valid)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(m_Scale.x * float(m_Width - 1), m_Scale.y, m_Scale.z * float(m_Height - 1));
}

float Heightmap::InterpolateHeight(float u, float v) const
{
    if (!m_Valid)
        return 0.0f;
    const float fx = SaturateHeightmapCoordinate(float(m_Width - 1) * u);
    const float fz = SaturateHeightmapCoordinate(float(m_Height - 1) * v);
    const int ix = static_cast<int>(fx);
    const int iz = static_cast<int>(fz);
    const float dx = fx - float(ix);
    const float dz = fz - float(iz);
    const float h0 = GetHeight(ix, iz);
    if (dx > dz)
    {
        const float h1 = GetHeight(ix + 1, iz);
        const float h2 = GetHeight(ix + 1, iz + 1);
        return h0 + dx * (h1 - h0) + dz * (h2 - h1);
    }
    const float h1 = GetHeight(ix, iz + 1);
    const float h2 = GetHeight(ix + 1, iz + 1);
    return h0 + dz * (h1 - h0) + dx * (h2 - h1);
}

Vector3f Heightmap::NormalFromHeights(const float h[3][3]) const
{
    // h[dx + 1][dz + 1]
    // Each side is summed the same way, so equal heights cancel exactly.
    const float left = h[0][0] + 2.0f * h[0][1] + h[0][2], right = h[2][0] + 2.0f * h[2][1] + h[2][2];
    const float below = h[0][0] + 2.0f * h[1][0] + h[2][0], above = h[0][2] + 2.0f * h[1][2] + h[2][2];
    const float gx = (right - left) / m_Scale.x;
    const float gz = (above - below) / m_Scale.z;
    const float t = 1.0f / std::sqrt(gx * gx + 64.0f + gz * gz);
    return Vector3f(-gx * t, 8.0f * t, -gz * t);
}

Vector3f Heightmap::ComputeNormal(int x, int z) const { return ComputeNormalAcrossNeighbours(x, z, nullptr); }

float Heightmap::HeightAcross(int x, int z, const HeightmapNeighbours* renderer) const
{
    const Heightmap* map = this;
    if (renderer != nullptr)
    {
        if (x < 0)
        {
            const HeightmapNeighbours* left = renderer->GetNeighbour(HeightmapNeighbours::kLeft);
            const Heightmap* other = left != nullptr ? left->GetNeighbourHeightmap() : nullptr;
            if (other != nullptr)
            {
                x += other->m_Width - 1;
                map = other;
                renderer = left;
            }
        }
        else if (x >= m_Width)
        {
            const HeightmapNeighbours* right = renderer->GetNeighbour(HeightmapNeighbours::kRight);
            const Heightmap* other = right != nullptr ? right->GetNeighbourHeightmap() : nullptr;
            if (other != nullptr)
            {
                x -= m_Width - 1;
                map = other;
                renderer = right;
            }
        }
        if (z < 0)
        {
            const HeightmapNeighbours* bottom = renderer->GetNeighbour(HeightmapNeighbours::kBottom);
            const Heightmap* other = bottom != nullptr ? bottom->GetNeighbourHeightmap() : nullptr;
            if (other != nullptr)
            {
                z += other->m_Height - 1;
                map = other;
            }
        }
        else if (z >= map->m_Height)
        {
            const HeightmapNeighbours* top = renderer->GetNeighbour(HeightmapNeighbours::kTop);
            const Heightmap* other = top != nullptr ? top->GetNeighbourHeightmap() : nullptr;
            if (other != nullptr)
            {
                z -= map->m_Height - 1;
                map = other;
            }
        }
    }
    return map->GetHeight(x, z);
}

Vector3f Heightmap::ComputeNormalAcrossNeighbours(int x, int z, const HeightmapNeighbours* renderer) const
{
    if (!m_Valid)
        return Vector3f(0.0f, 1.0f, 0.0f);
    float h[3][3];
    if (x >= 1 && z >= 1 && x < m_Width - 1 && z < m_Height - 1)
    {
        // Inside the terrain every neighbour sample is its own: no clamping, no other terrain.
        const int16_t* column = &m_Heights[size_t(x - 1) * size_t(m_Height) + size_t(z - 1)];
        for (int dx = 0; dx < 3; ++dx, column += m_Height)
            for (int dz = 0; dz < 3; ++dz)
                h[dx][dz] = column[dz] * m_Scale.y / kHeightmapTop;
        return NormalFromHeights(h);
    }
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            h[dx + 1][dz + 1] = HeightAcross(x + dx, z + dz, renderer);
    return NormalFromHeights(h);
}

Vector3f Heightmap::InterpolateNormal(float u, float v) const
{
    if (!m_Valid)
        return Vector3f(0.0f, 1.0f, 0.0f);
    const float fx = SaturateHeightmapCoordinate(float(m_Width - 1) * u);
    const float fz = SaturateHeightmapCoordinate(float(m_Height - 1) * v);
    const int ix = static_cast<int>(fx);
    const int iz = static_cast<int>(fz);
    const float dx = fx - float(ix);
    const float dz = fz - float(iz);
    const Vector3f n00 = ComputeNormal(ix, iz), n10 = ComputeNormal(ix + 1, iz);
    const Vector3f n01 = ComputeNormal(ix, iz + 1), n11 = ComputeNormal(ix + 1, iz + 1);
    const Vector3f a = n00 * (1.0f - dx) + n10 * dx;
    const Vector3f b = n01 * (1.0f - dx) + n11 * dx;
    const Vector3f n = a * (1.0f - dz) + b * dz;
    const float length = Magnitude(n);
    return length > 0.0f ? n / length : n;
}

int Heightmap::GetPatchIndex(int x, int z, int level) const
{
    int index = 0;
    for (int i = 0; i < level; ++i)
        index += PatchesPerSide(m_Levels, i) * PatchesPerSide(m_Levels, i);
    return index + x + z * PatchesPerSide(m_Levels, level);
}

int Heightmap::GetPatchCount() const { return m_Valid ? GetPatchIndex(0, 0, m_Levels) + 1 : 0; }

namespace
{
bool PatchInRange(const Heightmap& map, int x, int z, int level)
{
    if (!map.IsValid() || level < 0 || level > map.GetLevels())
        return false;
    const int n = PatchesPerSide(map.GetLevels(), level);
    return x >= 0 && z >= 0 && x < n && z < n;
}
} // namespace

float Heightmap::GetPatchError(int x, int z, int level) const
{
    if (!PatchInRange(*this, x, z, level))
        return 0.0f;
    return m_PrecomputedError[size_t(GetPatchIndex(x, z, level))];
}

AABB Heightmap::GetPatchBounds(int x, int z, int level) const
{
    if (!PatchInRange(*this, x, z, level))
        return AABB::zero;
    const size_t index = size_t(GetPatchIndex(x, z, level));
    const float span = float(16 << level);
    const float x0 = float(x) * span * m_Scale.x, x1 = float(x + 1) * span * m_Scale.x;
    const float z0 = float(z) * span * m_Scale.z, z1 = float(z + 1) * span * m_Scale.z;
    const float y0 = m_MinMaxPatchHeights[index * 2] * m_Scale.y, y1 = m_MinMaxPatchHeights[index * 2 + 1] * m_Scale.y;
    return AABB(Vector3f((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f),
                Vector3f((x1 - x0) * 0.5f, (y1 - y0) * 0.5f, (z1 - z0) * 0.5f));
}

void Heightmap::ComputePatch(int x, int z, int level)
{
    const int step = 1 << level;
    const int baseX = 16 * x * step, baseZ = 16 * z * step;
    std::vector<float> value(17 * 17);
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j)
        {
            const float h = RawHeight(baseX + i * step, baseZ + j * step);
            value[size_t(i * 17 + j)] = h;
            low = std::min(low, h);
            high = std::max(high, h);
        }
    float error = 0.0f;
    if (level > 0)
        for (int i = 0; i <= 16 * step; ++i)
        {
            const int ci = std::min(i / step, 15);
            const float fi = float(i) / float(step) - float(ci);
            for (int j = 0; j <= 16 * step; ++j)
            {
                const int cj = std::min(j / step, 15);
                const float fj = float(j) / float(step) - float(cj);
                const float a = value[size_t(ci * 17 + cj)] * (1.0f - fi) + value[size_t((ci + 1) * 17 + cj)] * fi;
                const float b = value[size_t(ci * 17 + cj + 1)] * (1.0f - fi) + value[size_t((ci + 1) * 17 + cj + 1)] * fi;
                const float coarse = a * (1.0f - fj) + b * fj;
                error = std::max(error, std::fabs(coarse - RawHeight(baseX + i, baseZ + j)));
            }
        }
    const size_t index = size_t(GetPatchIndex(x, z, level));
    m_PrecomputedError[index] = error;
    const float scaleY = m_Scale.y != 0.0f ? m_Scale.y : 1.0f;
    m_MinMaxPatchHeights[index * 2] = low / scaleY;
    m_MinMaxPatchHeights[index * 2 + 1] = high / scaleY;
}

void Heightmap::RecomputeStalePatches(std::vector<int32_t>& recomputed)
{
    if (!m_Valid)
        return;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int n = PatchesPerSide(m_Levels, level);
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
            {
                const int index = GetPatchIndex(x, z, level);
                if (m_PrecomputedError[size_t(index)] != std::numeric_limits<float>::infinity())
                    continue;
                ComputePatch(x, z, level);
                recomputed.push_back(index);
            }
    }
}

void Heightmap::FillPatchVertices(float* out, int x, int z, int level, const HeightmapNeighbours* renderer) const
{
    if (!PatchInRange(*this, x, z, level))
    {
        std::fill(out, out + kPatchVertexCount * kPatchVertexStride / 4, 0.0f);
        return;
    }
    const float inverseWidth = 1.0f / float(m_Width - 1), inverseHeight = 1.0f / float(m_Height - 1);
    for (int i = 0; i <= 16; ++i)
    {
        const int fx = (16 * x + i) << level;
        for (int j = 0; j <= 16; ++j)
        {
            const int fz = (16 * z + j) << level;
            float* vertex = out + (i * 17 + j) * (kPatchVertexStride / 4);
            const Vector3f normal = ComputeNormalAcrossNeighbours(fx, fz, renderer);
            vertex[0] = m_Scale.x * float(fx);
            vertex[1] = RawHeight(fx, fz);
            vertex[2] = m_Scale.z * float(fz);
            vertex[3] = normal.x;
            vertex[4] = normal.y;
            vertex[5] = normal.z;
            vertex[6] = float(fx) * inverseWidth;
            vertex[7] = float(fz) * inverseHeight;
        }
    }
}

void Heightmap::UpdatePatchMesh(VBO& vbo, SubMesh& subMesh, int x, int z, int level,
                                const HeightmapNeighbours* renderer) const
{
    constexpr size_t bytes = (size_t(kPatchVertexCount) * kPatchVertexStride + 15) & ~size_t(15);
    float* block = static_cast<float*>(ORVEL_MALLOC_ALIGNED(kMemTerrain, bytes, 32));
    FillPatchVertices(block, x, z, level, renderer);
    VertexBufferData data;
    const uint8_t offsets[] = {0, 12, 0, 24, 24};
    const uint8_t dimensions[] = {3, 3, 0, 2, 2};
    for (int channel : {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelTexCoord0, kShaderChannelTexCoord1})
    {
        data.channels[channel].stream = 0;
        data.channels[channel].offset = offsets[channel];
        data.channels[channel].format = kChannelFormatFloat;
        data.channels[channel].dimension = dimensions[channel];
    }
    data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                  (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    data.streams[0].stride = kPatchVertexStride;
    data.vertexCount = kPatchVertexCount;
    data.data = reinterpret_cast<const uint8_t*>(block);
    data.dataSize = bytes;
    vbo.SetVertexData(data);
    ORVEL_FREE(kMemTerrain, block);
    subMesh.vertexCount = kPatchVertexCount;
    subMesh.localAABB = GetPatchBounds(x, z, level);
}

void Heightmap::UpdatePatchIndices(VBO& vbo, SubMesh& subMesh, uint32_t edgeMask)
{
    const PatchIndexStrip strip = GetPatchIndexStrip(edgeMask);
    IndexBufferData data;
    data.indices = strip.indices;
    data.count = static_cast<uint32_t>(strip.count);
    data.topologyMask = 1u << kTopologyTriangleStrip;
    vbo.SetIndexData(data);
    subMesh.indexCount = static_cast<uint32_t>(strip.count);
    subMesh.topology = kTopologyTriangleStrip;
    subMesh.firstByte = 0;
}

int Heightmap::GetDefaultMaterialIndex() const
{
    const PhysicMaterial* material = PPtr<PhysicMaterial>(m_DefaultPhysicMaterial.GetInstanceID()).Get();
    return material != nullptr ? std::max(material->GetMaterialIndex(), 0) : 0;
}

void Heightmap::DescribeHeightField(std::vector<uint32_t>& samples, physics::HeightFieldDesc& desc) const
{
    const int material = GetDefaultMaterialIndex();
    samples.resize(m_Heights.size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = PackHeightFieldSample(m_Heights[i], material);
    desc.nbRows = static_cast<uint32_t>(m_Width);
    desc.nbColumns = static_cast<uint32_t>(m_Height);
    desc.format = physics::kHeightFieldS16TM;
    desc.sampleStride = 4;
    desc.samples = samples.data();
    desc.verticalExtent = 0.0f;
    desc.thickness = 0.0f;
    desc.convexEdgeThreshold = 4.0f;
    desc.flags = 0;
}

physics::HeightField* Heightmap::GetHeightField()
{
    if (m_HeightField != nullptr || !m_Valid)
        return m_HeightField;
    IPhysics* module = GetIPhysics();
    if (module == nullptr)
        return nullptr;
    std::vector<uint32_t> samples;
    physics::HeightFieldDesc desc;
    DescribeHeightField(samples, desc);
    m_HeightField = static_cast<physics::HeightField*>(module->CreateHeightField(&desc));
    return m_HeightField;
}

void Heightmap::ReleaseHeightField()
{
    if (m_HeightField == nullptr)
        return;
    if (IPhysics* module = GetIPhysics())
        module->ReleaseHeightField(m_HeightField);
    m_HeightField = nullptr;
}

void Heightmap::AfterLoad()
{
    m_Valid = CheckLayout();
    if (!m_Valid)
    {
        Clear();
        ErrorStringObject((std::string("Terrain data '") + (m_Owner != nullptr ? m_Owner->GetName() : "") +
                           "' has a heightmap whose size does not match its levels, patches or scale; it is left empty")
                              .c_str(),
                          m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    }
    else if (m_HeightField == nullptr)
        GetHeightField();
    else if (GetIPhysics() != nullptr)
    {
        // A reload keeps the kit object, which colliders' shapes hold.
        std::vector<uint32_t> samples;
        physics::HeightFieldDesc desc;
        DescribeHeightField(samples, desc);
        m_HeightField->loadFromDesc(desc);
    }
    for (HeightmapColliderLink* collider = m_Colliders; collider != nullptr;)
    {
        HeightmapColliderLink* next = collider->m_NextCollider;
        collider->RecreateHeightFieldShape();
        collider = next;
    }
}

void Heightmap::AddCollider(HeightmapColliderLink& collider)
{
    if (collider.m_LinkedHeightmap != nullptr)
        collider.m_LinkedHeightmap->RemoveCollider(collider);
    collider.m_PreviousCollider = nullptr;
    collider.m_NextCollider = m_Colliders;
    if (m_Colliders != nullptr)
        m_Colliders->m_PreviousCollider = &collider;
    m_Colliders = &collider;
    collider.m_LinkedHeightmap = this;
}

void Heightmap::RemoveCollider(HeightmapColliderLink& collider)
{
    if (collider.m_LinkedHeightmap != this)
        return;
    if (collider.m_PreviousCollider != nullptr)
        collider.m_PreviousCollider->m_NextCollider = collider.m_NextCollider;
    else
        m_Colliders = collider.m_NextCollider;
    if (collider.m_NextCollider != nullptr)
        collider.m_NextCollider->m_PreviousCollider = collider.m_PreviousCollider;
    collider.m_PreviousCollider = collider.m_NextCollider = nullptr;
    collider.m_LinkedHeightmap = nullptr;
}
