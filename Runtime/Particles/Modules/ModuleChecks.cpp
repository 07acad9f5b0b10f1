// The consistency steps of the modules whose stored forms live in their headers, and the seeding and reference
// resolution of the shape and sub-emitter modules.
#include <algorithm>
#include <cmath>

#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
void ModuleCheckLimit(MinMaxCurve& curve)
{
    curve.scalar = ParticleAtLeast(curve.scalar, 0.0f, 1.0f);
    curve.BuildOptimized();
}

// NaN ends take the default range (0, 1).
void ModuleCheckRangeEnds(ParticleRange& range)
{
    if (std::isnan(range.x))
        range.x = 0.0f;
    if (std::isnan(range.y))
        range.y = 1.0f;
}

// A value "not above" the bound (NaN too) becomes the bound.
float ModuleAboveOrBound(float v, float bound) { return v > bound ? v : bound; }
} // namespace

void ClampVelocityModule::CheckConsistency()
{
    dampen = ParticleClamp(dampen, 0.0f, 1.0f, 1.0f);
    ModuleCheckLimit(x);
    ModuleCheckLimit(y);
    ModuleCheckLimit(z);
    ModuleCheckLimit(magnitude);
}

void ColorBySpeedModule::CheckConsistency()
{
    ModuleCheckRangeEnds(range);
    range.x = std::min(range.x, range.y - 0.001f);
}

void SizeBySpeedModule::CheckConsistency()
{
    ModuleCheckRangeEnds(range);
    range.x = std::min(range.x, range.y - 0.001f);
}

void RotationBySpeedModule::CheckConsistency()
{
    ModuleCheckRangeEnds(range);
    range.y = std::max(range.y, range.x + 0.001f);
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    if (tilesX < 2)
        tilesX = 1;
    if (tilesY < 2)
        tilesY = 1;
    const int32_t whole = ParticleFloatToInt<int32_t>(cycles);
    cycles = whole < 2 ? 1.0f : float(whole);
    rowIndex = tilesY < 2 ? 0 : std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.scalar = ParticleClamp(frameOverTime.scalar, 0.0f, 1.0f, 1.0f);
    frameOverTime.BuildOptimized();
}

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings)
{
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : GenerateUniqueRandomSeed());
}

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, int32_t(kShapeSphere), int32_t(kShapeConeSurface));
    placementMode = std::clamp(placementMode, 0, 2);
    angle = ParticleClamp(angle, 0.0f, 90.0f, 25.0f);
    radius = ModuleAboveOrBound(radius, 0.01f);
    length = ModuleAboveOrBound(length, 0.0f);
    boxX = ModuleAboveOrBound(boxX, 0.0f);
    boxY = ModuleAboveOrBound(boxY, 0.0f);
    boxZ = ModuleAboveOrBound(boxZ, 0.0f);
}

void CollisionModule::CheckConsistency()
{
    dampen = ParticleClamp(dampen, 0.0f, 1.0f, 0.0f);
    bounce = ParticleClamp(bounce, 0.0f, 2.0f, 1.0f);
    energyLossOnCollision = ParticleClamp(energyLossOnCollision, 0.0f, 1.0f, 0.0f);
    particleRadius = ModuleAboveOrBound(particleRadius, 0.01f);
}

ParticleSystem* SubModule::ResolveSubEmitter(const PPtr<ParticleSystem>& reference)
{
    return reference.IsNull() ? nullptr : reference.Get();
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[2];
    return GetSubEmitters(kind, systems);
}

int SubModule::GetSubEmitters(int kind, ParticleSystem* out[2]) const
{
    if (kind < kSubEmitterBirth || kind > kSubEmitterDeath)
        return 0;
    int count = 0;
    for (int i = 2 * kind; i < 2 * kind + 2; ++i)
        if (ParticleSystem* system = ResolveSubEmitter(subEmitters[i]))
            out[count++] = system;
    return count;
}
