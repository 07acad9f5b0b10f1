#pragma once
// RenderQueueSetter: puts the shared material of the object's renderer in a given render queue once, at
// start, and may switch itself off afterwards.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class RenderQueueSetter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RenderQueueSetter)
public:
    ORVEL_DECLARE_FIELD(renderQueue, int32_t);
    ORVEL_DECLARE_FIELD(disableAfterApply, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Apply, void());
};
