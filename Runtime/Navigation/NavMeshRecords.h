#pragma once
// The records the NavMesh asset stores besides its tile set: the terrains whose height maps give ground heights.
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/SerializeTypes.h"

// Vector nodes of the stored form carry this flag.
constexpr UInt32 kNavMeshVectorMetaFlag = 0x200000;

struct NavMeshVector3
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 12;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// A terrain data reference, kept as an instance ID; its stored form names any object.
struct NavMeshTerrainRef
{
    static const char* GetTypeString() { return "PPtr<Object>"; }
    static constexpr size_t kMinimumSerializedSize = 8;
    int32_t m_InstanceID = 0;
    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.TransferPPtr(*this);
    }
};

struct HeightmapData
{
    static const char* GetTypeString() { return "HeightmapData"; }
    static constexpr size_t kMinimumSerializedSize = 20;
    NavMeshVector3 position;
    NavMeshTerrainRef terrainData;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(position, "position", kNavMeshVectorMetaFlag);
        transfer.Transfer(terrainData, "terrainData");
    }
};
