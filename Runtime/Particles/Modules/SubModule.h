#pragma once
// Up to two other particle systems started at each of a particle's birth, collision and death: the stored
// references and their resolution. Driving them comes with the simulation.
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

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
