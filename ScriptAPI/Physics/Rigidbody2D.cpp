#include "ScriptAPI/Physics/Rigidbody2D.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(ForceMode2D, "OrvelEngine.dll", "OrvelEngine", "ForceMode2D");
ORVEL_DEFINE_CLASS(Rigidbody2D, Component, "OrvelEngine.dll", "OrvelEngine", "Rigidbody2D")
{
    c.Sealed();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    INTERNAL_CALL_AddForce(this, &force, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    ORVEL_ICALL(void (*)(Rigidbody2D*, float, int32_t),
                "OrvelEngine.Rigidbody2D::AddTorque(System.Single,OrvelEngine.ForceMode2D)")(this, torque,
                                                                                       static_cast<int32_t>(mode));
}

void Rigidbody2D::INTERNAL_CALL_AddForce(Rigidbody2D* self, Vector2* force, ForceMode2D mode)
{
    ORVEL_ICALL(void (*)(Rigidbody2D*, Vector2*, int32_t),
                "OrvelEngine.Rigidbody2D::INTERNAL_CALL_AddForce(OrvelEngine.Rigidbody2D,OrvelEngine.Vector2&,"
                "OrvelEngine.ForceMode2D)")(self, force, static_cast<int32_t>(mode));
}
} // namespace OrvelEngine
