#include "Runtime/Objects/LibraryClassRegistration.h"

#include "Runtime/Utilities/Log.h"

namespace
{
// Zero-initialised before any static initialiser runs, so adding works from static initialisers.
LibraryClassRegistrationFunction s_Functions[kMaxLibraryClassRegistrations];
int32_t s_Count = 0;
} // namespace

bool AddLibraryClassRegistration(LibraryClassRegistrationFunction function)
{
    if (function == nullptr)
        return false;
    for (int32_t i = 0; i < s_Count; i++)
        if (s_Functions[i] == function)
            return true;
    if (s_Count >= kMaxLibraryClassRegistrations)
    {
        ErrorString("AddLibraryClassRegistration: the list is full; the library's classes are not registered");
        return false;
    }
    s_Functions[s_Count++] = function;
    return true;
}

void RunLibraryClassRegistrations()
{
    for (int32_t i = 0; i < s_Count; i++)
        s_Functions[i]();
}

int32_t GetLibraryClassRegistrationCount() { return s_Count; }
