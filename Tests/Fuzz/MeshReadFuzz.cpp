// libFuzzer target over the mesh reader: the first byte picks a file read or an in-memory copy (raw data
// whatever the level), the rest is the mesh's body as stored, vertex data and compressed record included.
// What was accepted is used as a draw, skinning and bounds would use it: every submesh's indices and the
// vertices they name, the skin forms, the bone boxes, the device layout, and it is written back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
// Reads what a draw of each submesh reads: its index run and, per index, the vertex's bytes in every stream.
uint32_t TouchDrawnVertices(const Mesh& mesh)
{
    const VertexData& vertices = mesh.GetVertexData();
    uint32_t sum = 0;
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(s);
        const uint16_t* indices = mesh.GetSubMeshIndexPointer(s);
        if (indices == nullptr || vertices.GetDataPtr() == nullptr)
            continue;
        for (uint32_t i = 0; i < subMesh.indexCount; ++i)
        {
            uint16_t index;
            std::memcpy(&index, indices + i, sizeof(index));
            for (int channel = 0; channel < kShaderChannelCount; ++channel)
            {
                uint32_t stride = 0;
                const uint8_t* data = vertices.GetChannelData(channel, stride);
                if (data != nullptr)
                    sum += data[size_t(index) * stride];
            }
        }
    }
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt32 flags = (data[0] & 1) != 0 ? UInt32(kSerializeForCopy) : UInt32(kReadWriteFromSerializedFile);
    const std::vector<UInt8> body(data + 1, data + size);
    Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    ReadObjectFromMemory(*mesh, body, flags);

    volatile uint32_t sum = TouchDrawnVertices(*mesh);
    for (int bones : {1, 2, 4})
        if (const void* influences = mesh->GetSkinInfluence(bones))
            sum = sum + *static_cast<const uint8_t*>(influences);
    if (uint64_t(mesh->GetMaxBoneIndex()) < mesh->GetBindPoses().size())
        sum = sum + uint32_t(mesh->GetCachedBoneBounds().size());
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    sum = sum + mesh->GetPrimitiveCount() + uint32_t(triangles.size());
    // The device layout the load step makes, then a draw from it.
    mesh->FormatVertices(mesh->GetVertexCount(), mesh->GetAvailableChannels());
    sum = sum + TouchDrawnVertices(*mesh);

    std::vector<UInt8> written;
    WriteObjectToMemory(*mesh, written, kReadWriteFromSerializedFile);
    DeleteObjectImmediately(mesh);
    return 0;
}
