#pragma once
// PooledEffect: sits on pooled particle effects (nets, death effects). Its despawn routine gives the effect back
// to the net pool once it has played out, or at once when it lies outside the play area.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/MonoBehaviour.h"

class PooledEffect : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PooledEffect)
public:
    void Ctor();
    // Not started: the caller starts it on the effect. Waits at least the delay, then until the particles stop.
    ORVEL_DECLARE_METHOD(CreateDespawnRoutine, managed::Enumerator(float delay));

private:
    void ReturnToPool();
};
