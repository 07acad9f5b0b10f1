#pragma once
// The 3D world's global manager (slot 9): it owns the physics kit (SDK, the dynamics scene, the scene that
// parks inactive bodies), keeps the world settings, steps the dynamics scene from the player loop, writes
// simulated poses back into Transforms parent before child, interpolates bodies between fixed steps and
// answers ray queries.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/PhysicsReports.h"

namespace physics
{
class SDK;
class Scene;
struct RaycastHit;
} // namespace physics

class PhysicMaterial;
struct RaycastSegment;
struct RaycastSegmentHit;
class Rigidbody;
struct Ray;

// A Rigidbody's membership in one depth bucket.
struct RigidbodyListNode
{
    RigidbodyListNode* previous = nullptr;
    RigidbodyListNode* next = nullptr;
    Rigidbody* owner = nullptr;
    bool IsLinked() const { return next != nullptr; }
    void Unlink();
};

// One per active Rigidbody whose interpolation mode is not none.
struct InterpolationRecord
{
    RigidbodyListNode link;
    Vector3f previousPosition;
    Quaternionf previousRotation;
    Rigidbody* owner = nullptr;
    int32_t skip = 1; // a new record is not interpolated before its first fixed step
};

// The ray hit record: 48 bytes, shared with the script-side hit structure.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    float u, v;
    Collider* collider;
};
static_assert(sizeof(RaycastHit) == 48, "the hit record is 48 bytes");

class PhysicsManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PhysicsManager, GlobalGameManager, 55)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kDepthBucketCount = 64,
        kLayerCount = 32,
    };

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    void Reset() override;
    void FinishLoad(int32_t mode) override;

    // Class callbacks: start-up and shut-down of the module.
    static void InitializeModule();
    static void CleanupModule();

    // Player-loop hooks.
    void ResetInterpolations();
    void FixedUpdate();
    void Update();
    void SimulateSmallStep();
    // After the previous level's objects were destroyed.
    static void RecreateEmptyScene();

    // The cloth scene pool: a scene for a new skinned cloth (the least loaded by particles, the first on ties,
    // made on demand), and the cloth hook stepping every pool scene that holds cloth in parallel jobs.
    physics::Scene* GetClothScene();
    void UpdateCloth();
    void FinishCloth();
    void UpdateAndFinishCloth();
    // One pool scene's step with gravity and cloth accelerations scaled by fixed step / smoothed frame time;
    // runs on the job threads, reading only fields the main thread leaves alone until FinishCloth.
    void SimulateClothSceneJob(physics::Scene& scene) const;
    float GetSmoothedClothFrameTime() const { return m_SmoothedClothFrameTime; }

    void SetRigidbodyDepth(int32_t depth, RigidbodyListNode& node);
    void AddInterpolation(InterpolationRecord& record);
    void EnableColliderTransformMessages(bool enable);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }
    bool GetRigidbodyTransformMessagesEnabled() const { return m_RigidbodyTransformMessagesEnabled; }

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    int32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    PhysicMaterial* GetDefaultMaterial() const { return m_CachedDefaultMaterial; }
    void SetDefaultMaterial(PhysicMaterial* material);
    uint32_t GetLayerCollisionRow(int32_t layer) const { return m_LayerCollisionMatrix[layer & 31]; }
    void SetLayerCollisionRow(int32_t layer, uint32_t row);
    void ApplyLayerCollisionMatrix();
    void ApplyDefaultMaterial();

    // Ray queries over the dynamics scene; the direction is unit length.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask);
    bool RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask);
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask);
    // The nearest solid hit along each segment (see IRaycast::BatchIntersect); safe from several threads.
    int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits, int32_t layerMask,
                           bool staticOnly);

    // Sends the step's trigger, collision and joint-break messages, destroys the broken joints and empties the
    // records. Immediate destruction stays refused while the messages are out.
    void ProcessReports();
    void InstallReportObjects();
    void ReleaseReportObjects();
    std::vector<TriggerRecord>& GetTriggerRecords() { return m_TriggerRecords; }
    ContactRecordList& GetContactRecords() { return m_ContactRecords; }
    std::vector<JointBreakRecord>& GetJointBreakRecords() { return m_JointBreakRecords; }

    // Test access to the depth buckets.
    const RigidbodyListNode& GetDepthBucket(int32_t depth) const { return m_DepthBuckets[depth]; }

private:
    void CollectColliderClasses();

    Vector3f m_Gravity;
    bool m_RaycastsHitTriggers;
    bool m_TransformMessagesEnabled;
    bool m_RigidbodyTransformMessagesEnabled;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_CachedDefaultMaterial;
    std::vector<TriggerRecord> m_TriggerRecords;
    ContactRecordList m_ContactRecords;
    std::vector<JointBreakRecord> m_JointBreakRecords;
    int32_t m_SolverIterationCount;
    std::vector<int32_t> m_ColliderClassIDs;
    RigidbodyListNode m_Interpolations; // sentinel of the interpolation list
    RigidbodyListNode m_DepthBuckets[kDepthBucketCount]; // sentinels
    std::vector<uint32_t> m_LayerCollisionMatrix;
    TriggerMessage* m_TriggerReport;
    ContactMessage* m_ContactReport;
    BrokenJointMessage* m_Notify;
    float m_SmoothedClothFrameTime = 0.0f;
    int m_ClothJobGroup = -1;
    float m_ClothFixedStep = 0.02f; // read by the jobs; set before they start
};

// Global manager 9; null while there is none.
PhysicsManager* GetPhysicsManager();
// Null before start-up and after shut-down.
physics::SDK* GetPhysicsSDK();
physics::Scene* GetDynamicsScene();
physics::Scene* GetInactiveScene();
// The kit hit as the engine's hit record.
void ConvertRaycastHit(const physics::RaycastHit& kitHit, RaycastHit& hit);
