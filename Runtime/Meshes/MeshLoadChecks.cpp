// What a read mesh must satisfy before drawing, skinning or bounds use it. Stored data is taken as it is
// unless it reaches outside itself; a part that does is dropped with one error naming the mesh.
#include <cstring>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
void ErrorOnLoadedMesh(const Mesh& mesh, const std::string& what)
{
    ErrorStringObject(Format("Mesh '%s' %s.", mesh.GetName(), what.c_str()).c_str(), mesh.GetInstanceID());
}

bool SubMeshFits(const SubMesh& subMesh, const Mesh::IndexBuffer& indexBuffer, uint32_t vertexCount)
{
    if (subMesh.firstByte % 2 != 0 || uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * 2 > indexBuffer.size())
        return false;
    if (subMesh.topology < kTopologyTriangles || subMesh.topology > kTopologyPoints)
        return false;
    if (subMesh.indexCount != 0 && uint64_t(subMesh.firstVertex) + subMesh.vertexCount > vertexCount)
        return false;
    const uint8_t* run = indexBuffer.data() + subMesh.firstByte;
    for (uint32_t i = 0; i < subMesh.indexCount; ++i)
    {
        uint16_t index;
        std::memcpy(&index, run + size_t(i) * 2, sizeof(index));
        if (index >= vertexCount)
            return false;
    }
    return true;
}

// Frames inside the delta list, channels inside the frames, one full weight per frame, deltas on vertices.
bool BlendShapesFit(const BlendShapeData& shapes, uint32_t vertexCount, std::string& problem)
{
    for (const MeshBlendShape& frame : shapes.shapes)
        if (uint64_t(frame.firstVertex) + frame.vertexCount > shapes.vertices.size())
        {
            problem = Format("a blend-shape frame reaches delta %llu of %zu",
                             static_cast<unsigned long long>(uint64_t(frame.firstVertex) + frame.vertexCount),
                             shapes.vertices.size());
            return false;
        }
    for (const MeshBlendShapeChannel& channel : shapes.channels)
        if (channel.frameIndex < 0 || channel.frameCount < 0 ||
            int64_t(channel.frameIndex) + channel.frameCount > int64_t(shapes.shapes.size()))
        {
            problem = Format("blend-shape channel '%s' takes frames %d (%d) of %zu", channel.name.c_str(),
                             channel.frameIndex, channel.frameCount, shapes.shapes.size());
            return false;
        }
    if (shapes.fullWeights.size() != shapes.shapes.size())
    {
        problem = Format("%zu full weights for %zu blend-shape frames", shapes.fullWeights.size(), shapes.shapes.size());
        return false;
    }
    for (const BlendShapeVertex& delta : shapes.vertices)
        if (delta.index >= vertexCount)
        {
            problem = Format("a blend-shape delta moves vertex %u of %u", delta.index, vertexCount);
            return false;
        }
    return true;
}
} // namespace

void Mesh::ValidateLoadedData()
{
    const uint32_t vertexCount = GetVertexCount();
    uint32_t dropped = 0;
    for (SubMesh& subMesh : m_SubMeshes)
        if (!SubMeshFits(subMesh, m_IndexBuffer, vertexCount))
        {
            subMesh = SubMesh();
            subMesh.firstByte = 0;
            ++dropped;
        }
    if (dropped != 0)
        ErrorOnLoadedMesh(*this, Format("has %u submeshes whose indices or vertex ranges reach outside its %zu index "
                                        "bytes or %u vertices; they are left empty",
                                        dropped, m_IndexBuffer.size(), vertexCount));
    if (!m_Skin.empty() && m_Skin.size() != vertexCount)
    {
        ErrorOnLoadedMesh(*this, Format("has %zu bone influences for %u vertices; the skin is dropped", m_Skin.size(),
                                        vertexCount));
        std::vector<BoneInfluence>().swap(m_Skin);
    }
    std::string problem;
    if (!BlendShapesFit(m_Shapes->tables, vertexCount, problem))
    {
        ErrorOnLoadedMesh(*this, problem + "; its blend shapes are dropped");
        GetBlendShapeData().Clear();
    }
    ClearSkinCaches();
}

void Mesh::MakeEmptyAfterFailedRead()
{
    VertexData empty;
    m_VertexData.Swap(empty);
    IndexBuffer().swap(m_IndexBuffer);
    std::vector<BoneInfluence>().swap(m_Skin);
    m_SubMeshes.assign(1, SubMesh());
    GetBlendShapeData().Clear();
    ClearSkinCaches();
}
