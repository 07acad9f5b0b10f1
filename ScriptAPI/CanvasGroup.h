#pragma once
// OrvelEngine.CanvasGroup: the flags of one canvas group (not combined with the groups above it), and the
// raycast filter the canvas UI asks whether a point may be hit: a group passes raycasts when it blocks them.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InterfaceCall.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class Camera;

// What a canvas element's raycast test asks of the components on its way up.
class IUiRaycastFilter : public System::Object
{
    ORVEL_CLASS(IUiRaycastFilter)
public:
    bool AcceptsRaycastAt(Vector2 screenPoint, Camera* eventCamera)
    {
        ORVEL_INTERFACE_CALL(bool, AcceptsRaycastAt, screenPoint, eventCamera);
    }
    ORVEL_EXPOSE(AcceptsRaycastAt);
};

class CanvasGroup : public Behaviour
{
    ORVEL_CLASS(CanvasGroup)
public:
    bool get_interactable();
    ORVEL_EXPOSE(get_interactable);
    // The group's own flag; its subtree hears "OnCanvasGroupChanged".
    void set_interactable(bool value);
    ORVEL_EXPOSE(set_interactable);
    bool get_blocksRaycasts();
    ORVEL_EXPOSE(get_blocksRaycasts);
    bool get_ignoreParentGroups();
    ORVEL_EXPOSE(get_ignoreParentGroups);
    // The blocksRaycasts flag, whatever the point and camera.
    bool AcceptsRaycastAt(Vector2 screenPoint, Camera* eventCamera);
    ORVEL_EXPOSE(AcceptsRaycastAt);
};
} // namespace OrvelEngine
