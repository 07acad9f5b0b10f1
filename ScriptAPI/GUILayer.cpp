#include "ScriptAPI/GUILayer.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUILayer, Behaviour, "OrvelEngine.dll", "OrvelEngine", "GUILayer")
{
    c.Sealed();
}

managed::Ref<GUIElement> GUILayer::HitTest(Vector3 screenPosition) { return INTERNAL_CALL_HitTest(this, &screenPosition); }

GUIElement* GUILayer::INTERNAL_CALL_HitTest(GUILayer* self, Vector3* screenPosition)
{
    return ORVEL_ICALL(GUIElement* (*)(GUILayer*, Vector3*),
                       "OrvelEngine.GUILayer::INTERNAL_CALL_HitTest(OrvelEngine.GUILayer,OrvelEngine.Vector3&)")(
        self, screenPosition);
}
} // namespace OrvelEngine
