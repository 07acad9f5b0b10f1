// The game's table in play: the player started on the boot bundle at 640 x 960 on the OpenGL ES driver, the table
// level loaded, 200 fish on the level's paths through its fish manager and 50 of the local cannon's bullets in
// flight, kept at those numbers between frames (fish that swam off and bullets that hit are replaced). One repaint
// of the frame driver (the scripts' updates, the cameras rendered as the player renders them, the present) against
// a bare sprite batch of the same quads: every active renderer of each fish (its body, its shadow, a halo) and
// each bullet at the sizes and places the scene camera shows them, and one screen-sized quad for the table's
// backdrop, textured, vertex-coloured and blended, through one raw program from one buffer streamed once a frame,
// a clear and a finish, on an off-screen surface of the same size. The frame's render alone (the cameras and a
// finish) is given too. The counters are the frame's draw calls (the driver calls counted), its triangles (the
// driver's count of primitives made), the fish and bullets live when the figures were taken, and the floor's quads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Bench/Classes/BareQuadBatch.h"
#include "Bench/Classes/PlayerBenchStart.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/WireRecords.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/UI/PexaWidget.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

const int kWidth = 640;
const int kHeight = 960;
const int32_t kTableFish = 200;
const int32_t kTableBullets = 50;
const int32_t kFirstPath = 4; // the table's single paths 0 to 3 are left empty

struct TableFigures
{
    int drawCalls = 0;
    int triangles = 0;
    int fish = 0;
    int bullets = 0;
    std::vector<float> quads;  // left, bottom, width, height in pixels of every fish part and bullet
};

struct Table
{
    OrvelAppController* controller = nullptr;
    Ref<FishManager> fishManager;
    Ref<CannonControllerAlt> cannon;
    Ref<PoolKit::SpawnPool> bulletPool;
    Ref<PoolKit::SpawnPool> fishPool;
    int32_t nextFishId = 1;
    int32_t nextBulletId = 1;
};

void Repaint(OrvelAppController& controller)
{
    controller.repaint();
    GetGfxDevice().WaitForGpuIdle();
}

Ref<PoolKit::SpawnPool> NamedPool(const char* name)
{
    Ref<PoolKit::SpawnPool> pool;
    PoolKit::PoolRegistry::get_Table()->TryGetValue(System::String::New(name).Borrow(), pool);
    return pool;
}

// The pool's live instances: its root's active children.
std::vector<Ref<Script::Transform>> LiveOf(PoolKit::SpawnPool* pool)
{
    std::vector<Ref<Script::Transform>> live;
    Ref<Script::Transform> root = pool->get_Root();
    if (root == nullptr)
        return live;
    for (int32_t i = 0; i < root->get_childCount(); ++i)
    {
        Ref<Script::Transform> child = root->GetChild(i);
        if (child->get_gameObject()->get_activeSelf())
            live.push_back(child);
    }
    return live;
}

int32_t LiveFish(Table& table)
{
    return table.fishManager->get_Fish()->get_Count();
}

// Fish of the common kinds on the single paths, bullets fanned across the local cannon's half: as many as are
// missing.
void TopUp(Table& table)
{
    for (int32_t missing = kTableFish - LiveFish(table); missing > 0; --missing)
    {
        Ref<Message9> record = managed::New<Message9>();
        const int32_t id = table.nextFishId++;
        record->value0 = id;
        record->fishKind = static_cast<uint8_t>(2 + id % 12);
        record->value3 = 10;
        record->value4 = static_cast<uint8_t>(kFirstPath + id % (FishManager::kSinglePaths - kFirstPath));
        record->groupCount = 1;
        record->value6 = -1;
        table.fishManager->Spawn(record.Get());
    }
    const int32_t missingBullets = kTableBullets - static_cast<int32_t>(LiveOf(table.bulletPool.Get()).size());
    for (int32_t i = 0; i < missingBullets; ++i)
    {
        const int32_t id = table.nextBulletId++;
        table.cannon->SpawnShot(0, 1, false, id, -60.0f + static_cast<float>(id * 37 % 120));
    }
}

