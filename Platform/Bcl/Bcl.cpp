// Registers the class library's classes with the runtime's start-up.
#include "Platform/Bcl/Bcl.h"

#include "Platform/Managed/Startup.h"

namespace bcl
{
void RegisterClasses()
{
}

namespace
{
struct Hook
{
    Hook() { managed::AddClassRegistrationHook(&RegisterClasses); }
} s_Hook;
} // namespace
} // namespace bcl
