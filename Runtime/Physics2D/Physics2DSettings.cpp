#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kLow = 1e-4f;
constexpr float kHigh = 1e6f;

int32_t AtLeastOneIteration(int32_t count) { return count < 2 ? 1 : count; }
} // namespace

Physics2DSettings::Physics2DSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu)
{
    Physics2DSettings::Reset();
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    ApplySolverSettings();
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = AtLeastOneIteration(m_VelocityIterations);
    m_PositionIterations = AtLeastOneIteration(m_PositionIterations);
    m_VelocityThreshold = ClampFinite2D(m_VelocityThreshold, kLow, kHigh, 1.0f);
    m_MaxLinearCorrection = ClampFinite2D(m_MaxLinearCorrection, kLow, kHigh, 0.2f);
    m_MaxAngularCorrection = ClampFinite2D(m_MaxAngularCorrection, kLow, kHigh, 8.0f);
    m_MaxTranslationSpeed = ClampFinite2D(m_MaxTranslationSpeed, kLow, kHigh, 100.0f);
    m_MaxRotationSpeed = ClampFinite2D(m_MaxRotationSpeed, kLow, kHigh, 360.0f);
    m_MinPenetrationForPenalty = ClampFinite2D(m_MinPenetrationForPenalty, kLow, 1.0f, 0.01f);
    m_BaumgarteScale = ClampFinite2D(m_BaumgarteScale, kLow, kHigh, 0.2f);
    m_BaumgarteTimeOfImpactScale = ClampFinite2D(m_BaumgarteTimeOfImpactScale, kLow, kHigh, 0.75f);
    m_TimeToSleep = ClampFinite2D(m_TimeToSleep, kLow, kHigh, 0.5f);
    m_LinearSleepTolerance = ClampFinite2D(m_LinearSleepTolerance, kLow, kHigh, 0.01f);
    m_AngularSleepTolerance = ClampFinite2D(m_AngularSleepTolerance, kLow, kHigh, 2.0f);
    if (!std::isfinite(m_Gravity.x) || !std::isfinite(m_Gravity.y))
        m_Gravity = Vector2f(0.0f, -9.81f);
}

void Physics2DSettings::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    ApplyGravity();
    ApplySolverSettings();
}

void Physics2DSettings::InitializeClass()
{
    RegisterFieldRename("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    GetGlobalCallbacks()[kDidUnloadSceneCallbacks].Register(&Physics2DManager::RecreateEmptyWorld);
    Physics2DManager::Initialize();
}

void Physics2DSettings::CleanupClass()
{
    GetGlobalCallbacks()[kDidUnloadSceneCallbacks].Unregister(&Physics2DManager::RecreateEmptyWorld);
    Physics2DManager::Cleanup();
}

void Physics2DSettings::ApplyGravity()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f && !body->IsAwake())
            body->SetAwake(true);
}

void Physics2DSettings::ApplySolverSettings()
{
    // Box2D compiles its tunables in; new shapes take m_MinPenetrationForPenalty as their skin radius and
    // new fixtures m_VelocityThreshold as their restitution threshold (Collider2D).
}

bool Physics2DSettings::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const
{
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount)
    {
        char message[96];
        std::snprintf(message, sizeof message,
                      "Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1);
        ErrorString(message);
        return false;
    }
    return (m_LayerCollisionMatrix[layer1] & (1u << layer2)) == 0;
}

Physics2DSettings* GetPhysics2DSettings()
{
    Object* manager = GetGlobalManager(kPhysics2DSettings);
    return manager != nullptr && manager->IsDerivedFromClassID(Physics2DSettings::kClassID)
               ? static_cast<Physics2DSettings*>(manager)
               : nullptr;
}

IMPLEMENT_OBJECT_CLASS(Physics2DSettings)
IMPLEMENT_OBJECT_SERIALIZE(Physics2DSettings)
