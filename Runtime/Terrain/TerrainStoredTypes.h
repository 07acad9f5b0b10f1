#pragma once
// The small value records the terrain asset stores: three- and two-float vectors, float and packed colours and
// boxes, each under the type name and meta flags its stored form uses.
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/SerializeTypes.h"

// Vector nodes carry this flag.
constexpr UInt32 kTerrainVectorMetaFlag = 0x200000;

struct TerrainVector3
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
    bool operator==(const TerrainVector3&) const = default;
};

struct TerrainVector2
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 8;
    float x = 0.0f, y = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
    bool operator==(const TerrainVector2&) const = default;
};

struct TerrainColorf
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 16;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
    bool operator==(const TerrainColorf&) const = default;
};

// r in the lowest byte.
struct TerrainColor32
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 4;
    UInt32 rgba = 0;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(rgba, "rgba");
    }
    bool operator==(const TerrainColor32&) const = default;
};

struct TerrainBounds
{
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 24;
    TerrainVector3 m_Center;
    TerrainVector3 m_Extent;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_Center, "m_Center", kTerrainVectorMetaFlag);
        transfer.Transfer(m_Extent, "m_Extent", kTerrainVectorMetaFlag);
    }
    bool operator==(const TerrainBounds&) const = default;
};

// A vector whose element nodes carry meta flags (the binary form is a plain vector).
template <class TransferFunction, class Container>
void TransferTerrainVector(TransferFunction& transfer, Container& data, const char* name, UInt32 elementFlags)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        SInt32 count = 0;
        typename Container::value_type element{};
        transfer.BeginTransfer(name, "vector", &data, kNoTransferFlags);
        transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferFlags);
        transfer.Transfer(element, "data", elementFlags);
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else
        transfer.Transfer(data, name);
}

// A byte vector followed by padding to 4; the padding flag sits on its "Array" node.
template <class TransferFunction, class Container>
void TransferTerrainAlignedBytes(TransferFunction& transfer, Container& data, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "vector", &data, kNoTransferFlags);
        transfer.TransferSTLStyleArray(data);
        transfer.Align();
        transfer.EndTransfer();
    }
    else
    {
        transfer.Transfer(data, name);
        transfer.Align();
    }
}
