#pragma once
// Up to two other particle systems started at each of a particle's birth, collision and death: the stored
// references, their resolution, and the birth emission of a step.
#include <cstddef>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleBuffer;
class ParticleSystem;

enum ParticleSubEmitterKind
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
};

class SubModule : public ParticleSystemModule
{
public:
    static constexpr int kSlots = 6;

    SubModule() : ParticleSystemModule(false) {}

    // Birth, birth 1, collision, collision 1, death, death 1.
    PPtr<ParticleSystem> subEmitters[kSlots];

    // The particle system a slot names; none for an empty slot or one naming an object of another class.
    static ParticleSystem* ResolveSubEmitter(const PPtr<ParticleSystem>& reference);
    // The resolved slots of one kind (0 to 2); any other kind gives 0.
    int GetSubEmitterCount(int kind) const;
    // The resolved systems of one kind's two slots, first slot first; answers how many were written.
    int GetSubEmitters(int kind, ParticleSystem* out[2]) const;
    // Every birth sub-emitter of the system's frame snapshot emits for each parent particle of [first, end)
    // over this step, from the parent's age less the sub system's start delay, while within its duration.
    static void Update(ParticleSystem& system, ParticleBuffer& buffer, size_t first, size_t end, float dt);

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[kSlots] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                                   "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
        TransferEnabled(transfer);
        for (int i = 0; i < kSlots; ++i)
            transfer.Transfer(subEmitters[i], kNames[i]);
    }
};
