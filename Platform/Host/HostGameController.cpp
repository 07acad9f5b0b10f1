#include "Platform/Host/HostGameController.h"

#include <algorithm>
#include <cstdint>

#include "Platform/Host/HostClasses.h"

namespace host
{
const char* const kGameControllerFrameworkPath = "/System/Library/Frameworks/GameController.framework";

namespace
{
GameControllerList& Controllers()
{
    static GameControllerList* controllers = new GameControllerList();
    return *controllers;
}

// The framework is installed with the host layer, like the system's.
const bool s_Registered = [] {
    HostClass* controllerClass = RegisterHostClass("GCController", nullptr);
    controllerClass->AddMethod(
        "controllers", [](HostObject*, intptr_t) { return reinterpret_cast<intptr_t>(&Controllers()); }, "@@:",
        kHostClassMethod);
    RegisterHostFramework(kGameControllerFrameworkPath).AddClass(controllerClass);
    return true;
}();
} // namespace

void ConnectGameController(const std::shared_ptr<GameController>& controller)
{
    if (controller)
        Controllers().push_back(controller);
}

void DisconnectGameController(const GameController* controller)
{
    GameControllerList& list = Controllers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [controller](const std::shared_ptr<GameController>& c) { return c.get() == controller; }),
               list.end());
}

void DisconnectAllGameControllers() { Controllers().clear(); }

const GameControllerList& ConnectedGameControllers()
{
    (void)s_Registered;
    return Controllers();
}
} // namespace host
