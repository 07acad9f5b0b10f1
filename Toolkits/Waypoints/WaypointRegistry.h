#pragma once
// Registers the paths under its object (children in child order) by name when it wakes, before other
// scripts start, and initialises the tween layer for the whole program.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace WaypointKit
{
class WaypointRegistry : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WaypointRegistry)
public:
    using PathTable = System::Collections::Generic::Dictionary<System::String, WaypointPath>;

    // Path name to path, for the whole program; only grows.
    ORVEL_DECLARE_STATIC_FIELD(pathTable, managed::Ref<PathTable>);

    ORVEL_DECLARE_METHOD(Awake, void());
    // Registers one path object under its name (clone mark stripped); a null object does nothing.
    ORVEL_DECLARE_STATIC_METHOD(AddPath, void(OrvelEngine::GameObject* path));
    // The table, made on first use.
    static PathTable* Paths();
};
} // namespace WaypointKit
