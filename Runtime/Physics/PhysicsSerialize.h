#pragma once
// A Vector3f as the physics classes store it: three floats x, y, z.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

struct StoredVector3f
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMightContainPPtr = false;
    float x, y, z;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

template <class TransferFunction>
void TransferVector3(TransferFunction& transfer, Vector3f& value, const char* name, UInt32 metaFlags = 0)
{
    StoredVector3f stored{value.x, value.y, value.z};
    transfer.Transfer(stored, name, metaFlags);
    value = Vector3f(stored.x, stored.y, stored.z);
}
