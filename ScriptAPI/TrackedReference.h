#pragma once
// OrvelEngine.TrackedReference: a script object standing for a native item that is not an engine object,
// through the item's address (0 once the item is gone). Two references are equal when their addresses are.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class TrackedReference : public System::Object
{
    ORVEL_CLASS(TrackedReference)
public:
    // The engine writes the native address here when it makes the object.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    bool Equals_Impl(System::Object* other);
    ORVEL_EXPOSE_EQUALS();
    int32_t GetHashCode_Impl() { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_Ptr)); }
    ORVEL_EXPOSE_GETHASHCODE();
    // A reference whose item is gone equals null.
    static bool op_Equality(TrackedReference* x, TrackedReference* y);
    ORVEL_EXPOSE(op_Equality);
    static bool op_Inequality(TrackedReference* x, TrackedReference* y) { return !op_Equality(x, y); }
    ORVEL_EXPOSE(op_Inequality);
};
} // namespace OrvelEngine
