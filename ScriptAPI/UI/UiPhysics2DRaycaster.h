#pragma once
// OrvelEngine.UI.UiPhysics2DRaycaster: the pointer's ray reduced to the plane of the 2D physics world; hits keep
// the query's order and carry the sorting layer and order of a renderer on the hit object.
#include "ScriptAPI/UI/UiPhysicsRaycaster.h"

namespace OrvelEngine::UI
{
class UiPhysics2DRaycaster : public UiPhysicsRaycaster
{
    ORVEL_CLASS(UiPhysics2DRaycaster)
public:
    void Ctor() { UiPhysicsRaycaster::Ctor(); }
    ORVEL_OVERRIDE(Raycast, void(UiPointerEventData* eventData, ResultList* resultAppendList));
};
} // namespace OrvelEngine::UI
