// Ray casts from scripts against their floors: Physics.Raycast through its stub and binding (the closest
// hit with its collider's wrapper, and the any-hit test) against a bare Bullet ray test on the same world,
// and Physics.RaycastAll through ten boxes (the query, then the hits made into a script array field by
// field) against the physics manager's query alone. And a fixed step of 200 resting boxes whose contacts are
// reported to a script on every box, against Bullet's own step of the same world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <algorithm>
#include <limits>
#include <vector>
#include <string>

#include "Bench/BenchMain.h"
#include "Platform/Managed/Metadata.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collision.h"
#include "ScriptAPI/Physics/Physics.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

// Counts the contact stays it hears and reads what a handler typically reads.
class ContactStayCounterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ContactStayCounterScript)
public:
    ORVEL_DECLARE_METHOD(OnCollisionStay, void(OrvelEngine::Collision* collision));
    static inline int64_t s_Stays = 0;
};

ORVEL_DEFINE_CLASS(ContactStayCounterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "ContactStayCounterScript")
{
}

void ContactStayCounterScript::OnCollisionStay(OrvelEngine::Collision* collision)
{
    benchmark::DoNotOptimize(collision->get_relativeVelocity());
    s_Stays++;
}

namespace
{
template <class T>
T* ScriptPhysicsCreate()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

int ScriptPhysicsSilentConsole(int, const char*, va_list)
{
    return 0;
}

GameObject* ScriptPhysicsBox(const Vector3f& position, const Vector3f& size)
{
    GameObject* gameObject = ScriptPhysicsCreate<GameObject>();
    gameObject->AttachComponent(*ScriptPhysicsCreate<Transform>());
    gameObject->SetActive(true);
    gameObject->GetTransform()->SetPosition(position);
    BoxCollider* box = ScriptPhysicsCreate<BoxCollider>();
    gameObject->AttachComponent(*box);
    box->SetSize(size);
    return gameObject;
}

// The engine and the scripting runtime once per program, a physics world with a floor, and ten thin
// boxes stacked along x for the all-hits cast.
PhysicsManager& ScriptPhysicsWorld()
{
    static PhysicsManager* manager = [] {
        StartEngineForTests();
        namespace fs = std::filesystem;
        const std::string folder =
            (fs::temp_directory_path() / ("script-physics-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
        const char* args[] = {""};
        SetConsolePrintHook(&ScriptPhysicsSilentConsole);  // the table fill names the classes the API lacks
        StartScripting(folder.c_str(), folder.c_str(), 1, args);
        fs::remove_all(folder);
        MonoManager* scripts = ScriptPhysicsCreate<MonoManager>();
        SetGlobalManager(kMonoManager, scripts);
        scripts->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp.dll"});
        scripts->FinishLoad(0);
        SetConsolePrintHook(nullptr);
        SetGlobalManager(kTimeManager, ScriptPhysicsCreate<TimeManager>());
        PhysicsManager* created = ScriptPhysicsCreate<PhysicsManager>();
        SetGlobalManager(kPhysicsManager, created);
        created->FinishLoad(0);
        ScriptPhysicsBox(Vector3f(0, 0, 0), Vector3f(20, 1, 20));
        for (int i = 0; i < 10; i++)
            ScriptPhysicsBox(Vector3f(100.0f + float(i) * 2.0f, 0, 0), Vector3f(0.5f, 1, 1));
        return created;
    }();
    return *manager;
}

const OrvelEngine::Vector3 kScriptPhysicsAbove(0, 10, 0);
const OrvelEngine::Vector3 kScriptPhysicsDown(0, -1, 0);
constexpr float kScriptPhysicsEndless = std::numeric_limits<float>::infinity();

void RaycastClosestThroughStub(benchmark::State& state)
{
    ScriptPhysicsWorld();
    for (auto _ : state)
    {
        OrvelEngine::RaycastHit hit{};
        benchmark::DoNotOptimize(OrvelEngine::Physics::Raycast(kScriptPhysicsAbove, kScriptPhysicsDown, hit,
                                                               kScriptPhysicsEndless, -5));
        benchmark::DoNotOptimize(hit.get_collider());
    }
}
BENCHMARK(RaycastClosestThroughStub);

void RaycastAnyThroughStub(benchmark::State& state)
{
    ScriptPhysicsWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            OrvelEngine::Physics::Raycast(kScriptPhysicsAbove, kScriptPhysicsDown, kScriptPhysicsEndless, -5));
}
BENCHMARK(RaycastAnyThroughStub);

void BareBulletClosestRayTest(benchmark::State& state)
{
    ScriptPhysicsWorld();
    btCollisionWorld* world = GetDynamicsScene()->GetBulletWorld();
    const btVector3 from(0, 10, 0), to(0, -1e6f, 0);
    for (auto _ : state)
    {
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world->rayTest(from, to, result);
        benchmark::DoNotOptimize(result.m_collisionObject);
    }
}
BENCHMARK(BareBulletClosestRayTest);

void RaycastAllTenHitsThroughStub(benchmark::State& state)
{
    ScriptPhysicsWorld();
    const OrvelEngine::Vector3 from(90, 0, 0), along(1, 0, 0);
    int32_t hits = 0;
    for (auto _ : state)
    {
        managed::Ref<managed::Array<OrvelEngine::RaycastHit>> all =
            OrvelEngine::Physics::RaycastAll(from, along, 100.0f, -5);
        hits = all->get_Length();
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(RaycastAllTenHitsThroughStub);

void RaycastAllTenHitsNativeQuery(benchmark::State& state)
{
    PhysicsManager& manager = ScriptPhysicsWorld();
    const Ray ray(Vector3f(90, 0, 0), Vector3f(1, 0, 0));
    size_t hits = 0;
    for (auto _ : state)
        hits = manager.RaycastAll(ray, 100.0f, -5).size();
    state.counters["hits"] = double(hits);
}
BENCHMARK(RaycastAllTenHitsNativeQuery);

// 200 boxes resting on their own floor far from the other objects, each with a body and the counting script
// (which makes their actors ask for contact reports).
std::vector<GameObject*> ScriptPhysicsRestingBoxes()
{
    std::vector<GameObject*> objects;
    objects.push_back(ScriptPhysicsBox(Vector3f(-500, -0.5f, 0), Vector3f(100, 1, 100)));
    for (int i = 0; i < 200; i++)
    {
        GameObject* box =
            ScriptPhysicsBox(Vector3f(-520.0f + float(i % 20) * 2.0f, 0.5f, float(i / 20) * 2.0f - 10.0f),
                             Vector3f(1, 1, 1));
        box->AttachComponent(*ScriptPhysicsCreate<Rigidbody>());
        AddComponent(*box, MonoBehaviour::kClassID,
                     const_cast<void*>(static_cast<const void*>(ContactStayCounterScript::Class())), nullptr);
        objects.push_back(box);
    }
    return objects;
}

void ScriptPhysicsDestroy(std::vector<GameObject*>& objects)
{
    for (GameObject* object : objects)
        DestroyObjectFully(object, false);
    objects.clear();
}

void FixedStepOf200RestingBoxesReportingToScripts(benchmark::State& state)
{
    PhysicsManager& manager = ScriptPhysicsWorld();
    std::vector<GameObject*> objects = ScriptPhysicsRestingBoxes();
    for (int i = 0; i < 10; i++)
        manager.FixedUpdate();
    const int64_t before = ContactStayCounterScript::s_Stays;
    for (auto _ : state)
        manager.FixedUpdate();
    state.counters["stays/step"] =
        double(ContactStayCounterScript::s_Stays - before) / double(std::max<int64_t>(1, state.iterations()));
    ScriptPhysicsDestroy(objects);
}
BENCHMARK(FixedStepOf200RestingBoxesReportingToScripts);

// The floor: Bullet's own step of the same world, without reports, dispatch or write-back.
void BareStepOfThe200RestingBoxes(benchmark::State& state)
{
    PhysicsManager& manager = ScriptPhysicsWorld();
    std::vector<GameObject*> objects = ScriptPhysicsRestingBoxes();
    for (int i = 0; i < 10; i++)
        manager.FixedUpdate();
    btDiscreteDynamicsWorld* world = GetDynamicsScene()->GetBulletWorld();
    for (auto _ : state)
        world->stepSimulation(0.02f, 0);
    ScriptPhysicsDestroy(objects);
}
BENCHMARK(BareStepOfThe200RestingBoxes);
} // namespace

ORVEL_BENCHMARK_MAIN();
