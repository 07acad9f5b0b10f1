#pragma once
// The vectors of the sprite's serialized form: named float components, no references, meta flag
// 0x200000 on the node (written by the caller).
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTypes.h"

enum : UInt32
{
    kSpriteVectorMetaFlag = 0x200000,
};

struct StoredSpriteVector2
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMightContainPPtr = false;
    Vector2f& value;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
    }
};

struct StoredSpriteVector3
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMightContainPPtr = false;
    Vector3f& value;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
    }
};

struct StoredSpriteVector4
{
    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr bool kMightContainPPtr = false;
    Vector4f& value;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
    }
};

template <class Stored, class TransferFunction, class Value>
void TransferSpriteVector(TransferFunction& transfer, Value& value, const char* name)
{
    Stored stored{value};
    transfer.Transfer(stored, name, kSpriteVectorMetaFlag);
}
