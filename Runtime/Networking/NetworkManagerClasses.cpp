// Registers the network manager's class and fills the quit path's network slot.
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Scene/GameObject.h"

namespace
{
void NetworkManagerShutdownNotice()
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->NetworkOnApplicationQuit();
}
} // namespace

void RegisterNetworkManagerClasses()
{
    REGISTER_CLASS_CALLBACKS(NetworkManager, nullptr, nullptr, nullptr);
    GetEngineStartupSlots().networkShutdownNotice = &NetworkManagerShutdownNotice;
}

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterNetworkManagerClasses);
