#pragma once
// What the fuzz targets over script code share around each input. The managed exceptions a script would raise
// on bad data are what an input may give; but an engine call the program cannot resolve (its bindings are not
// linked) means the target never reaches its code, so the run stops loudly instead. After each input a full
// collection frees the cycles it made, so they do not pile up over a run.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Exception.h"

// For a harness's catch of managed exceptions: an unresolved engine call ("Class::Method(...)") ends the run.
inline void StopOnMissingEngineCall(const managed::ManagedException& exception)
{
    System::Exception* raised = exception.Object();
    if (raised == nullptr || !raised->m_Class->IsSubclassOf(System::MissingMethodException::Class()) ||
        std::strstr(exception.what(), "::") == nullptr)
        return;
    std::fprintf(stderr, "fuzz target set-up: an engine call is missing from this program: %s\n", exception.what());
    std::abort();
}

inline void EndScriptFuzzInput() { managed::CollectGarbage(); }
