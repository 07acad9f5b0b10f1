#pragma once
// What a coroutine may yield to say when it goes on: the engine's scheduler tells them apart by
// class (a WaitForSeconds by the float in its first field).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class YieldInstruction : public System::Object
{
    ORVEL_CLASS(YieldInstruction)
};

// Resumes after this many seconds of game time.
class WaitForSeconds : public YieldInstruction
{
    ORVEL_CLASS(WaitForSeconds)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Seconds, (.Private()), float);
    void Ctor(float seconds) { m_Seconds = seconds; }
    ORVEL_EXPOSE_CONSTRUCTOR(float);
};

// Resumes after the next fixed step's scripts.
class WaitForFixedUpdate : public YieldInstruction
{
    ORVEL_CLASS(WaitForFixedUpdate)
};

// Resumes once the frame is drawn.
class WaitForEndOfFrame : public YieldInstruction
{
    ORVEL_CLASS(WaitForEndOfFrame)
};
} // namespace OrvelEngine
