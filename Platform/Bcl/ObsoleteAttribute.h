#pragma once
// System.ObsoleteAttribute: a member kept for old callers, with the message that names what to use instead.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace System
{
class ObsoleteAttribute : public Attribute
{
    ORVEL_CLASS(ObsoleteAttribute)
public:
    ORVEL_DECLARE_FIELD_WITH(_message, (.Private()), managed::Ref<String>);
    ORVEL_DECLARE_FIELD_WITH(_error, (.Private()), bool);

    void Ctor() {}
    void Ctor(String* message) { _message = message; }
    ORVEL_EXPOSE_CONSTRUCTOR(String*);
    ORVEL_DECLARE_METHOD(get_Message, managed::Ref<String>());
    ORVEL_DECLARE_METHOD(get_IsError, bool());
};
} // namespace System

namespace bcl
{
// An attribute initialiser for a member: ObsoleteWith<"text"> sets the message (a literal of static storage).
template <const char* Message>
void ObsoleteWith(System::Object* attribute)
{
    managed::Ref<System::String> message = System::String::New(Message);
    static_cast<System::ObsoleteAttribute*>(attribute)->Ctor(message.Get());
}
} // namespace bcl
