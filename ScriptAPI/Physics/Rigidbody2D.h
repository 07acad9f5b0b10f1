#pragma once
// OrvelEngine.Rigidbody2D: a 2D body under the simulation, pushed and turned from scripts.
#include <cstdint>

#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
// How AddForce and AddTorque apply their value: as a force over the step, or as an impulse at once.
enum class ForceMode2D : int32_t
{
    Force = 0,
    Impulse = 1,
};
ORVEL_DECLARE_ENUM(ForceMode2D);

class Rigidbody2D : public Component
{
    ORVEL_CLASS(Rigidbody2D)
public:
    // Dynamic bodies only; wakes the body.
    void AddForce(Vector2 force, ForceMode2D mode);
    ORVEL_EXPOSE_AS(AddForce, void (Rigidbody2D::*)(Vector2, ForceMode2D));
    void AddForce(Vector2 force) { AddForce(force, ForceMode2D::Force); }
    void AddTorque(float torque, ForceMode2D mode);
    ORVEL_EXPOSE_AS(AddTorque, void (Rigidbody2D::*)(float, ForceMode2D));
    void AddTorque(float torque) { AddTorque(torque, ForceMode2D::Force); }

private:
    static void INTERNAL_CALL_AddForce(Rigidbody2D* self, Vector2* force, ForceMode2D mode);
};
} // namespace OrvelEngine
