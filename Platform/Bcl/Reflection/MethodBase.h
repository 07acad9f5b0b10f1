#pragma once
// System.Reflection.MethodBase and ParameterInfo as stack frames hand them out: the method's name,
// its declaring type and its parameters' types.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace System::Reflection
{
class ParameterInfo : public Object
{
    ORVEL_CLASS(ParameterInfo)
public:
    ORVEL_DECLARE_FIELD_WITH(m_ParameterType, (.Private()), managed::Ref<Type>);

    Type* get_ParameterType() { return m_ParameterType; }
    ORVEL_EXPOSE(get_ParameterType);
};

class MethodBase : public Object
{
    ORVEL_CLASS(MethodBase)
public:
    // The frame's method record; a frame of script code names its method, which is looked up by that
    // name in its class (no record when the class has none of that name).
    static managed::Ref<MethodBase> ForFrame(const managed::ScriptFrame& frame);

    managed::Ref<String> get_Name();
    ORVEL_EXPOSE(get_Name);
    Type* get_DeclaringType();  // null for a frame without a class
    ORVEL_EXPOSE(get_DeclaringType);
    managed::Ref<managed::Array<ParameterInfo>> GetParameters();
    ORVEL_EXPOSE(GetParameters);

private:
    ORVEL_UNTRACED(m_Method, const managed::MethodRecord*);
    ORVEL_UNTRACED(m_Class, const managed::ClassRecord*);
    ORVEL_UNTRACED(m_Name, const char*);
};
} // namespace System::Reflection
