// Registers the network manager's and the network view's classes, installs the scripting bridge's hook
// for RPC names and fills the quit path's network slot.
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Scene/GameObject.h"

namespace
{
void NetworkManagerShutdownNotice()
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->NetworkOnApplicationQuit();
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->NetworkOnApplicationQuit();
}
} // namespace

void RegisterNetworkManagerClasses()
{
    REGISTER_CLASS_CALLBACKS(NetworkManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(NetworkView, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MasterServerInterface, nullptr, nullptr, nullptr);
    InstallScriptRPCRegistration();
    GetEngineStartupSlots().networkShutdownNotice = &NetworkManagerShutdownNotice;
}

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterNetworkManagerClasses);
