#pragma once
// OrvelEngine.Gradient: a script handle on a native colour ramp, made by the constructor and freed by the
// finalizer (on the main thread, whichever thread dropped the last reference). The two stop values carry
// a colour or an alpha with its time.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvelEngine
{
struct GradientColourStop
{
    ORVEL_STRUCT(GradientColourStop)
    ORVEL_DECLARE_FIELD(color, Color);
    ORVEL_DECLARE_FIELD(time, float);

    GradientColourStop() = default;
    GradientColourStop(Color inColor, float inTime) : color(inColor), time(inTime) {}
};

struct GradientAlphaStop
{
    ORVEL_STRUCT(GradientAlphaStop)
    ORVEL_DECLARE_FIELD(alpha, float);
    ORVEL_DECLARE_FIELD(time, float);

    GradientAlphaStop() = default;
    GradientAlphaStop(float inAlpha, float inTime) : alpha(inAlpha), time(inTime) {}
};

class Gradient : public System::Object
{
    ORVEL_CLASS(Gradient)
public:
    // The native ramp; the engine's serializer reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(nativeGradient, (.Private()), void*);

    void Ctor();
    void Finalize();

private:
    void Init();
    void Cleanup();
};
} // namespace OrvelEngine
