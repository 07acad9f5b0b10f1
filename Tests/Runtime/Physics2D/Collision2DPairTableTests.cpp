// The pair table of the 2D contact listener: growth at the seventeenth live pair, shrinking after erasures,
// the walk in bucket order of the written-out hash; and the pair states the listener keeps across Box2D's
// callbacks within one step.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Collision2DPairTable.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

namespace
{
// Keys of made-up colliders: the table only compares the pointers and hashes the IDs.
Collision2DKey FakeKey(int32_t a, int32_t b)
{
    return Collision2DKey{reinterpret_cast<const Collider2D*>(uintptr_t(a) * 16),
                          reinterpret_cast<const Collider2D*>(uintptr_t(b) * 16), a, b};
}

// The hash as the table must compute it, written out independently.
uint32_t WrittenOutHash(uint32_t a, uint32_t b)
{
    uint32_t h = a * 4097u + 2127912214u;
    const uint32_t shifted = h >> 19;
    h = h ^ b ^ shifted ^ 3345072700u;
    h *= 33u;
    return ((h + 374761393u) << 9) ^ (h - 369570787u);
}
} // namespace

TEST(Collision2DPairTable, TheSeventeenthLivePairGrowsTheTableAndFewLiveEntriesShrinkItAtTheNextInsertion)
{
    Collision2DPairTable table;
    EXPECT_EQ(table.GetBucketCount(), 32u);
    for (int32_t i = 0; i < 16; i++)
        ASSERT_NE(table.Insert(FakeKey(2 * i + 2, 2 * i + 3)), nullptr);
    EXPECT_EQ(table.GetBucketCount(), 32u);
    table.Insert(FakeKey(100, 101));
    EXPECT_EQ(table.GetBucketCount(), 64u);
    for (int32_t i = 0; i < 16; i++)
        ASSERT_NE(table.Find(FakeKey(2 * i + 2, 2 * i + 3)), nullptr) << i;

    // Erasing leaves marks and shrinks nothing until the next insertion.
    for (int32_t i = 0; i < 12; i++)
        table.Erase(table.Find(FakeKey(2 * i + 2, 2 * i + 3)));
    EXPECT_EQ(table.GetLiveCount(), 5u);
    EXPECT_EQ(table.GetErasedCount(), 12u);
    EXPECT_EQ(table.GetBucketCount(), 64u);
    EXPECT_EQ(table.Find(FakeKey(2, 3)), nullptr);
    table.Insert(FakeKey(200, 201)); // 5 live < 64 / 5
    EXPECT_EQ(table.GetBucketCount(), 32u);
    EXPECT_EQ(table.GetErasedCount(), 0u);
    EXPECT_EQ(table.GetLiveCount(), 6u);
    EXPECT_NE(table.Find(FakeKey(100, 101)), nullptr);
    EXPECT_NE(table.Find(FakeKey(200, 201)), nullptr);
}

TEST(Collision2DPairTable, TheWalkVisitsPairsInTheBucketOrderOfTheWrittenOutHash)
{
    Collision2DPairTable table;
    const std::vector<std::pair<int32_t, int32_t>> ids = {{-1204, -1180}, {7, 9}, {40, 41}, {1000, 5000},
                                                          {-8, 12},       {3, 4}, {77, 78}};
    for (const auto& [a, b] : ids)
        table.Insert(FakeKey(a, b));
    // Expected: the probe sequence of each key, in insertion order, on 32 buckets.
    std::vector<int32_t> owner(32, -1);
    for (size_t k = 0; k < ids.size(); k++)
    {
        uint32_t index = WrittenOutHash(uint32_t(ids[k].first), uint32_t(ids[k].second)) & 31u;
        for (uint32_t probe = 1; owner[index] != -1; probe++)
            index = (index + probe) & 31u;
        owner[index] = static_cast<int32_t>(k);
    }
    std::vector<int32_t> expected;
    for (int32_t k : owner)
        if (k != -1)
            expected.push_back(ids[size_t(k)].first);
    std::vector<int32_t> walked;
    table.Walk([&](const Collision2DKey& key, Collision2DRecord&) { walked.push_back(key.firstID); });
    EXPECT_EQ(walked, expected);
}

// Two boxes that overlap give one touching Box2D contact; the listener's callbacks are then played by hand
// in the orders Box2D can produce inside one step.
TEST_F(Physics2DTest, APairThatBeginsAndEndsInOneStepLeavesNothingAndOneThatEndsAndBeginsIsANewEnter)
{
    GameObject* ground = NewObject("Ground");
    BoxCollider2D* groundBox = Add<BoxCollider2D>(*ground);
    groundBox->SetSize(Vector2f(10.0f, 1.0f));
    GameObject* object = NewObject("Box", Vector3f(0.0f, 0.9f, 0.0f));
    Add<Rigidbody2D>(*object);
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    Step(1);
    b2Contact* contact = GetPhysics2DWorld()->GetContactList();
    ASSERT_NE(contact, nullptr);
    ASSERT_TRUE(contact->IsTouching());
    CollisionListener2D& listener = GetCollisionListener2D();
    const Collision2DKey key = MakeCollision2DKey(groundBox, box);
    Collision2DRecord* record = listener.GetTable().Find(key);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state, kCollision2DStay); // the step's report delivered the enter
    EXPECT_TRUE(record->reported);

    // Ended and begun again within a step: a new enter, the pending exit is lost.
    listener.EndContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key)->state, kCollision2DExit);
    listener.BeginContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key)->state, kCollision2DEnter);
    EXPECT_FALSE(listener.GetTable().Find(key)->reported);

    // Begun and ended before any report: erased, no message at all.
    listener.EndContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key), nullptr);

    // A second contact of the same pair only counts; the last end decides.
    listener.BeginContact(contact);
    listener.BeginContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key)->touchingContacts, 2);
    listener.EndContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key)->state, kCollision2DEnter);
    listener.EndContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key), nullptr);
    listener.BeginContact(contact); // Box2D still counts the contact as touching
    // Callbacks for pairs without a record do nothing.
    listener.RemoveColliderContacts(*box);
    listener.PreSolve(contact, contact->GetManifold());
    listener.EndContact(contact);
    EXPECT_EQ(listener.GetTable().Find(key), nullptr);
}

TEST_F(Physics2DTest, ADestroyedColliderLeavesNoRecordBehind)
{
    BoxCollider2D* ground = Add<BoxCollider2D>(*NewObject("Ground"));
    ground->SetSize(Vector2f(10.0f, 1.0f));
    GameObject* object = NewObject("Box", Vector3f(0.0f, 0.9f, 0.0f));
    Add<Rigidbody2D>(*object);
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    Step(2);
    ASSERT_EQ(GetCollisionListener2D().GetTable().GetLiveCount(), 1u);
    const int32_t live = static_cast<int32_t>(GetCollisionListener2D().GetTable().GetLiveCount());
    DeleteObjectImmediately(box); // torn down without a deactivation
    EXPECT_EQ(static_cast<int32_t>(GetCollisionListener2D().GetTable().GetLiveCount()), live - 1);
}
