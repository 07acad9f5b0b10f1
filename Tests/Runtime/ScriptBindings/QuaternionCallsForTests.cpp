// The three quaternion calls the script Transform makes (Euler conversion both ways and the inverse),
// over the engine's math, for test programs built without the math bindings. Each is registered only
// when nothing else registered it, so the math bindings' own bodies win wherever they are linked.
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"

namespace
{
Quaternionf TestQuaternionFromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}

Vector3f TestQuaternionToEulerRad(const Quaternionf* rotation)
{
    return QuaternionToEuler(*rotation);
}

Quaternionf TestQuaternionInverse(const Quaternionf* rotation)
{
    return Inverse(*rotation);
}

void RegisterIfMissing(const char* name, const void* function)
{
    if (managed::ResolveInternalCall(name) == nullptr)
        ::RegisterInternalCall(name, function, nullptr);
}

void RegisterQuaternionCallsForTests()
{
    RegisterIfMissing("OrvelEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
                      reinterpret_cast<const void*>(&TestQuaternionFromEulerRad));
    RegisterIfMissing("OrvelEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
                      reinterpret_cast<const void*>(&TestQuaternionToEulerRad));
    RegisterIfMissing("OrvelEngine.Quaternion::INTERNAL_CALL_Inverse", reinterpret_cast<const void*>(&TestQuaternionInverse));
}

const bool s_QuaternionCallsForTestsAdded = [] {
    AddInternalCallRegistration(&RegisterQuaternionCallsForTests);
    return true;
}();
} // namespace
