// 2D physics against bare Box2D: OverlapPoint among 1,000 boxes against b2World::QueryAABB plus
// b2Fixture::TestPoint on the same world, and one fixed step of 500 bodies (step and write-back) against a
// bare b2World::Step of the same scene plus a plain write-back loop.
#include <box2d/box2d.h>

#include <limits>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Runtime/Physics2DBenchFixture.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

using namespace Orvel;
using physics2dbench::Create;
using physics2dbench::NewObject;
using physics2dbench::StartOnce;

namespace
{
constexpr float kEvery = std::numeric_limits<float>::infinity();

// 1,000 static boxes on a 40 x 25 grid, made once.
void MakeBoxGrid()
{
    static bool made = [] {
        for (int i = 0; i < 1000; i++)
            NewObject(Vector3f(float(i % 40) * 2.0f, float(i / 40) * 2.0f + 100.0f, 0.0f))
                ->AttachComponent(*Create<BoxCollider2D>());
        return true;
    }();
    (void)made;
}

void OverlapPointAmong1000Boxes(benchmark::State& state)
{
    StartOnce();
    MakeBoxGrid();
    int i = 0;
    for (auto _ : state)
    {
        const Vector2f point(float(i % 40) * 2.0f + 0.1f, float((i / 40) % 25) * 2.0f + 100.1f);
        benchmark::DoNotOptimize(Physics2D::OverlapPoint(point, -1, -kEvery, kEvery));
        i++;
    }
}
BENCHMARK(OverlapPointAmong1000Boxes);

class FirstContaining final : public b2QueryCallback
{
public:
    b2Vec2 point;
    b2Fixture* found = nullptr;
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (!fixture->TestPoint(point))
            return true;
        found = fixture;
        return false;
    }
};

void BareQueryAndTestPointAmong1000Boxes(benchmark::State& state)
{
    StartOnce();
    MakeBoxGrid();
    int i = 0;
    for (auto _ : state)
    {
        FirstContaining query;
        query.point = b2Vec2(float(i % 40) * 2.0f + 0.1f, float((i / 40) % 25) * 2.0f + 100.1f);
        b2AABB box{query.point, query.point};
        GetPhysics2DWorld()->QueryAABB(&query, box);
        benchmark::DoNotOptimize(query.found);
        i++;
    }
}
BENCHMARK(BareQueryAndTestPointAmong1000Boxes);

// 500 free-floating awake bodies (no gravity, spinning) so every step writes every pose back.
void FixedStepOf500Bodies(benchmark::State& state)
{
    StartOnce();
    static std::vector<Rigidbody2D*> bodies = [] {
        std::vector<Rigidbody2D*> made;
        for (int i = 0; i < 500; i++)
        {
            GameObject* object = NewObject(Vector3f(float(i % 25) * 3.0f, float(i / 25) * 3.0f - 200.0f, 0.0f));
            auto* body = Create<Rigidbody2D>();
            object->AttachComponent(*body);
            object->AttachComponent(*Create<BoxCollider2D>());
            body->SetGravityScale(0.0f);
            made.push_back(body);
        }
        return made;
    }();
    for (Rigidbody2D* body : bodies)
        body->GetBody()->SetAngularVelocity(0.5f);
    for (auto _ : state)
        GetPhysics2DManager()->Physics2DFixedStep();
}
BENCHMARK(FixedStepOf500Bodies);

void BareStepOf500BodiesAndWriteBack(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<b2Body*> bodies;
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 500; i++)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(float(i % 25) * 3.0f, float(i / 25) * 3.0f);
        def.angularVelocity = 0.5f;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&shape, 1.0f);
        bodies.push_back(body);
    }
    std::vector<float> poses(500 * 3);
    for (auto _ : state)
    {
        world.Step(0.02f, 8, 3);
        for (size_t i = 0; i < bodies.size(); i++)
        {
            poses[i * 3] = bodies[i]->GetPosition().x;
            poses[i * 3 + 1] = bodies[i]->GetPosition().y;
            poses[i * 3 + 2] = bodies[i]->GetAngle();
        }
        benchmark::DoNotOptimize(poses.data());
    }
}
BENCHMARK(BareStepOf500BodiesAndWriteBack);
} // namespace

ORVEL_BENCHMARK_MAIN();
