#pragma once
// The stored form of a bounding box as meshes and renderers keep it: "AABB" with "m_Center" and "m_Extent",
// each a "Vector3f" of "x", "y", "z".
#include <cstdint>

#include "Runtime/Math/AABB.h"

struct MeshStoredVector3
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint32_t kFlags = 0x200000;
    Vector3f* value;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value->x, "x");
        transfer.Transfer(value->y, "y");
        transfer.Transfer(value->z, "z");
    }
};

template <class TransferFunction>
void TransferMeshVector3(TransferFunction& transfer, Vector3f& value, const char* name)
{
    MeshStoredVector3 stored{&value};
    transfer.Transfer(stored, name, MeshStoredVector3::kFlags);
}

struct MeshStoredBounds
{
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kMightContainPPtr = false;
    AABB* box;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferMeshVector3(transfer, box->m_Center, "m_Center");
        TransferMeshVector3(transfer, box->m_Extent, "m_Extent");
    }
};

template <class TransferFunction>
void TransferMeshBounds(TransferFunction& transfer, AABB& box, const char* name, uint32_t metaFlags)
{
    MeshStoredBounds stored{&box};
    transfer.Transfer(stored, name, metaFlags);
}
