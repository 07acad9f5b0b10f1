#include "Runtime/Meshes/MeshDraw.h"

#include <algorithm>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"

void DrawSubMeshFromBuffer(VBO& buffer, const Mesh& mesh, const VertexChannelBinding& channels, int32_t subMeshIndex)
{
    const uint32_t count = mesh.GetSubMeshCount();
    if (count == 0)
        return;
    const uint32_t index = uint32_t(std::clamp<int32_t>(subMeshIndex, 0, int32_t(count) - 1));
    const SubMesh& subMesh = mesh.GetSubMesh(index);
    if (subMesh.indexCount == 0)
        return;
    buffer.DrawRange(channels, subMesh.firstByte, subMesh.indexCount, subMesh.topology, subMesh.firstVertex,
                     subMesh.vertexCount);
}

void DrawMeshRaw(const VertexChannelBinding& channels, Mesh& mesh, int32_t subMeshIndex)
{
    VBO* buffer = mesh.GetSharedVBO(channels.sourceMask);
    if (buffer != nullptr)
        DrawSubMeshFromBuffer(*buffer, mesh, channels, subMeshIndex);
}
