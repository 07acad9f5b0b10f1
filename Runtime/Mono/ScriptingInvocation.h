#pragma once
// Calls from native code into managed methods. An invocation is built on the caller's stack,
// given a target, arguments and the instance ID of the engine object it runs for, invoked and
// dropped. An exception thrown by the script never reaches native code: it is captured, handed
// back through the out slot, kept in the invocation and, unless the caller cleared the log flag,
// logged with its message and stack traces under that instance ID.
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

// Up to ten arguments, in order. Booleans, ints and floats are stored here and passed by the
// address of their slot; strings are made into managed strings held here; objects, arrays and
// value-type data are passed as given (the caller keeps them alive for the call).
class ScriptingArguments
{
public:
    enum
    {
        kMaxArgs = 10
    };
    enum ArgumentKind : int32_t
    {
        kArgBoolean = 0,
        kArgInt = 1,
        kArgFloat = 2,
        kArgString = 3,
        kArgObject = 4,
        kArgStruct = 5,
        kArgArray = 6,
    };

    ScriptingArguments();
    ScriptingArguments(const ScriptingArguments&) = delete;
    ScriptingArguments& operator=(const ScriptingArguments&) = delete;

    // An argument beyond the tenth is refused with a logged error.
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddString(const char* utf8);  // a new managed string; an empty text gives "", not null
    void AddObject(ScriptingObjectPtr object);
    void AddStruct(void* data);  // the caller's value-type data, not copied
    void AddArray(ScriptingArrayPtr array);

    int32_t GetCount() const { return m_Count; }
    int32_t GetKind(int32_t index) const { return m_Kinds[index]; }
    void** GetArgumentPointers() { return m_Arguments; }
    bool ArgumentCountMatches(ScriptingMethodPtr method) const;
    // Surplus arguments are not passed when the count is lowered.
    void LowerCount(int32_t count)
    {
        if (count >= 0 && count < m_Count)
            m_Count = count;
    }

private:
    union Primitive
    {
        int32_t intValue;
        float floatValue;
    };
    bool Reserve();
    void Append(ArgumentKind kind, void* pointer);
    void AddPrimitive(ArgumentKind kind, Primitive value);

    Primitive m_Primitives[kMaxArgs];
    void* m_Arguments[kMaxArgs];
    int32_t m_Kinds[kMaxArgs];
    int32_t m_Count;
    ScriptingStringRef m_Strings[kMaxArgs];  // keeps string arguments alive until the call
};

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs();
    explicit ScriptingInvocationNoArgs(ScriptingMethodRef method);
    virtual ~ScriptingInvocationNoArgs() = default;
    ScriptingInvocationNoArgs(const ScriptingInvocationNoArgs&) = delete;
    ScriptingInvocationNoArgs& operator=(const ScriptingInvocationNoArgs&) = delete;

    // Runs the method; null on an exception, which is returned in the out slot and kept.
    virtual ScriptingObjectRef Invoke(ScriptingObjectRef* exception);
    virtual bool Check() const { return true; }
    ScriptingObjectRef Invoke();

    ScriptingMethodRef method;
    ScriptingObjectPtr object;  // the target; null for static methods
    int32_t objectInstanceIDContextForException;
    bool logException;
    ScriptingObjectRef exception;  // of the last invocation

protected:
    ScriptingObjectRef InvokeWith(void** arguments, ScriptingObjectRef* exceptionOut);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation();
    explicit ScriptingInvocation(ScriptingMethodRef method);
    // The class found by name (core library first, then the script assemblies), and its first
    // method of that name with any parameter count, in that class only; empty when either is missing.
    ScriptingInvocation(const char* assemblyName, const char* namespaze, const char* className,
                        const char* methodName);
    // The class's method of that name with any parameter count.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);

    ScriptingObjectRef Invoke(ScriptingObjectRef* exception) override;
    // True when the base check passes and the argument count equals the method's parameter count.
    bool Check() const override;
    using ScriptingInvocationNoArgs::Invoke;

    // Null without calling (and without a message) when Check fails.
    ScriptingObjectRef InvokeChecked();
    // True only when no exception was thrown and the result is a boxed true.
    bool InvokeBool(ScriptingObjectRef* exception);
    bool InvokeBool();
    // Lowers the argument count to the method's parameter count when the method takes fewer.
    void AdjustArgumentCount();

    ScriptingArguments& Arguments() { return m_Arguments; }
    const ScriptingArguments& Arguments() const { return m_Arguments; }

private:
    ScriptingArguments m_Arguments;
};

// Logs an exception as the engine's exception type (mode 0x20104) with its message and stack
// traces, straight to the log output (no log hook), under the context instance ID. A non-empty
// prefix is put in front of the message.
void LogScriptingException(ScriptingObjectPtr exception, int32_t instanceID, const char* prefix);
