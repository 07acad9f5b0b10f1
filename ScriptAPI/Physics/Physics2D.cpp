#include "ScriptAPI/Physics/Physics2D.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Collider2D, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Collider2D") {}
ORVEL_DEFINE_CLASS(Rigidbody2D, Component, "OrvelEngine.dll", "OrvelEngine", "Rigidbody2D") {}
ORVEL_DEFINE_CLASS(Physics2D, System::Object, "OrvelEngine.dll", "OrvelEngine", "Physics2D") {}

managed::Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    return ORVEL_ICALL(Collider2D* (*)(Vector2*, int32_t),
                       "OrvelEngine.Physics2D::INTERNAL_CALL_OverlapPoint(OrvelEngine.Vector2&,System.Int32)")(
        &point, layerMask);
}
} // namespace OrvelEngine
