#pragma once
// A mesh's quantised stored form: positions, UVs, normals, tangents, colours, the index buffer and the skin
// as packed bit vectors, at compression level 1, 2 or 3 (fewer bits per value at higher levels).
#include <string>

#include "Runtime/Meshes/PackedBitVector.h"

class Mesh;

class CompressedMesh
{
public:
    static const char* GetTypeString() { return "CompressedMesh"; }
    static constexpr bool kMightContainPPtr = false;

    // Replaces the record with the mesh's data at the level (1 to 3). UV1 without UV0 is logged and
    // stores no UVs.
    void Compress(Mesh& mesh, int level);
    // Rebuilds the mesh's index buffer, vertex channels, bind poses (when stored) and skin. A record whose
    // counts do not fit together is refused before anything is sized: false with the reason, the mesh as
    // it was.
    bool Decompress(Mesh& mesh, std::string& problem) const;
    // Whether the record's counts fit together (what Decompress checks first).
    bool Fits(std::string& problem) const;
    void Clear();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        typedef PackedBitVector V;
        TransferPackedBitVector<V::kFloatForm>(transfer, m_Vertices, "m_Vertices");
        TransferPackedBitVector<V::kFloatForm>(transfer, m_UV, "m_UV");
        TransferPackedBitVector<V::kFloatForm>(transfer, m_BindPoses, "m_BindPoses");
        TransferPackedBitVector<V::kFloatForm>(transfer, m_Normals, "m_Normals");
        TransferPackedBitVector<V::kFloatForm>(transfer, m_Tangents, "m_Tangents");
        TransferPackedBitVector<V::kIntForm>(transfer, m_Weights, "m_Weights");
        TransferPackedBitVector<V::kIntForm>(transfer, m_NormalSigns, "m_NormalSigns");
        TransferPackedBitVector<V::kIntForm>(transfer, m_TangentSigns, "m_TangentSigns");
        TransferPackedBitVector<V::kIntForm>(transfer, m_BoneIndices, "m_BoneIndices");
        TransferPackedBitVector<V::kIntForm>(transfer, m_Triangles, "m_Triangles");
        TransferPackedBitVector<V::kIntForm>(transfer, m_Colors, "m_Colors");
    }

    PackedBitVector m_Vertices;
    PackedBitVector m_UV;
    PackedBitVector m_BindPoses;
    PackedBitVector m_Normals;
    PackedBitVector m_Tangents;
    PackedBitVector m_Weights;
    PackedBitVector m_NormalSigns;
    PackedBitVector m_TangentSigns;
    PackedBitVector m_BoneIndices;
    PackedBitVector m_Triangles;
    PackedBitVector m_Colors;
};
