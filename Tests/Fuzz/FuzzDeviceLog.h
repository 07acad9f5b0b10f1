#pragma once
// The recording device's call log emptied when an input ends. Kept, it grows with every input: each input ends
// holding more allocations than it began with, and libFuzzer then runs its leak check after every input.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Support/RecordingGfxDevice.h"

struct ClearDeviceLogAtEnd
{
    ~ClearDeviceLogAtEnd()
    {
        if (IsGfxDeviceCreated())
            static_cast<RecordingGfxDevice&>(GetGfxDevice()).calls.clear();
    }
};
