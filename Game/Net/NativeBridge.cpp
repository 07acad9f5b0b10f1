#include "Game/Net/NativeBridge.h"

#include <cstdlib>
#include <string>

#include "Game/Net/NativeFunctions.h"
#include "Platform/Managed/Threads.h"

ORVEL_DEFINE_CLASS(NativeBridge, System::Object, "Assembly-CSharp.dll", "", "NativeBridge")
{
}

namespace
{
// Takes over a text returned by a native function.
managed::Ref<System::String> AdoptNativeText(char* text)
{
    if (text == nullptr)
        return nullptr;
    managed::Ref<System::String> result = System::String::New(text);
    std::free(text);
    return result;
}

std::string NativeCopy(System::String* text)
{
    return text == nullptr ? std::string() : text->ToUtf8();
}
} // namespace

managed::Ref<System::String> NativeBridge::GetIPv6Address(System::String* host, System::String* port)
{
    const std::string hostText = NativeCopy(host);
    const std::string portText = NativeCopy(port);
    char* answer = nullptr;
    {
        managed::SafeRegion region;  // the resolver may block
        answer = getIPv6Address(host == nullptr ? nullptr : hostText.c_str(), port == nullptr ? nullptr : portText.c_str());
    }
    return AdoptNativeText(answer);
}

managed::Ref<System::String> NativeBridge::GetKeychainDeviceId()
{
    char* identity = nullptr;
    {
        managed::SafeRegion region;  // file access
        identity = keychainDeviceId();
    }
    return AdoptNativeText(identity);
}

void NativeBridge::PlatformStub1(System::String*)
{
}

void NativeBridge::PlatformStub2(System::String*)
{
}

managed::Ref<System::String> NativeBridge::GetDeploymentSetting(System::String* name)
{
    if (name == nullptr)
        return nullptr;
    const std::string nameText = name->ToUtf8();
    return AdoptNativeText(deploymentSetting(nameText.c_str()));
}

void NativeBridge::ReportRunFailure(System::String* line)
{
    const std::string text = NativeCopy(line);
    reportRunFailure(text.c_str());
}

void NativeBridge::WithdrawRunFailure()
{
    withdrawRunFailure();
}

managed::Ref<System::String> NativeBridge::GetUnloadableLevel()
{
    return AdoptNativeText(unloadableLevel());
}
