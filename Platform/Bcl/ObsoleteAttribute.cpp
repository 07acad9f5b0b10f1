#include "Platform/Bcl/ObsoleteAttribute.h"

namespace System
{
ORVEL_DEFINE_CLASS(ObsoleteAttribute, Attribute, "mscorlib.dll", "System", "ObsoleteAttribute")
{
    c.Sealed();
}

managed::Ref<String> ObsoleteAttribute::get_Message()
{
    return _message;
}

bool ObsoleteAttribute::get_IsError()
{
    return _error;
}
} // namespace System
