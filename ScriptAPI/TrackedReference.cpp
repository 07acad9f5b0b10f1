#include "ScriptAPI/TrackedReference.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(TrackedReference, System::Object, "OrvelEngine.dll", "OrvelEngine", "TrackedReference") {}

bool TrackedReference::op_Equality(TrackedReference* x, TrackedReference* y)
{
    if (x == nullptr && y == nullptr)
        return true;
    if (y == nullptr)
        return x->m_Ptr == nullptr;
    if (x == nullptr)
        return y->m_Ptr == nullptr;
    return x->m_Ptr == y->m_Ptr;
}

bool TrackedReference::Equals_Impl(System::Object* other)
{
    return op_Equality(managed::As<TrackedReference>(other), this);
}
} // namespace OrvelEngine
