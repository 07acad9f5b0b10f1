#pragma once
// OrvelEngine.GUILayer: on a camera, draws the screen GUI elements it sees and answers which one lies under a
// screen point.
#include "ScriptAPI/GUIElement.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
class GUILayer : public Behaviour
{
    ORVEL_CLASS(GUILayer)
public:
    // The topmost element under the point (pixels from the bottom left), or null.
    managed::Ref<GUIElement> HitTest(Vector3 screenPosition);
    ORVEL_EXPOSE(HitTest);

private:
    static GUIElement* INTERNAL_CALL_HitTest(GUILayer* self, Vector3* screenPosition);
};
} // namespace OrvelEngine
