// The scroll view's per-frame work and the image's alpha hit test against their peers, each pair in one run:
// UiScrollRect.LateUpdate over a content of 200 rows in a vertical group, the content moved one unit each time
// (so the bounds, the scrollbar sync and the position event all run), against a plain C++ loop that takes the
// same 200 rows' corners into the view's space for their bounds and the overflow offset; and UiImage's
// AcceptsRaycastAt at threshold 0.5 on a readable texture against Texture2D.GetPixelBilinear alone (the cost of
// the mapping over the texel read). Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiLinearLayoutGroup.h"
#include "ScriptAPI/UI/UiScrollRect.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

constexpr int kScrollBenchRows = 200;
constexpr float kScrollBenchView[2] = {300.0f, 400.0f};
constexpr float kScrollBenchRowHeight = 20.0f;
constexpr int kHitBenchSide = 32;

Orvel::GameObject* BenchElement(const char* name, Orvel::GameObject* parent, float width, float height)
{
    const char* const components[] = {"RectTransform", nullptr};
    Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents(name, components);
    if (parent != nullptr)
        element->GetTransform()->SetParent(parent->GetTransform(), 0);
    static_cast<RectTransform*>(element->GetTransform())->SetSizeDelta(Vector2f(width, height));
    return element;
}

template <class T>
Ref<T> ScriptOf(Orvel::GameObject* element)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(element)));
}

Ref<OrvelEngine::RectTransform> RectOf(Orvel::GameObject* element)
{
    return Ref<OrvelEngine::RectTransform>(
        reinterpret_cast<OrvelEngine::RectTransform*>(ScriptingWrapperFor(element->GetTransform())));
}

// One overlay canvas with the scroll view and its rows, and an image whose 32 x 32 sprite is clear on its left
// half.
struct ScrollBenchWorld
{
    pexabench::Engine engine{"ui-scroll-bench", {"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"}};
    RecordingGfxDevice device;
    Ref<OrvelEngine::UI::UiScrollRect> scroll;
    Ref<OrvelEngine::RectTransform> view, content;
    std::vector<Ref<OrvelEngine::RectTransform>> rows;
    Ref<OrvelEngine::UI::UiImage> image;
    Ref<OrvelEngine::Texture2D> texture;

    ScrollBenchWorld()
    {
        SetGfxDevice(&device);
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        const char* const canvasComponents[] = {"RectTransform", "Canvas", nullptr};
        Orvel::GameObject* canvas = Orvel::CreateGameObjectWithComponents("Bench Canvas", canvasComponents);
        canvas->QueryComponent<::Canvas>()->SetRenderMode(0);
        Orvel::GameObject* viewObject = BenchElement("View", canvas, kScrollBenchView[0], kScrollBenchView[1]);
        Orvel::GameObject* contentObject =
            BenchElement("Content", viewObject, kScrollBenchView[0], kScrollBenchRows * kScrollBenchRowHeight);
        view = RectOf(viewObject);
        content = RectOf(contentObject);
        content->set_pivot(Vector2(0.5f, 1.0f));
        content->set_anchorMin(Vector2(0.5f, 1.0f));
        content->set_anchorMax(Vector2(0.5f, 1.0f));
        content->set_anchoredPosition(Vector2(0.0f, 0.0f));
        ScriptOf<OrvelEngine::GameObject>(contentObject)->AddComponent<OrvelEngine::UI::UiVerticalLayoutGroup>();
        for (int i = 0; i < kScrollBenchRows; ++i)
            rows.push_back(RectOf(BenchElement("Row", contentObject, kScrollBenchView[0], kScrollBenchRowHeight)));
        scroll = ScriptOf<OrvelEngine::GameObject>(viewObject)->AddComponent<OrvelEngine::UI::UiScrollRect>();
        scroll->set_contentRect(content.Get());
        scroll->set_edgeMode(OrvelEngine::UI::UiScrollMovementType::Free);
        OrvelEngine::Canvas::SendWillRenderCanvases();

        const char* const imageComponents[] = {"RectTransform", "CanvasRenderer", nullptr};
        Orvel::GameObject* imageObject = Orvel::CreateGameObjectWithComponents("Hit Image", imageComponents);
        imageObject->GetTransform()->SetParent(canvas->GetTransform(), 0);
        static_cast<RectTransform*>(imageObject->GetTransform())->SetSizeDelta(Vector2f(64.0f, 64.0f));
        image = ScriptOf<OrvelEngine::GameObject>(imageObject)->AddComponent<OrvelEngine::UI::UiImage>();
        texture = managed::New<OrvelEngine::Texture2D>(kHitBenchSide, kHitBenchSide);
        Ref<managed::Array<OrvelEngine::Color>> pixels =
            managed::Array<OrvelEngine::Color>::New(kHitBenchSide * kHitBenchSide);
        for (int i = 0; i < kHitBenchSide * kHitBenchSide; ++i)
            (*pixels)[i] = OrvelEngine::Color(1, 1, 1, i % kHitBenchSide < kHitBenchSide / 2 ? 0.0f : 1.0f);
        texture->SetPixels(pixels.Get());
        texture->Apply(false, false);
        auto* sprite = static_cast<::Sprite*>(
            ::Object::CreateObjectByClassID(::Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
        sprite->Reset();
        sprite->SetRect(Rectf(0, 0, kHitBenchSide, kHitBenchSide));
        SpriteRenderData& data = sprite->GetRenderData();
        data.textureRect = Rectf(0, 0, kHitBenchSide, kHitBenchSide);
        data.settingsRaw = kSpritePackedBit | kSpritePackedRectangleBit;
        data.texture = ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture.Get()));
        image->set_Sprite(reinterpret_cast<OrvelEngine::Sprite*>(ScriptingWrapperFor(sprite)));
        image->set_HitAlphaThreshold(0.5f);
    }
};

