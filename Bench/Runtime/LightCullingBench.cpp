// Light culling for one view against its floor: CullLights over 64 point and spot lights, then
// CullLightsForRenderer for 10,000 renderers, against a bare IntersectAABBAABB loop over the same light and
// renderer box pairs.
#include <random>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightCulling.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace
{
constexpr int kLightCount = 64;
constexpr int kRendererCount = 10000;

template <class T>
T* LightBenchCreate()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

struct LightBenchScene
{
    CullingInput input;
    ShadowCullData shadow;
    std::vector<VisibleRenderer> renderers;
};

// Lights and renderers spread through the box the camera at the origin looks into along +z.
LightBenchScene& TheLightScene()
{
    static LightBenchScene scene = [] {
        StartEngineForTests(nullptr);
        LightBenchScene made{};
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-60, 60), depth(1, 120), size(0.2f, 1.5f);
        for (int i = 0; i < kLightCount; ++i)
        {
            GameObject* gameObject = LightBenchCreate<GameObject>();
            gameObject->AttachComponent(*LightBenchCreate<Transform>());
            gameObject->SetActive(true);
            gameObject->GetTransform()->SetPosition(Vector3f(across(random), across(random), depth(random)));
            Light* light = LightBenchCreate<Light>();
            gameObject->AttachComponent(*light);
            light->SetType(i % 4 == 0 ? kLightSpot : kLightPoint);
            light->SetRange(8.0f);
            light->TransformChanged();
        }
        Matrix4x4f projection, view;
        projection.SetPerspective(60, 1, 0.3f, 150);
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4f(projection, view, made.shadow.cameraWorldToClip);
        float planes[6][4];
        FrustumPlanesFromMatrix(made.shadow.cameraWorldToClip.GetPtr(), planes);
        for (int i = 0; i < 6; ++i)
            made.input.cullingPlanes[i] = Plane(planes[i][0], planes[i][1], planes[i][2], planes[i][3]);
        made.input.planeCount = 6;
        made.shadow.cullingMask = ~0u;
        made.shadow.cameraNear = 0.3f;
        made.shadow.cameraFar = 150.0f;
        made.shadow.cameraPosition = Vector3f(0, 0, 0);
        made.shadow.viewDirection = Vector3f(0, 0, 1);
        made.shadow.projectionNear = 0.3f;
        made.shadow.shadowDistance = 50.0f;
        made.shadow.shadowCullPlanes[5] = Plane(0, 0, -1, 50.0f);
        for (int i = 0; i < kRendererCount; ++i)
        {
            VisibleRenderer renderer{};
            const Vector3f center(across(random), across(random), depth(random));
            const Vector3f extent(size(random), size(random), size(random));
            renderer.worldMatrix.SetTranslate(center);
            renderer.worldAABB = AABB(center, extent);
            renderer.localAABB = AABB(Vector3f(0, 0, 0), extent);
            renderer.invScale = 1.0f;
            made.renderers.push_back(renderer);
        }
        return made;
    }();
    return scene;
}

void BM_CullLightsAndRenderers(benchmark::State& state)
{
    LightBenchScene& scene = TheLightScene();
    VisibleLightList lights;
    DynamicArray<int32_t> indices(kMemCulling);
    size_t taken = 0;
    for (auto _ : state)
    {
        CullLights(scene.input, scene.shadow, lights);
        indices.ResizeUninitialized(0);
        for (const VisibleRenderer& renderer : scene.renderers)
            CullLightsForRenderer(lights, renderer.worldAABB, renderer.localAABB, renderer, kRendererMesh, 1u, false,
                                  false, 1.0f, indices);
        taken = indices.Size();
        benchmark::DoNotOptimize(indices.Data());
    }
    state.counters["visible lights"] = double(lights.lights.Size());
    state.counters["pairs taken"] = double(taken);
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_CullLightsAndRenderers)->Unit(benchmark::kMicrosecond);

// The floor: every light's box against every renderer's box, nothing else.
void BM_BareLightRendererBoxes(benchmark::State& state)
{
    LightBenchScene& scene = TheLightScene();
    std::vector<AABB> lightBoxes;
    for (Light* light = GetLightListPtr()->First(); light != nullptr; light = light->m_ListNext)
    {
        const float range = light->GetRange();
        lightBoxes.push_back(AABB(light->GetWorldPosition(), Vector3f(range, range, range)));
    }
    for (auto _ : state)
    {
        int overlaps = 0;
        for (const VisibleRenderer& renderer : scene.renderers)
            for (const AABB& box : lightBoxes)
                overlaps += IntersectAABBAABB(box, renderer.worldAABB) ? 1 : 0;
        benchmark::DoNotOptimize(overlaps);
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_BareLightRendererBoxes)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