Table* StartTable()
{
    static bool tried = false;
    static Table table;
    if (tried)
        return table.controller != nullptr ? &table : nullptr;
    tried = true;
    OrvelAppController* controller = playerbench::StartPlayer("TableFrameBench", kWidth, kHeight, 2.0f, playerbench::Bundle::kBoot);
    if (controller == nullptr)
        return nullptr;
    for (int frame = 0; frame < 30; ++frame)
        Repaint(*controller);
    // A seat at a table, as the room's answer leaves it, then the table level.
    Ref<GameState> state = GameState::get_Instance();
    Ref<SeatData> seat = managed::New<SeatData>();
    seat->seat = 0;
    state->MySeat = managed::New<SeatPlayer>(seat.Get(), 1);
    state->MyPlayer = managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());
    state->SceneState = 2;
    Script::Application::LoadLevel(System::String::New(SceneRoot::kTableLevel).Borrow());
    for (int frame = 0; frame < 30; ++frame)
        Repaint(*controller);
    table.fishManager = FishManager::Instance;
    table.cannon = CannonControllerAlt::Instance;
    table.bulletPool = NamedPool(TableNames::kBulletPool);
    table.fishPool = NamedPool(TableNames::kFishPool);
    if (table.fishManager == nullptr || table.cannon == nullptr || table.bulletPool == nullptr || table.fishPool == nullptr)
        return nullptr;
    table.controller = controller;
    TopUp(table);
    for (int frame = 0; frame < 5; ++frame)
    {
        Repaint(*controller);
        TopUp(table);
    }
    return &table;
}

