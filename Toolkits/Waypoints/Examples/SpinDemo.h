#pragma once
// A prop that turns about its own X axis, ten degrees a second at the default speed.
#include "ScriptAPI/MonoBehaviour.h"

namespace WaypointKit
{
class SpinDemo : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SpinDemo)
public:
    ORVEL_DECLARE_FIELD(spinSpeed, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Update, void());
};
} // namespace WaypointKit
