#include "Platform/Bcl/Reflection/MethodBase.h"

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Runtime.h"

namespace System::Reflection
{
using managed::Ref;

ORVEL_DEFINE_CLASS(ParameterInfo, Object, "mscorlib.dll", "System.Reflection", "ParameterInfo") {}
ORVEL_DEFINE_CLASS(MethodBase, Object, "mscorlib.dll", "System.Reflection", "MethodBase")
{
    c.Abstract();
}

Ref<MethodBase> MethodBase::ForFrame(const managed::ScriptFrame& frame)
{
    Ref<MethodBase> method = managed::New<MethodBase>();
    method->m_Method = frame.method;
    method->m_Class = frame.method != nullptr ? frame.method->klass : frame.klass;
    method->m_Name = frame.methodName != nullptr ? frame.methodName
                                                 : (frame.method != nullptr ? frame.method->name.c_str() : "");
    if (method->m_Method == nullptr && method->m_Class != nullptr)
        method->m_Method = method->m_Class->FindMethod(method->m_Name, -1, 0);
    return method;
}

Ref<String> MethodBase::get_Name()
{
    return String::New(m_Name);
}

Type* MethodBase::get_DeclaringType()
{
    return m_Class != nullptr ? managed::GetTypeObject(m_Class) : nullptr;
}

Ref<managed::Array<ParameterInfo>> MethodBase::GetParameters()
{
    const int32_t count = m_Method != nullptr ? m_Method->GetParamCount() : 0;
    Ref<managed::Array<ParameterInfo>> parameters = managed::Array<ParameterInfo>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<ParameterInfo> parameter = managed::New<ParameterInfo>();
        parameter->m_ParameterType = managed::GetTypeObject(m_Method->parameters[static_cast<size_t>(i)]->klass);
        (*parameters)[i] = parameter;
    }
    return parameters;
}
} // namespace System::Reflection