ScrollBenchWorld& ScrollWorld()
{
    static ScrollBenchWorld world;
    return world;
}

void ScrollRectLateUpdateMoving(benchmark::State& state)
{
    ScrollBenchWorld& world = ScrollWorld();
    float step = 1.0f;
    for (auto _ : state)
    {
        const Vector2 at = world.content->get_anchoredPosition();
        world.content->set_anchoredPosition(Vector2(at.x, at.y + step));
        step = -step;
        world.scroll->LateUpdate();
    }
    state.counters["rows"] = double(world.rows.size());
}
BENCHMARK(ScrollRectLateUpdateMoving);

// The peer: the 200 rows' world corners taken into the view's space for their bounds, and the overflow offset
// against the view's rectangle, as plain values.
void PlainRowBoundsLoop_Peer(benchmark::State& state)
{
    ScrollBenchWorld& world = ScrollWorld();
    Ref<managed::Array<Vector3>> corners = managed::Array<Vector3>::New(4);
    const OrvelEngine::Rect viewRect = world.view->get_rect();
    float step = 1.0f;
    for (auto _ : state)
    {
        const Vector2 at = world.content->get_anchoredPosition();
        world.content->set_anchoredPosition(Vector2(at.x, at.y + step));
        step = -step;
        const OrvelEngine::Matrix4x4 toView = world.view->get_worldToLocalMatrix();
        Vector3 low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
        for (const Ref<OrvelEngine::RectTransform>& row : world.rows)
        {
            row->GetWorldCorners(corners.Get());
            for (int i = 0; i < 4; ++i)
            {
                const Vector3 p = toView.MultiplyPoint3x4((*corners)[i]);
                low = Vector3::Min(low, p);
                high = Vector3::Max(high, p);
            }
        }
        float offset = 0.0f;
        if (high.y < viewRect.get_yMax())
            offset = viewRect.get_yMax() - high.y;
        else if (low.y > viewRect.get_yMin())
            offset = viewRect.get_yMin() - low.y;
        benchmark::DoNotOptimize(offset);
    }
    state.counters["rows"] = double(world.rows.size());
}
BENCHMARK(PlainRowBoundsLoop_Peer);

void ImageHitTestAtHalfThreshold(benchmark::State& state)
{
    ScrollBenchWorld& world = ScrollWorld();
    const Vector2 right(world.image->get_RectTransform()->TransformPoint(Vector3(16.0f, 5.0f, 0.0f)));
    int64_t taken = 0;
    for (auto _ : state)
        taken += world.image->AcceptsRaycastAt(right, nullptr) ? 1 : 0;
    benchmark::DoNotOptimize(taken);
}
BENCHMARK(ImageHitTestAtHalfThreshold);

// The floor: the texel read alone.
void PixelBilinearRead_Floor(benchmark::State& state)
{
    ScrollBenchWorld& world = ScrollWorld();
    float alpha = 0.0f;
    for (auto _ : state)
        alpha += world.texture->GetPixelBilinear(0.75f, 0.58f).a;
    benchmark::DoNotOptimize(alpha);
}
BENCHMARK(PixelBilinearRead_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
