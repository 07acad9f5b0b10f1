#pragma once
// What a scene reports after each step (private to the layer): trigger overlaps, found by testing every
// trigger shape against the shapes near it, and the contacts of actor pairs whose group pair flags ask for
// them, read from Bullet's manifolds. Both are tracked across steps, so that a pair is reported entering,
// staying and leaving. Buffers keep their capacity between steps.
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btHashMap.h>

#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

class btPersistentManifold;

namespace physics
{
class Scene;

// Two pointers as one hash key.
struct PointerPairKey
{
    const void* first;
    const void* second;
    unsigned int getHash() const
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(first), b = reinterpret_cast<uintptr_t>(second);
        return static_cast<unsigned int>((a >> 4) * 2654435761u ^ (b >> 4) * 40503u);
    }
    bool equals(const PointerPairKey& other) const { return first == other.first && second == other.second; }
};

class SceneReports
{
public:
    // After a step of the given length (0 for collision detection alone).
    void Report(Scene& scene, float elapsedTime);
    // A shape or an actor is released: its pairs end without a report.
    void ForgetShape(const Shape& shape);
    void ForgetActor(const Actor& actor);

private:
    struct TriggerPair
    {
        Shape* trigger;
        Shape* other;
        uint32_t stamp;
    };
    struct ContactPairState
    {
        Actor* actors[2];
        uint32_t stamp;
        uint32_t flags; // the pair flags when last reported
    };
    struct ManifoldEntry
    {
        PointerPairKey key;
        const btPersistentManifold* manifold;
    };

    void ReportTriggers(Scene& scene);
    void ReportContacts(Scene& scene, float elapsedTime);
    void BuildStream(Actor* actors[2], int32_t first, int32_t count, float elapsedTime, ContactPair& pair);

    uint32_t m_Stamp = 0;
    btHashMap<PointerPairKey, TriggerPair> m_Triggers;
    btHashMap<PointerPairKey, ContactPairState> m_Contacts;
    btAlignedObjectArray<ManifoldEntry> m_Manifolds;
    btAlignedObjectArray<PointerPairKey> m_Ended;
    btAlignedObjectArray<ContactStreamShapePair> m_ShapePairs;
    btAlignedObjectArray<ContactStreamPatch> m_Patches;
    btAlignedObjectArray<ContactStreamPoint> m_Points;
    btAlignedObjectArray<Actor*> m_Candidates;
};
} // namespace physics
