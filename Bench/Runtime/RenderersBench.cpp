// The frame's renderer update against its floor: 10,000 renderers moved and queued, then
// Renderer::UpdatePendingRenderers with one transform-info rebuild each (world matrix and world bounds), against a
// bare TransformAABB loop over the same boxes and matrices.
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace
{
constexpr int kRendererCount = 10000;

// A renderer whose update refreshes its bounds, as the culling scene's entry refresh does.
class BenchRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(BenchRenderer, Renderer, 235)
    DECLARE_OBJECT_SERIALIZE()
public:
    BenchRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    void Render(int, const VertexChannelBinding&) override {}
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = AABB(Vector3f(0, 1, 0), Vector3f(1, 2, 0.5f)); }
    void UpdateRenderer() override
    {
        Renderer::UpdateRenderer();
        GetWorldAABB();
    }
};

template <class TransferFunction>
void BenchRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void RegisterBenchRenderer() { REGISTER_CLASS_CALLBACKS(BenchRenderer, nullptr, nullptr, nullptr); }

template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

std::vector<BenchRenderer*>& Renderers()
{
    static std::vector<BenchRenderer*> renderers = [] {
        StartEngineForTests(&RegisterBenchRenderer);
        std::vector<BenchRenderer*> made;
        for (int i = 0; i < kRendererCount; ++i)
        {
            GameObject* gameObject = Create<GameObject>();
            gameObject->AttachComponent(*Create<Transform>());
            gameObject->SetActive(true);
            gameObject->GetTransform()->SetPosition(Vector3f(float(i % 100), float(i / 100), 0));
            BenchRenderer* renderer = Create<BenchRenderer>();
            gameObject->AttachComponent(*renderer);
            made.push_back(renderer);
        }
        Renderer::UpdatePendingRenderers();
        return made;
    }();
    return renderers;
}
} // namespace

IMPLEMENT_OBJECT_CLASS(BenchRenderer)
IMPLEMENT_OBJECT_SERIALIZE(BenchRenderer)

static void BM_UpdatePendingMovedRenderers(benchmark::State& state)
{
    std::vector<BenchRenderer*>& renderers = Renderers();
    float step = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        step += 0.01f;
        for (BenchRenderer* renderer : renderers)
        {
            Transform* transform = renderer->GetGameObjectPtr()->GetTransform();
            transform->SetPosition(transform->GetPosition() + Vector3f(step, 0, 0));
            renderer->UpdateListMembership(true);
        }
        state.ResumeTiming();
        Renderer::UpdatePendingRenderers();
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_UpdatePendingMovedRenderers)->Unit(benchmark::kMicrosecond);

// The floor: the same boxes through the same matrices, nothing else.
static void BM_BareTransformAABB(benchmark::State& state)
{
    std::vector<Matrix4x4f> matrices(kRendererCount);
    for (int i = 0; i < kRendererCount; ++i)
        matrices[size_t(i)].SetTranslate(Vector3f(float(i % 100), float(i / 100), 0));
    const AABB local(Vector3f(0, 1, 0), Vector3f(1, 2, 0.5f));
    std::vector<AABB> world(kRendererCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kRendererCount; ++i)
            world[size_t(i)] = TransformAABB(local, matrices[size_t(i)]);
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_BareTransformAABB)->Unit(benchmark::kMicrosecond);

ORVEL_BENCHMARK_MAIN();
