// The scripting runtime as far as the game-centre glue calls it, for its thread-sanitizer program: invocations
// record their method and integer argument instead of running script code; thread attachment does nothing.
#include "Tests/Classes/Orvel/Tsan/GameCenterScriptStandIns.h"

#include <mutex>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Threads/Thread.h"

namespace
{
std::mutex s_CallsLock;
std::vector<gamecentertsan::ScriptCall> s_Calls;
thread_local const char* t_Method = nullptr;  // the method the last invocation made on this thread names
char s_PlatformClass[64];
} // namespace

namespace gamecentertsan
{
std::vector<ScriptCall> TakeScriptCalls()
{
    std::lock_guard<std::mutex> lock(s_CallsLock);
    std::vector<ScriptCall> calls;
    calls.swap(s_Calls);
    return calls;
}
} // namespace gamecentertsan

namespace managed
{
const ClassRecord* FindClassByFullName(std::string_view)
{
    return reinterpret_cast<const ClassRecord*>(s_PlatformClass);
}
void RaiseNullReference()
{
    std::abort();
}
void ObjectCountReachedZero(const System::Object*) {}
void AddCycleCandidate(const System::Object*) {}
} // namespace managed

ScriptingDomainPtr ScriptingGetDomain()
{
    return nullptr;
}
ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr)
{
    return nullptr;
}
void ScriptingThreadDetach(ScriptingThreadPtr) {}
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr)
{
    return reinterpret_cast<const managed::ClassRecord*>(s_PlatformClass);
}

ScriptingArguments::ScriptingArguments() : m_Primitives(), m_Arguments(), m_Kinds(), m_Count(0) {}
void ScriptingArguments::Append(ArgumentKind kind, void* pointer)
{
    if (m_Count < kMaxArgs)
    {
        m_Kinds[m_Count] = kind;
        m_Arguments[m_Count++] = pointer;
    }
}
void ScriptingArguments::AddPrimitive(ArgumentKind kind, Primitive value)
{
    if (m_Count < kMaxArgs)
    {
        m_Primitives[m_Count] = value;
        Append(kind, &m_Primitives[m_Count]);
    }
}
void ScriptingArguments::AddInt(int32_t value)
{
    Primitive primitive;
    primitive.intValue = value;
    AddPrimitive(kArgInt, primitive);
}
void ScriptingArguments::AddString(const char*)
{
    Append(kArgString, nullptr);
}
void ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    Append(kArgObject, object);
}
void ScriptingArguments::AddStruct(void* data)
{
    Append(kArgStruct, data);
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs()
    : object(nullptr), objectInstanceIDContextForException(0), logException(true)
{
}
ScriptingObjectRef ScriptingInvocationNoArgs::Invoke(ScriptingObjectRef*)
{
    return nullptr;
}
ScriptingObjectRef ScriptingInvocationNoArgs::Invoke()
{
    return Invoke(nullptr);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr, const char* methodName)
{
    t_Method = methodName;
}
bool ScriptingInvocation::Check() const
{
    return true;
}
ScriptingObjectRef ScriptingInvocation::Invoke(ScriptingObjectRef*)
{
    int32_t value = 0;
    for (int32_t i = 0; i < m_Arguments.GetCount(); ++i)
        if (m_Arguments.GetKind(i) == ScriptingArguments::kArgInt)
        {
            value = *static_cast<int32_t*>(const_cast<ScriptingArguments&>(m_Arguments).GetArgumentPointers()[i]);
            break;
        }
    std::lock_guard<std::mutex> lock(s_CallsLock);
    s_Calls.push_back({t_Method != nullptr ? t_Method : "", value, Thread::CurrentThreadIsMainThread()});
    return nullptr;
}
