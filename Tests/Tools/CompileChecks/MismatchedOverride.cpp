// Compiled by a test that expects it to fail: an override declared with other C++ parameter types than
// the method it overrides (a Ref where the base takes a pointer, one managed method in both). With
// ORVEL_MATCHING_OVERRIDE defined it takes the base's types and compiles.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class Greeter : public System::Object
{
    ORVEL_CLASS(Greeter)
public:
    ORVEL_DECLARE_VIRTUAL(Greet, int32_t(System::String* name));
};
class LoudGreeter : public Greeter
{
    ORVEL_CLASS(LoudGreeter)
public:
#ifdef ORVEL_MATCHING_OVERRIDE
    ORVEL_OVERRIDE(Greet, int32_t(System::String* name));
#else
    ORVEL_OVERRIDE(Greet, int32_t(managed::Ref<System::String> name));
#endif
};
ORVEL_DEFINE_CLASS(Greeter, System::Object, "Assembly-CSharp.dll", "Checks", "Greeter")
{
}
ORVEL_DEFINE_CLASS(LoudGreeter, Greeter, "Assembly-CSharp.dll", "Checks", "LoudGreeter")
{
}
