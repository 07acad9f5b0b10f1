// Messages to components: the receive test (one bit of the message table) beside the derivation
// test (one bit of the class matrix), and GameObject::SendMessage to a game object with ten
// components against calling the same handlers directly.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tests/Runtime/Objects/StandInClass.h"

namespace benchclasses
{
// A component whose handler counts the messages it receives.
class Rigidbody : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Orvel::Component, 54)
public:
    Rigidbody(MemLabelId label, ObjectCreationMode mode) : Orvel::Component(label, mode) {}
    void OnLayersChanged() { received++; }
    int64_t received = 0;
};

IMPLEMENT_OBJECT_CLASS(Rigidbody)
} // namespace benchclasses

namespace
{
using namespace benchclasses;
using namespace Orvel;

constexpr int kComponents = 10;
constexpr size_t kQueries = 4096;

struct Scene
{
    GameObject* gameObject;
    std::vector<Rigidbody*> bodies;
    std::vector<std::pair<int32_t, int32_t>> classAndMessage; // random receive queries
    std::vector<std::pair<int32_t, int32_t>> derivedAndBase;  // random derivation queries

    Scene()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(Rigidbody, nullptr, nullptr, nullptr);
        InitializeAllClasses();
        CreateMessageHandlerTable();
        CallInitializeClassCallbacks();
        RegisterMessageMethod<Rigidbody, &Rigidbody::OnLayersChanged>(kOnLayersChanged);
        BuildMessageHandlerTable();

        gameObject = static_cast<GameObject*>(Object::CreateObjectByClassID(1, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetActive(true);
        gameObject->AttachComponent(*static_cast<Component*>(
            Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        for (int i = 1; i < kComponents; i++)
        {
            Rigidbody* body = static_cast<Rigidbody*>(
                Object::CreateObjectByClassID(Rigidbody::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            gameObject->AttachComponent(*body);
            bodies.push_back(body);
        }

        std::mt19937 random(12345);
        const int32_t messageCount = GetMessageHandlerTable()->GetMessageCount();
        std::uniform_int_distribution<int32_t> pickClass(0, Object::kClassIDCount - 1);
        std::uniform_int_distribution<int32_t> pickMessage(0, messageCount - 1);
        for (size_t i = 0; i < kQueries; i++)
        {
            classAndMessage.emplace_back(pickClass(random), pickMessage(random));
            derivedAndBase.emplace_back(pickClass(random), pickClass(random));
        }
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_ReceiveTest(benchmark::State& state)
{
    Scene& scene = GetScene();
    const MessageHandler& table = *GetMessageHandlerTable();
    size_t i = 0;
    for (auto _ : state)
    {
        const auto& query = scene.classAndMessage[i];
        benchmark::DoNotOptimize(table.HasMessageCallback(query.first, query.second));
        i = (i + 1) & (kQueries - 1);
    }
}
BENCHMARK(BM_ReceiveTest);

void BM_DerivationTest(benchmark::State& state)
{
    Scene& scene = GetScene();
    size_t i = 0;
    for (auto _ : state)
    {
        const auto& query = scene.derivedAndBase[i];
        benchmark::DoNotOptimize(Object::IsDerivedFrom(query.first, query.second));
        i = (i + 1) & (kQueries - 1);
    }
}
BENCHMARK(BM_DerivationTest);

// One message to a game object with a transform and nine components that handle it.
void BM_SendMessageTenComponents(benchmark::State& state)
{
    Scene& scene = GetScene();
    MessageData data;
    for (auto _ : state)
        scene.gameObject->SendMessage(kOnLayersChanged, data);
    benchmark::DoNotOptimize(scene.bodies[0]->received);
}
BENCHMARK(BM_SendMessageTenComponents);

// The same nine handlers called directly, through the same kind of function pointer.
void BM_DirectCallsTenComponents(benchmark::State& state)
{
    Scene& scene = GetScene();
    MessageData data;
    MessageHandlerFunction handler = &CallMessageMethodWithoutData<Rigidbody, &Rigidbody::OnLayersChanged>;
    benchmark::DoNotOptimize(handler);
    for (auto _ : state)
        for (Rigidbody* body : scene.bodies)
            handler(body, kOnLayersChanged.messageIndex, data);
    benchmark::DoNotOptimize(scene.bodies[0]->received);
}
BENCHMARK(BM_DirectCallsTenComponents);
} // namespace

BENCHMARK_MAIN();
