#pragma once
// How the canvas classes store their 2D values: a "Vector2f" node with the floats "x" and "y".
#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTypes.h"

struct UIStoredVector2f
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
void TransferStoredVector2(TransferFunction& transfer, Vector2f& value, const char* name, uint32_t metaFlags)
{
    UIStoredVector2f stored{value.x, value.y};
    transfer.Transfer(stored, name, metaFlags);
    value = Vector2f(stored.x, stored.y);
}
