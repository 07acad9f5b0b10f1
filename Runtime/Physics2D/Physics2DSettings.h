#pragma once
// The global manager of 2D physics (slot 16): gravity, the default material, the solver's iteration counts
// and tuning values, the query options and the 32 x 32 layer collision matrix. Loading it pushes the
// gravity into the 2D world.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics2D/Physics2DSerialize.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

class Physics2DSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(Physics2DSettings, GlobalGameManager, 19)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int32_t kLayerCount = 32;

    Physics2DSettings(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;

    static void InitializeClass();
    static void CleanupClass();

    void ApplyGravity();
    // Box2D compiles its tunables in: the values are kept and answered back only.
    void ApplySolverSettings();
    // True when the two layers do not collide; a layer outside 0..31 logs an error and answers false.
    bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const;

    const Vector2f& GetGravity() const { return m_Gravity; }
    PhysicsMaterial2D* GetDefaultMaterial() const { return m_DefaultMaterial.Get(); }
    int32_t GetVelocityIterations() const { return m_VelocityIterations; }
    int32_t GetPositionIterations() const { return m_PositionIterations; }
    float GetVelocityThreshold() const { return m_VelocityThreshold; }
    float GetPolygonRadius() const { return m_MinPenetrationForPenalty; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    bool GetRaycastsStartInColliders() const { return m_RaycastsStartInColliders; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    uint32_t GetLayerCollisionRow(int32_t layer) const { return m_LayerCollisionMatrix[layer & 31]; }

    // Test and sample access.
    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity; }
    void SetDefaultMaterial(PPtr<PhysicsMaterial2D> material) { m_DefaultMaterial = material; }
    void SetLayerCollisionRow(int32_t layer, uint32_t row) { m_LayerCollisionMatrix[layer & 31] = row; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    void SetRaycastsStartInColliders(bool value) { m_RaycastsStartInColliders = value; }
    void SetChangeStopsCallbacks(bool value) { m_ChangeStopsCallbacks = value; }

private:
    Vector2f m_Gravity;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int32_t m_VelocityIterations;
    int32_t m_PositionIterations;
    float m_VelocityThreshold;
    float m_MaxLinearCorrection;
    float m_MaxAngularCorrection;
    float m_MaxTranslationSpeed;
    float m_MaxRotationSpeed;
    float m_MinPenetrationForPenalty;
    float m_BaumgarteScale;
    float m_BaumgarteTimeOfImpactScale;
    float m_TimeToSleep;
    float m_LinearSleepTolerance;
    float m_AngularSleepTolerance;
    bool m_RaycastsHitTriggers;
    bool m_RaycastsStartInColliders;
    bool m_ChangeStopsCallbacks;
    std::vector<uint32_t> m_LayerCollisionMatrix;
};

// Null before the module starts.
Physics2DSettings* GetPhysics2DSettings();

template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferVector2(transfer, m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    transfer.Align();
    std::vector<UInt32> matrix(m_LayerCollisionMatrix.begin(), m_LayerCollisionMatrix.end());
    transfer.Transfer(matrix, "m_LayerCollisionMatrix", 1);
    if constexpr (TransferFunction::IsReading())
    {
        // The matrix is used as 32 rows: missing rows collide with everything, extra rows are ignored.
        matrix.resize(kLayerCount, 0xFFFFFFFFu);
        m_LayerCollisionMatrix.assign(matrix.begin(), matrix.end());
    }
}
