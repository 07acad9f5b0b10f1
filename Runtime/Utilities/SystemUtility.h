#pragma once
// The engine's clock, the runtime platform code and the start-up settings hook.

// Seconds since the first call, from the monotonic clock; the first call returns 0.
double SecondsSinceStart();

// The runtime platform code of this system.
enum
{
    kRuntimePlatformIPhone = 8
};
int GetRuntimePlatform();

// Called by start-up right after the player settings were read without error; nothing to do here.
void StartupSettingsHook();
