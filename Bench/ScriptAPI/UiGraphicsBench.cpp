// The canvas UI's drawable elements against their floors: one PreRender pass rebuilding 1,000 sliced images (each
// marked by a colour change, its 36 vertices filled into the pooled list and handed to its canvas renderer, then
// its material) against writing the same 36,000 vertices in a plain C++ loop; and one graphic raycast over 1,000
// registered graphics on an overlay canvas (depth, rectangle and filter tests, the depth sort, the results)
// against a brute-force loop of rectangle tests over the same rects. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Text/UIVertex.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiGraphicRaycaster.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiImage;

constexpr int kGraphicsColumns = 40, kGraphicsRows = 25;
constexpr int kGraphicsCount = kGraphicsColumns * kGraphicsRows;
constexpr float kGraphicsCell = 20.0f, kGraphicsSide = 18.0f, kGraphicsBorder = 4.0f;

template <class T>
Ref<T> GraphicsBenchWrapper(::Object* object)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
}

// An overlay canvas of 1,000 sliced images in a 40 x 25 grid of 20-unit cells, and its graphic raycaster.
struct UiGraphicsBenchWorld
{
    pexabench::Engine engine{"ui-graphics-bench", {"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"}};
    Orvel::GameObject* canvas = nullptr;
    std::vector<Ref<UiImage>> images;
    std::vector<Rectf> worldRects;
    Ref<OrvelEngine::UI::UiGraphicRaycaster> raycaster;

    UiGraphicsBenchWorld()
    {
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        const char* const canvasComponents[] = {"RectTransform", "Canvas", nullptr};
        canvas = Orvel::CreateGameObjectWithComponents("Graphics", canvasComponents);
        canvas->QueryComponent<::Canvas>()->SetRenderMode(0);
        auto* sprite = pexabench::Create<::Sprite>();
        sprite->Reset();
        sprite->SetRect(Rectf(0, 0, 32, 32));
        sprite->SetBorder(Vector4f(8, 8, 8, 8));
        sprite->GetRenderData().textureRect = Rectf(0, 0, 32, 32);
        sprite->GetRenderData().settingsRaw = kSpritePackedBit | kSpritePackedRectangleBit;
        Ref<OrvelEngine::Sprite> framed = GraphicsBenchWrapper<OrvelEngine::Sprite>(sprite);
        const char* const components[] = {"RectTransform", "CanvasRenderer", nullptr};
        for (int i = 0; i < kGraphicsCount; ++i)
        {
            Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents("Image", components);
            element->GetTransform()->SetParent(canvas->GetTransform(), 0);
            auto* rect = static_cast<RectTransform*>(element->GetTransform());
            const float x = float(i % kGraphicsColumns) * kGraphicsCell, y = float(i / kGraphicsColumns) * kGraphicsCell;
            rect->SetSizeDelta(Vector2f(kGraphicsSide, kGraphicsSide));
            rect->SetAnchoredPosition(Vector2f(x, y));
            worldRects.emplace_back(x - kGraphicsSide / 2, y - kGraphicsSide / 2, kGraphicsSide, kGraphicsSide);
            Ref<UiImage> image = GraphicsBenchWrapper<OrvelEngine::GameObject>(element)->AddComponent<UiImage>();
            image->set_Sprite(framed.Get());
            image->set_Kind(OrvelEngine::UI::UiImageKind::Sliced);
            images.push_back(image);
        }
        raycaster = GraphicsBenchWrapper<OrvelEngine::GameObject>(canvas)->AddComponent<OrvelEngine::UI::UiGraphicRaycaster>();
        OrvelEngine::Canvas::SendWillRenderCanvases();
        ::Canvas::UpdateBatches(*canvas->QueryComponent<::Canvas>());  // every renderer gets its depth
    }
};

UiGraphicsBenchWorld& GraphicsWorld()
{
    static UiGraphicsBenchWorld world;
    return world;
}

void PreRenderThousandSlicedImages(benchmark::State& state)
{
    UiGraphicsBenchWorld& world = GraphicsWorld();
    float shade = 1.0f;
    for (auto _ : state)
    {
        shade = shade == 1.0f ? 0.5f : 1.0f;
        for (const Ref<UiImage>& image : world.images)
            image->set_Color(OrvelEngine::Color(shade, 1.0f, 1.0f, 1.0f));
        OrvelEngine::Canvas::SendWillRenderCanvases();
    }
    state.counters["vertices"] = double(kGraphicsCount * 36);
}
BENCHMARK(PreRenderThousandSlicedImages);

// The floor: the nine slices of every image written as 36 vertices into one reused array.
void PlainLoopWritingTheirVertices_Floor(benchmark::State& state)
{
    UiGraphicsBenchWorld& world = GraphicsWorld();
    std::vector<UIVertex> vertices(size_t(kGraphicsCount) * 36);
    const float uvs[4] = {0.0f, 0.25f, 0.75f, 1.0f};
    float shade = 1.0f;
    for (auto _ : state)
    {
        shade = shade == 1.0f ? 0.5f : 1.0f;
        const ColorRGBA32 colour(uint8_t(shade * 255.0f), 255, 255, 255);
        size_t next = 0;
        for (const Rectf& r : world.worldRects)
        {
            const float xs[4] = {r.x, r.x + kGraphicsBorder, r.x + r.width - kGraphicsBorder, r.x + r.width};
            const float ys[4] = {r.y, r.y + kGraphicsBorder, r.y + r.height - kGraphicsBorder, r.y + r.height};
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                {
                    const int corners[4][2] = {{x, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}};
                    for (const auto& corner : corners)
                    {
                        UIVertex& v = vertices[next++];
                        v.position = Vector3f(xs[corner[0]], ys[corner[1]], 0.0f);
                        v.color = colour;
                        v.uv = Vector2f(uvs[corner[0]], uvs[corner[1]]);
                    }
                }
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(kGraphicsCount * 36);
}
BENCHMARK(PlainLoopWritingTheirVertices_Floor);

void RaycastThousandGraphics(benchmark::State& state)
{
    UiGraphicsBenchWorld& world = GraphicsWorld();
    Ref<OrvelEngine::UI::UiPointerEventData> pointer = managed::New<OrvelEngine::UI::UiPointerEventData>(nullptr);
    pointer->set_position(OrvelEngine::Vector2(205.0f, 105.0f));
    Ref<OrvelEngine::UI::UiRaycasterBase::ResultList> results = managed::New<OrvelEngine::UI::UiRaycasterBase::ResultList>();
    for (auto _ : state)
    {
        results->Clear();
        world.raycaster->Raycast(pointer.Get(), results.Get());
        benchmark::DoNotOptimize(results->get_Count());
    }
    state.counters["hits"] = double(results->get_Count());
}
BENCHMARK(RaycastThousandGraphics);

// The floor: every rect tested against the point, the hits counted.
void BruteForceRectangleTests_Floor(benchmark::State& state)
{
    UiGraphicsBenchWorld& world = GraphicsWorld();
    const Vector2f point(205.0f, 105.0f);
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const Rectf& r : world.worldRects)
            hits += (point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BruteForceRectangleTests_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