// The pixel rectangle the camera shows a box of the corners in.
void ProjectBox(Script::Camera* camera, Script::Vector3 low, Script::Vector3 high, std::vector<float>& out)
{
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Script::Vector3 at((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const Script::Vector3 screen = camera->WorldToScreenPoint(at);
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
    out.insert(out.end(), {left, bottom, std::max(right - left, 1.0f), std::max(top - bottom, 1.0f)});
}

// The pixel rectangles the camera shows an object in: one for each of its active renderers (a fish's body, its
// shadow, its halo), or (a bullet, drawn by its pool's panel) its body widget's rectangle.
bool ScreenRect(Script::Camera* camera, Script::Transform* object, std::vector<float>& out)
{
    Ref<managed::Array<Script::Renderer>> renderers = object->GetComponentsInChildren<Script::Renderer>(false);
    if (renderers != nullptr && renderers->get_Length() > 0)
    {
        for (Ref<Script::Renderer> renderer : *renderers)
        {
            const Script::Bounds bounds = renderer->get_bounds();
            ProjectBox(camera, bounds.get_min(), bounds.get_max(), out);
        }
        return true;
    }
    Ref<Script::Transform> body = object->Find(System::String::New("Body").Borrow());
    Ref<PexaWidget> widget = body != nullptr ? body->GetComponent<PexaWidget>() : nullptr;
    if (widget == nullptr)
        return false;
    const Script::Vector3 scale = body->get_lossyScale();
    const Script::Vector3 half(0.5f * static_cast<float>(widget->get_width()) * scale.x,
                               0.5f * static_cast<float>(widget->get_height()) * scale.y, 0.0f);
    const Script::Vector3 at = body->get_position();
    ProjectBox(camera, Script::Vector3(at.x - half.x, at.y - half.y, at.z), Script::Vector3(at.x + half.x, at.y + half.y, at.z), out);
    return true;
}

const TableFigures& Figures()
{
    static const TableFigures figures = [] {
        TableFigures made;
        Table* table = StartTable();
        if (table == nullptr)
            return made;
        TopUp(*table);
        const playerbench::FrameCounts counts = playerbench::CountRepaint(*table->controller);
        made.drawCalls = counts.drawCalls;
        made.triangles = counts.triangles;
        const std::vector<Ref<Script::Transform>> bullets = LiveOf(table->bulletPool.Get());
        Ref<Script::GameObject> cameraObject = Script::GameObject::Find(System::String::New(TableNames::kSceneCamera).Borrow());
        Ref<Script::Camera> camera = cameraObject != nullptr ? cameraObject->GetComponent<Script::Camera>() : nullptr;
        if (camera == nullptr)
            camera = Script::Camera::get_main();
        if (camera == nullptr)
            return made;
        for (const Ref<Script::Transform>& fish : LiveOf(table->fishPool.Get()))
            made.fish += ScreenRect(camera.Get(), fish.Get(), made.quads) ? 1 : 0;
        for (const Ref<Script::Transform>& bullet : bullets)
            made.bullets += ScreenRect(camera.Get(), bullet.Get(), made.quads) ? 1 : 0;
        return made;
    }();
    return figures;
}

void ReportFigures(benchmark::State& state, const TableFigures& figures)
{
    state.counters["draws"] = figures.drawCalls;
    state.counters["triangles"] = figures.triangles;
    state.counters["fish"] = figures.fish;
    state.counters["bullets"] = figures.bullets;
    state.counters["quads"] = static_cast<double>(figures.quads.size() / 4 + 1);
}

// A quad of a rectangle in pixels.
void AddPixelQuad(std::vector<playerbench::QuadVertex>& quads, float left, float bottom, float width, float height, uint8_t shade)
{
    playerbench::AddClipQuad(quads, left / kWidth * 2.0f - 1.0f, bottom / kHeight * 2.0f - 1.0f,
                             (left + width) / kWidth * 2.0f - 1.0f, (bottom + height) / kHeight * 2.0f - 1.0f, shade);
}
} // namespace

static void BM_TableFrame(benchmark::State& state)
{
    const TableFigures& figures = Figures();
    Table* table = StartTable();
    if (table == nullptr || figures.drawCalls == 0 || figures.fish < kTableFish || figures.bullets < kTableBullets)
    {
        state.SkipWithError("the table did not load on the boot bundle, or it drew nothing, or its fish or bullets are missing");
        return;
    }
    for (auto _ : state)
    {
        Repaint(*table->controller);
        state.PauseTiming();
        TopUp(*table);
        state.ResumeTiming();
    }
    ReportFigures(state, figures);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

// The frame's render alone: the cameras rendered as the player renders them and a finish, without the updates and
// the present.
static void BM_TableRender(benchmark::State& state)
{
    const TableFigures& figures = Figures();
    Table* table = StartTable();
    if (table == nullptr || figures.drawCalls == 0 || !GetPlayerLoopSlots().renderCameras)
    {
        state.SkipWithError("the table did not load on the boot bundle, or it drew nothing");
        return;
    }
    for (auto _ : state)
    {
        GetPlayerLoopSlots().renderCameras();
        GetGfxDevice().WaitForGpuIdle();
    }
    ReportFigures(state, figures);
}
BENCHMARK(BM_TableRender)->Unit(benchmark::kMicrosecond);

static void BM_TableBareSpriteBatchFloor(benchmark::State& state)
{
    const TableFigures figures = Figures(); // the engine's frame first: its context is left behind after this
    if (figures.quads.empty())
    {
        state.SkipWithError("no figures of the table's frame");
        return;
    }
    std::vector<playerbench::QuadVertex> quads;
    AddPixelQuad(quads, 0.0f, 0.0f, kWidth, kHeight, 40); // the backdrop
    for (size_t i = 0; i + 3 < figures.quads.size(); i += 4)
        AddPixelQuad(quads, figures.quads[i], figures.quads[i + 1], figures.quads[i + 2], figures.quads[i + 3],
                     static_cast<uint8_t>(i * 37));
    playerbench::RunBareQuadBatch(state, kWidth, kHeight, quads, 1, static_cast<int>(quads.size() / 4));
    ReportFigures(state, figures);
}
BENCHMARK(BM_TableBareSpriteBatchFloor)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
