// The 2D contact listener against bare Box2D: a pile of 500 boxes (25 columns of 20 on a ground box, kept
// awake) stepped by the manager with the listener, its pair table and the delivery of every message to the
// boxes' components, against b2World::Step of the same pile with a listener that does nothing; and the pair
// table's insert and lookup against std::unordered_map over the same 1,000 keys.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Runtime/Physics2DBenchFixture.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Collision2DPairTable.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

using namespace Orvel;
using physics2dbench::Create;
using physics2dbench::NewObject;
using physics2dbench::StartOnce;

namespace
{
constexpr int kColumns = 25;
constexpr int kRows = 20;

b2Vec2 PilePosition(int i) { return b2Vec2(float(i % kColumns) * 1.5f, 0.5f + float(i / kColumns) * 1.0f); }

void PileOf500BoxesWithTheListener(benchmark::State& state)
{
    StartOnce();
    static bool made = [] {
        BoxCollider2D* ground = Create<BoxCollider2D>();
        NewObject(Vector3f(18.0f, -0.5f, 0.0f))->AttachComponent(*ground);
        ground->SetSize(Vector2f(40.0f, 1.0f));
        for (int i = 0; i < kColumns * kRows; i++)
        {
            const b2Vec2 at = PilePosition(i);
            GameObject* object = NewObject(Vector3f(at.x, at.y, 0.0f));
            auto* body = Create<Rigidbody2D>();
            object->AttachComponent(*body);
            object->AttachComponent(*Create<BoxCollider2D>());
            body->GetBody()->SetSleepingAllowed(false);
        }
        return true;
    }();
    (void)made;
    for (auto _ : state)
        GetPhysics2DManager()->Physics2DFixedStep();
}
BENCHMARK(PileOf500BoxesWithTheListener);

class SilentListener final : public b2ContactListener
{
};

void BarePileOf500BoxesWithASilentListener(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, -9.81f));
    SilentListener listener;
    world.SetContactListener(&listener);
    b2BodyDef groundDef;
    b2PolygonShape groundShape;
    groundShape.SetAsBox(20.0f, 0.5f, b2Vec2(18.0f, -0.5f), 0.0f);
    world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0.0f);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    shape.m_radius = 0.01f;
    for (int i = 0; i < kColumns * kRows; i++)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = PilePosition(i);
        def.allowSleep = false;
        world.CreateBody(&def)->CreateFixture(&shape, 1.0f);
    }
    for (auto _ : state)
        world.Step(0.02f, 8, 3);
}
BENCHMARK(BarePileOf500BoxesWithASilentListener);

std::vector<Collision2DKey> ThousandKeys()
{
    std::vector<Collision2DKey> keys;
    for (int32_t i = 0; i < 1000; i++)
    {
        const int32_t a = 2 * i + 10, b = 2 * i + 4001;
        keys.push_back(Collision2DKey{reinterpret_cast<const Collider2D*>(uintptr_t(a) * 16),
                                      reinterpret_cast<const Collider2D*>(uintptr_t(b) * 16), a, b});
    }
    return keys;
}

void PairTableInsertAndFind1000(benchmark::State& state)
{
    const std::vector<Collision2DKey> keys = ThousandKeys();
    for (auto _ : state)
    {
        Collision2DPairTable table;
        for (const Collision2DKey& key : keys)
            table.Insert(key)->touchingContacts = 1;
        int32_t found = 0;
        for (const Collision2DKey& key : keys)
            found += table.Find(key)->touchingContacts;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(PairTableInsertAndFind1000);

void UnorderedMapInsertAndFind1000(benchmark::State& state)
{
    const std::vector<Collision2DKey> keys = ThousandKeys();
    for (auto _ : state)
    {
        std::unordered_map<uint64_t, Collision2DRecord> map;
        for (const Collision2DKey& key : keys)
            map[(uint64_t(uint32_t(key.firstID)) << 32) | uint32_t(key.secondID)].touchingContacts = 1;
        int32_t found = 0;
        for (const Collision2DKey& key : keys)
            found += map.find((uint64_t(uint32_t(key.firstID)) << 32) | uint32_t(key.secondID))->second.touchingContacts;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(UnorderedMapInsertAndFind1000);
} // namespace

ORVEL_BENCHMARK_MAIN();
