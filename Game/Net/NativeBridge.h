#pragma once
// NativeBridge: the script side of the game's native plug-in functions. Texts go to a native
// function as temporary UTF-8 copies; a returned text is copied and its native block freed.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class NativeBridge : public System::Object
{
    ORVEL_CLASS(NativeBridge)
public:
    // "address&&ipv6" or "address&&ipv4", or null when the host does not resolve.
    static managed::Ref<System::String> GetIPv6Address(System::String* host, System::String* port);
    ORVEL_EXPOSE(GetIPv6Address);
    // The device identity from the keychain, or null.
    static managed::Ref<System::String> GetKeychainDeviceId();
    ORVEL_EXPOSE(GetKeychainDeviceId);
    // Platform actions with no effect on this platform.
    static void PlatformStub1(System::String* text);
    ORVEL_EXPOSE(PlatformStub1);
    static void PlatformStub2(System::String* text);
    ORVEL_EXPOSE(PlatformStub2);
    // A deployment setting of this installation (DeploymentSettings.h), or null when it is not set.
    static managed::Ref<System::String> GetDeploymentSetting(System::String* name);
    ORVEL_EXPOSE(GetDeploymentSetting);
    // The game cannot go on: one line naming the server or the message and the reason, for the host that drives
    // the run; and its withdrawal once the game went on after all.
    static void ReportRunFailure(System::String* line);
    ORVEL_EXPOSE(ReportRunFailure);
    static void WithdrawRunFailure();
    ORVEL_EXPOSE(WithdrawRunFailure);
    // The level the engine could not load (the first level included, when the boot level stood in for it), or null.
    static managed::Ref<System::String> GetUnloadableLevel();
    ORVEL_EXPOSE(GetUnloadableLevel);
};
