// The emitter mesh of the shape module: its link, the compact copy of its vertices and triangles, and the
// area-weighted choice of a point on it.
#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Modules/ShapeModule.h"

namespace
{
ColorRGBA32 ShapeBlendColor(const ColorRGBA32& a, const ColorRGBA32& b, const ColorRGBA32& c, float wa, float wb,
                            float wc)
{
    auto channel = [&](uint8_t x, uint8_t y, uint8_t z) {
        const float v = std::clamp((x / 255.0f) * wa + (y / 255.0f) * wb + (z / 255.0f) * wc, 0.0f, 1.0f);
        return uint8_t(v * 255.0f + 0.5f);
    };
    return ColorRGBA32(channel(a.r, b.r, c.r), channel(a.g, b.g, c.g), channel(a.b, b.b, c.b), channel(a.a, b.a, c.a));
}
} // namespace

void ShapeModule::AwakeFromLoad(Object& system, const ParticleSystemSettings& settings)
{
    m_MeshNode.Unlink();
    m_MeshNode.owner = &system;
    m_MeshObject = m_Mesh.IsNull() ? nullptr : m_Mesh.Get();
    if (m_MeshObject != nullptr)
        m_MeshObject->AddUser(m_MeshNode);
    CacheMeshData();
    ResetSeed(settings);
}

void ShapeModule::ClearMesh()
{
    m_MeshObject = nullptr;
    m_MeshNode.Unlink();
}

void ShapeModule::CacheMeshData()
{
    m_MeshVertices.clear();
    m_MeshTriangles.clear();
    m_TotalArea = 0.0f;
    const Mesh* mesh = m_MeshObject;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    const uint16_t* indices = mesh->GetSubMeshIndexPointer(0);
    std::vector<uint16_t> list;
    if (indices != nullptr && subMesh.topology == kTopologyTriangles)
        list.assign(indices, indices + subMesh.indexCount / 3 * 3);
    else if (indices != nullptr && subMesh.topology == kTopologyTriangleStrip)
    {
        list.resize(size_t(CountTrianglesInStrip(indices, int(subMesh.indexCount))) * 3);
        StripsToTriangles(indices, int(subMesh.indexCount), list.data());
    }
    else
    {
        ClearMesh();
        return;
    }
    const VertexData& vertices = mesh->GetVertexData();
    const uint32_t count = mesh->GetVertexCount();
    uint32_t positionStride = 0, normalStride = 0, colorStride = 0;
    const uint8_t* positions = vertices.GetChannelData(kShaderChannelVertex, positionStride);
    const uint8_t* normals = vertices.GetChannelData(kShaderChannelNormal, normalStride);
    const uint8_t* colors = vertices.GetChannelData(kShaderChannelColor, colorStride);
    if (positions == nullptr || vertices.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
        return;
    if (normals != nullptr && vertices.GetChannel(kShaderChannelNormal).format != kChannelFormatFloat)
        normals = nullptr;
    if (colors != nullptr && vertices.GetChannel(kShaderChannelColor).format != kChannelFormatColor)
        colors = nullptr;
    m_MeshVertices.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        ShapeMeshVertex& v = m_MeshVertices[i];
        v.position = *reinterpret_cast<const Vector3f*>(positions + size_t(i) * positionStride);
        v.normal = normals != nullptr ? *reinterpret_cast<const Vector3f*>(normals + size_t(i) * normalStride)
                                      : Vector3f(0.0f, 0.0f, 0.0f);
        v.color = colors != nullptr ? *reinterpret_cast<const ColorRGBA32*>(colors + size_t(i) * colorStride)
                                    : ColorRGBA32(255, 255, 255, 255);
    }
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        // Index data from a bundle may name vertices the mesh does not have.
        if (list[t] >= count || list[t + 1] >= count || list[t + 2] >= count)
            continue;
        const Vector3f& p0 = m_MeshVertices[list[t]].position;
        const Vector3f& p1 = m_MeshVertices[list[t + 1]].position;
        const Vector3f& p2 = m_MeshVertices[list[t + 2]].position;
        const float area = Magnitude(Cross(p1 - p0, p2 - p0)) * 0.5f;
        m_MeshTriangles.push_back({area, list[t], list[t + 1], list[t + 2]});
        m_TotalArea += area;
    }
    std::stable_sort(m_MeshTriangles.begin(), m_MeshTriangles.end(),
                     [](const ShapeMeshTriangle& a, const ShapeMeshTriangle& b) { return a.area > b.area; });
}

bool ShapeModule::SampleMesh(Rand& random, Vector3f& position, Vector3f& direction, ColorRGBA32& color) const
{
    if (m_MeshObject == nullptr || m_MeshVertices.empty() || m_MeshTriangles.empty())
        return false;
    if (placementMode == kPlacementVertex)
    {
        const ShapeMeshVertex& v = m_MeshVertices[random.Get() % uint32_t(m_MeshVertices.size())];
        position = v.position;
        direction = v.normal;
        color = v.color;
        return true;
    }
    const float target = (1.0f - Rand::ToFloat(random.Get())) * m_TotalArea;
    const ShapeMeshTriangle* chosen = &m_MeshTriangles[0];
    float sum = 0.0f;
    for (const ShapeMeshTriangle& triangle : m_MeshTriangles)
    {
        sum += triangle.area;
        if (sum >= target)
        {
            chosen = &triangle;
            break;
        }
    }
    float b0 = Rand::ToFloat(random.Get());
    float b1 = Rand::ToFloat(random.Get());
    if (b0 + b1 > 1.0f)
        b0 = 1.0f - b0, b1 = 1.0f - b1;
    float b2 = 1.0f - b0 - b1;
    if (placementMode == kPlacementEdge)
    {
        // Onto the edge from vertex 0 to 2 or from 1 to 2, never the one from 0 to 1.
        if ((random.Get() & 1u) != 0)
            b0 += b1 / 2.0f, b2 += b1 / 2.0f, b1 = 0.0f;
        else
            b1 += b0 / 2.0f, b2 += b0 / 2.0f, b0 = 0.0f;
    }
    const ShapeMeshVertex& v0 = m_MeshVertices[chosen->index0];
    const ShapeMeshVertex& v1 = m_MeshVertices[chosen->index1];
    const ShapeMeshVertex& v2 = m_MeshVertices[chosen->index2];
    position = v0.position * b0 + v1.position * b1 + v2.position * b2;
    direction = v0.normal * b0 + v1.normal * b1 + v2.normal * b2;
    color = ShapeBlendColor(v0.color, v1.color, v2.color, b0, b1, b2);
    return true;
}
