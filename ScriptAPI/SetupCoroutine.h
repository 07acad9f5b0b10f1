#pragma once
// The reflection calls the engine makes by name when it cannot pass an argument directly: a method
// of a behaviour (or a static one of a class) with one value or none. What the call raises (no such
// method, an argument the method cannot take, the method's own exception wrapped) goes back to the
// engine, which logs it.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
class SetupCoroutine : public System::Object
{
    ORVEL_CLASS(SetupCoroutine)
public:
    // A null variable calls the method without arguments.
    static managed::Ref<System::Object> InvokeMember(System::Object* behaviour, System::String* name,
                                                     System::Object* variable);
    ORVEL_EXPOSE(InvokeMember);
    static managed::Ref<System::Object> InvokeStatic(System::Type* klass, System::String* name, System::Object* variable);
    ORVEL_EXPOSE(InvokeStatic);
};
} // namespace OrvelEngine
