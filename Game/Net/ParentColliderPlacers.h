#pragma once
// UnderlayPlacer and OverlayPlacer: put their object at the centre of the parent's collider, a little below it (a
// shadow) or above it (a halo), lying flat in the table's x-z plane. Each places itself whenever its object is
// enabled, so the child of a pooled fish is placed again every time the fish comes out of the pool, and again after
// every frame's updates, so it stays flat while the fish turns, tilts or is held flat (an object without a parent
// collider is refused once, when it is enabled).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class UnderlayPlacer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UnderlayPlacer)
public:
    static constexpr float kDrop = -5.0f;

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
    ORVEL_DECLARE_METHOD(PlaceAtParent, void());
};

class OverlayPlacer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(OverlayPlacer)
public:
    static constexpr float kLift = 15.0f;

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
    ORVEL_DECLARE_METHOD(PlaceAtParent, void());
};
