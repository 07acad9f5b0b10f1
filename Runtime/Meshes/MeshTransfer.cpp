// The mesh's stored form: its fields in order with their alignment, and the choice between raw vertex and
// index data and the compressed record. Reading checks what it read before anything uses it.
#include <string>

#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/StoredMeshBounds.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const UInt32 kMeshFieldFlags = kHideInEditorMask;
bool IsMemoryCopy(const TransferBase& transfer) { return (transfer.GetFlags() & kSerializeForCopy) != 0; }
} // namespace

template <class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstByte);
    TRANSFER(indexCount);
    TRANSFER(topology);
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TransferMeshBounds(transfer, localAABB, "localAABB", kNoTransferFlags);
}

template <class TransferFunction>
void BoneInfluence::Transfer(TransferFunction& transfer)
{
    static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
    static const char* const kBones[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(weight[i], kWeights[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(boneIndex[i], kBones[i]);
}

template <class TransferFunction>
void BlendShapeVertex::Transfer(TransferFunction& transfer)
{
    TransferMeshVector3(transfer, vertex, "vertex");
    TransferMeshVector3(transfer, normal, "normal");
    TransferMeshVector3(transfer, tangent, "tangent");
    TRANSFER(index);
}

template <class TransferFunction>
void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(hasNormals);
    TRANSFER(hasTangents);
    transfer.Align();
}

template <class TransferFunction>
void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(nameHash);
    TRANSFER(frameIndex);
    TRANSFER(frameCount);
}

template <class TransferFunction>
void BlendShapeData::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertices);
    TRANSFER(shapes);
    TRANSFER(channels);
    TRANSFER(fullWeights);
}

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The mesh refers to no other object.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_SubMeshes, "m_SubMeshes", kMeshFieldFlags);
        transfer.Transfer(GetBlendShapeData(), "m_Shapes", kMeshFieldFlags);
        transfer.Transfer(m_BindPose, "m_BindPose", kMeshFieldFlags);
        transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kMeshFieldFlags);
        transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kMeshFieldFlags);
        transfer.Transfer(m_MeshCompression, "m_MeshCompression", kMeshFieldFlags);
        transfer.Transfer(m_StreamCompression, "m_StreamCompression", kMeshFieldFlags);
        transfer.Transfer(m_IsReadable, "m_IsReadable", kMeshFieldFlags);
        transfer.Transfer(m_KeepVertices, "m_KeepVertices", kMeshFieldFlags);
        transfer.Transfer(m_KeepIndices, "m_KeepIndices", kMeshFieldFlags);
        transfer.Align();
        TransferVertexPayload(transfer);
        TransferMeshBounds(transfer, m_LocalAABB, "m_LocalAABB", kMeshFieldFlags);
        transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kMeshFieldFlags);
        if constexpr (TransferFunction::IsReading())
            ValidateLoadedData();
    }
}

void Mesh::TransferVertexPayload(BinaryWriteTransfer& transfer)
{
    // Levels other than 1 to 3 have no bit sizes: such a mesh keeps its raw data rather than lose it.
    const bool compressed = m_MeshCompression >= 1 && m_MeshCompression <= 3 && !IsMemoryCopy(transfer);
    CompressedMesh record;
    if (!compressed)
    {
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", kMeshFieldFlags);
        transfer.Align();
        transfer.Transfer(m_Skin, "m_Skin", kMeshFieldFlags);
        m_VertexData.TransferWrite(transfer);
    }
    else
    {
        IndexBuffer noIndices;
        std::vector<BoneInfluence> noSkin;
        VertexData noVertices;
        transfer.Transfer(noIndices, "m_IndexBuffer", kMeshFieldFlags);
        transfer.Align();
        transfer.Transfer(noSkin, "m_Skin", kMeshFieldFlags);
        noVertices.TransferWrite(transfer);
        record.Compress(*this, m_MeshCompression);
    }
    transfer.Align();
    transfer.Transfer(record, "m_CompressedMesh", kMeshFieldFlags);
}

void Mesh::TransferVertexPayload(BinaryReadTransfer& transfer)
{
    CompressedMesh record;
    if (m_MeshCompression == 0 || IsMemoryCopy(transfer))
    {
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", kMeshFieldFlags);
        transfer.Align();
        transfer.Transfer(m_Skin, "m_Skin", kMeshFieldFlags);
        m_VertexData.TransferRead(transfer, GetName(), GetInstanceID());
        transfer.Align();
        transfer.Transfer(record, "m_CompressedMesh", kMeshFieldFlags); // not used
        return;
    }
    // Compressed: the raw fields are passed over, whatever they hold.
    IndexBuffer skippedIndices;
    std::vector<BoneInfluence> skippedSkin;
    transfer.Transfer(skippedIndices, "m_IndexBuffer", kMeshFieldFlags);
    transfer.Align();
    transfer.Transfer(skippedSkin, "m_Skin", kMeshFieldFlags);
    VertexData::SkipStored(transfer);
    transfer.Align();
    transfer.Transfer(record, "m_CompressedMesh", kMeshFieldFlags);
    std::string problem;
    if (transfer.GetCacheReader().IsOutOfData())
        problem = "the data ends inside it";
    if (!problem.empty() || !record.Decompress(*this, problem))
    {
        ErrorStringObject(Format("Mesh '%s' has a compressed record that cannot be read (%s); the mesh is left empty.",
                                 GetName(), problem.c_str())
                              .c_str(),
                          GetInstanceID());
        MakeEmptyAfterFailedRead();
    }
}

void Mesh::TransferVertexPayload(TypeTreeTransfer& transfer)
{
    transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", kMeshFieldFlags);
    transfer.Align();
    transfer.Transfer(m_Skin, "m_Skin", kMeshFieldFlags);
    transfer.BeginTransfer("m_VertexData", "VertexData", &m_VertexData, kMeshFieldFlags);
    m_VertexData.TransferTypeTree(transfer);
    transfer.EndTransfer();
    transfer.Align();
    CompressedMesh record;
    transfer.Transfer(record, "m_CompressedMesh", kMeshFieldFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(Mesh)
