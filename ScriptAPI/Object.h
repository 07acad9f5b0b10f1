#pragma once
// OrvelEngine.Object: the script side of every engine object. Right after the managed object header
// it holds the native object's instance ID and a pointer to it; the engine reads both in place.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class Object : public System::Object
{
    ORVEL_CLASS(Object)
public:
    ORVEL_DECLARE_FIELD_WITH(instanceID, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(nativePtr, (.Private()), void*);
};
} // namespace OrvelEngine
