#pragma once
// EffectRenderQueue: puts the renderers of an effect (its own and its direct children's) into one render
// queue, through their shared materials, and can hand the effect back to the effect pool once its particles
// have stopped.
#include <cstdint>

#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/MonoBehaviour.h"

class EffectRenderQueue : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EffectRenderQueue)
public:
    ORVEL_DECLARE_FIELD(RenderQueue, int32_t);

    void Ctor() { RenderQueue = 3500; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(ApplyRenderQueue, void(int32_t queue));
    ORVEL_DECLARE_METHOD(DespawnAfter, void(float delay));
    ORVEL_DECLARE_METHOD(DespawnRoutine, managed::Enumerator(float delay));
};
