#pragma once
// The one 2D world of the process: a Box2D world with a static ground body, stepped once per fixed step.
// After each step the awake bodies' poses are written back into their Transforms, parent before child
// (64 depth buckets), and between fixed steps the interpolating bodies are interpolated or extrapolated.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/Objects/ModuleInterfaces.h"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;

// An intrusive list link; the list head is a sentinel link. Linking puts an element at the front, walks go
// from the back, so elements are visited in linking order.
struct Physics2DLink
{
    Physics2DLink* previous = nullptr;
    Physics2DLink* next = nullptr;
    Rigidbody2D* owner = nullptr;
    bool IsLinked() const { return next != nullptr; }
    void Unlink();
    void LinkAtFrontOf(Physics2DLink& head);
};

class Physics2DManager final : public IPhysics2D
{
public:
    static constexpr int32_t kDepthBucketCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    static void Initialize();
    static void Cleanup();
    static void RecreateEmptyWorld();

    void Physics2DFixedStep() override;
    void Physics2DInterpolate() override;
    // The pair record of a collision message as the script's Collision2D, seen from the receiver's side.
    ScriptingEngineObject* ConvertCollision2DToScripting(void* record) override;

    void SetRigidbodyDepth(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    bool IsPairIgnored(const Collider2D* a, const Collider2D* b) const;
    void ForgetIgnoredPairs(const Collider2D& collider);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }

    // Test access.
    const Physics2DLink& GetDepthBucket(int32_t depth) const { return m_DepthBuckets[depth]; }
    void IgnorePairForTests(const Collider2D& a, const Collider2D& b);

private:
    void EnableColliderTransformMessages(bool enable, bool includeBodies);

    Physics2DLink m_DepthBuckets[kDepthBucketCount];
    Physics2DLink m_Interpolations;
    std::vector<int32_t> m_ColliderClasses;
    bool m_TransformMessagesEnabled;
    bool m_ListsDirty;
    std::set<std::pair<int32_t, int32_t>> m_IgnoredPairs;
};

Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
