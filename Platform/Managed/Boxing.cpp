// Boxing, unboxing, casts and the argument checks of invokers.
#include "Platform/Managed/Boxing.h"

#include <cstring>

#include "Platform/Managed/Runtime.h"

namespace managed
{
Ref<System::Object> BoxValue(const ClassRecord* klass, const void* value)
{
    if (klass == nullptr || !klass->isValueType || klass == core::Void())
        return nullptr;
    System::Object* box = AllocateObject(klass, klass->instanceSize);
    Ref<System::Object> owned(box, kAdopt);
    if (klass->ops.construct)
        klass->ops.construct(box);
    if (klass->ops.copyValue)
        klass->ops.copyValue(BoxPayload(box), value);
    else
        std::memcpy(BoxPayload(box), value, klass->valueSize);
    return owned;
}

static bool UnboxCompatible(const ClassRecord* boxed, const ClassRecord* wanted)
{
    if (boxed == wanted)
        return true;
    // An enum unboxes as its underlying type and back.
    const ClassRecord* a = boxed->isEnum ? boxed->enumUnderlying : boxed;
    const ClassRecord* b = wanted->isEnum ? wanted->enumUnderlying : wanted;
    return a == b;
}

void* UnboxAddress(System::Object* box, const ClassRecord* klass)
{
    if (box == nullptr)
        RaiseNullReference();
    if (!UnboxCompatible(box->m_Class, klass))
        RaiseInvalidCast(box->m_Class, klass);
    return BoxPayload(box);
}

bool IsInstanceOf(const System::Object* object, const ClassRecord* klass)
{
    return object != nullptr && klass != nullptr && object->m_Class->IsSubclassOf(klass);
}

System::Object* CastClass(System::Object* object, const ClassRecord* klass)
{
    if (object == nullptr || object->m_Class->IsSubclassOf(klass))
        return object;
    RaiseInvalidCast(object->m_Class, klass);
}

void RaiseArgumentTypeMismatch(const System::Object* argument, const ClassRecord* expected)
{
    std::string from = GetTypeName(&argument->m_Class->byValue);
    std::string to = GetTypeName(&expected->byValue);
    RaiseWithMessage(System::ArgumentException::Class(), "Object of type '%s' cannot be converted to type '%s'.",
                     from.c_str(), to.c_str());
}

void RaiseTargetMismatch(const System::Object*, const ClassRecord*)
{
    RaiseWithMessage(System::ArgumentException::Class(), "Object does not match target type.");
}

void CheckArgumentClass(const System::Object* argument, const ClassRecord* expected)
{
    if (argument != nullptr && !argument->m_Class->IsSubclassOf(expected))
        RaiseArgumentTypeMismatch(argument, expected);
}

void* UnboxForArgument(System::Object* box, const ClassRecord* expected)
{
    if (box == nullptr)
        RaiseWithMessage(System::ArgumentNullException::Class(), "A by-reference value argument cannot be null.");
    if (!UnboxCompatible(box->m_Class, expected))
        RaiseArgumentTypeMismatch(box, expected);
    return BoxPayload(box);
}
} // namespace managed
