#pragma once
// A Vector2f as serialized classes store it: a "Vector2f" of two floats x, y.
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTypes.h"

struct StoredVector2f
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMightContainPPtr = false;
    float x, y;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

template <class TransferFunction>
void TransferVector2(TransferFunction& transfer, Vector2f& value, const char* name, UInt32 metaFlags = 0)
{
    StoredVector2f stored{value.x, value.y};
    transfer.Transfer(stored, name, metaFlags);
    value = Vector2f(stored.x, stored.y);
}
