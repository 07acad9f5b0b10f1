// The render queues: entries built from visible renderers, the draw orders, the queue callbacks and the forward
// loop's pass keys.
#include <cmath>
#include <algorithm>
#include <functional>
#include <random>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Rendering/ForwardLoop.h"
#include "Runtime/Rendering/ForwardSortKeys.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/Renderable.h"
#include "Runtime/Rendering/VertexLitSortKeys.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace renderingtest;

namespace
{
const char kQueueShader[] = "Shader \"Test/Queued\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { } } }";

class RenderQueuesTest : public CullingTest
{
protected:
    // Shaders parse for a device that runs their passes.
    void SetUp() override
    {
        CullingTest::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        for (Orvel::Material* material : m_Materials)
        {
            Shader* shader = material->GetShader();
            DeleteObjectImmediately(material);
            DeleteObjectImmediately(shader);
        }
        CullingTest::TearDown();
        SetGfxDevice(nullptr);
    }
    Orvel::Material* Keep(Orvel::Material* material)
    {
        m_Materials.push_back(material);
        return material;
    }
    // A visible record of a renderer at the position with one material slot.
    VisibleRenderer Visible(TestRenderer* renderer, const Vector3f& center, Orvel::Material* material)
    {
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        VisibleRenderer visible{};
        visible.worldMatrix.SetIdentity();
        visible.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
        visible.invScale = 1.0f;
        visible.renderer = renderer;
        visible.lodFade = kNoLODFade;
        return visible;
    }

    RecordingGfxDevice m_Device;
    std::vector<Orvel::Material*> m_Materials;
};

QueueEntry Entry()
{
    QueueEntry e{};
    e.subShaderIndex = -1;
    e.renderQueue = 2000;
    return e;
}
} // namespace

TEST_F(RenderQueuesTest, EntriesSplitAtQueue2500AndSaturateTheirQueue)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    struct Case
    {
        int custom;
        bool opaque;
        int16_t stored;
    };
    const Case cases[] = {{2500, true, 2500}, {2501, false, 2501}, {40000, false, 32767}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.custom);
        Orvel::Material* material = Keep(MaterialWithShader(kQueueShader));
        material->SetCustomRenderQueue(c.custom);
        VisibleRenderer visible = Visible(NewRenderer(), Vector3f(0, 0, 5), material);
        queues.BeginFrame(false, false);
        AppendQueueEntries(queues, visible, nullptr, 0, false);
        DynamicArray<QueueEntry>& queue = c.opaque ? queues.GetOpaqueQueue() : queues.GetTransparentQueue();
        ASSERT_EQ(queue.Size(), 1u);
        EXPECT_EQ((c.opaque ? queues.GetTransparentQueue() : queues.GetOpaqueQueue()).Size(), 0u);
        EXPECT_EQ(queue[0].renderQueue, c.stored);
    }
    // Zero scale (infinite inverse scale) and NaN: not drawn.
    VisibleRenderer flat = Visible(NewRenderer(), Vector3f(0, 0, 5), Keep(MaterialWithShader(kQueueShader)));
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        flat.invScale = bad;
        queues.BeginFrame(false, false);
        AppendQueueEntries(queues, flat, nullptr, 0, false);
        EXPECT_EQ(queues.GetOpaqueQueue().Size() + queues.GetTransparentQueue().Size(), 0u);
    }
}

TEST_F(RenderQueuesTest, SortDistanceFollowsTheCamerasSortModeAndTheFudge)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    Orvel::Material* material = Keep(MaterialWithShader(kQueueShader));
    TestRenderer* renderer = NewRenderer();
    renderer->sortingFudge = 10.0f;
    VisibleRenderer visible = Visible(renderer, Vector3f(3, 0, 4), material);
    struct Case
    {
        bool orthographic;
        float expected;
    };
    // The camera looks along +z: view z of the centre is -4; squared distance 25.
    const Case cases[] = {{true, -4.0f - 10.0f}, {false, -25.0f - 10.0f}};
    for (const Case& c : cases)
    {
        camera->SetOrthographic(c.orthographic);
        queues.BeginFrame(false, false);
        AppendQueueEntries(queues, visible, nullptr, 0, false);
        ASSERT_EQ(queues.GetOpaqueQueue().Size(), 1u);
        EXPECT_FLOAT_EQ(queues.GetOpaqueQueue()[0].sortDistance, c.expected) << c.orthographic;
        EXPECT_FLOAT_EQ(queues.GetOpaqueQueue()[0].viewDepth, 4.0f);
    }
}

TEST_F(RenderQueuesTest, AReplacementTagTheShaderLacksDropsTheSlot)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    Orvel::Material* replacementMaterial = Keep(MaterialWithShader(
        "Shader \"Test/Replacement\" { SubShader { Tags { \"RenderType\"=\"Opaque\" \"Queue\"=\"Transparent\" } "
        "Pass { } } }"));
    Shader* replacement = replacementMaterial->GetShader();
    const int tag = Vitrail::GetShaderTagID("RenderType");
    VisibleRenderer tagged = Visible(NewRenderer(), Vector3f(0, 0, 5), Keep(MaterialWithShader(kQueueShader)));
    VisibleRenderer untagged = Visible(NewRenderer(), Vector3f(0, 0, 5),
                                       Keep(MaterialWithShader("Shader \"Test/NoTag\" { SubShader { Pass { } } }")));
    queues.BeginFrame(false, true);
    AppendQueueEntries(queues, tagged, replacement, tag, true);
    AppendQueueEntries(queues, untagged, replacement, tag, true);
    // Drawn with the replacement's subshader, at its queue.
    ASSERT_EQ(queues.GetTransparentQueue().Size(), 1u);
    EXPECT_EQ(queues.GetOpaqueQueue().Size(), 0u);
    EXPECT_EQ(queues.GetTransparentQueue()[0].shader, replacement);
    EXPECT_EQ(queues.GetTransparentQueue()[0].subShaderIndex, 0);
}

TEST_F(RenderQueuesTest, ASteadySceneKeepsTheQueueStorage)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    VisibleRenderer visible = Visible(NewRenderer(), Vector3f(0, 0, 5), Keep(MaterialWithShader(kQueueShader)));
    queues.BeginFrame(false, false);
    AppendQueueEntries(queues, visible, nullptr, 0, false);
    const QueueEntry* storage = queues.GetOpaqueQueue().Data();
    for (int frame = 0; frame < 3; ++frame)
    {
        queues.BeginFrame(false, false);
        AppendQueueEntries(queues, visible, nullptr, 0, false);
        EXPECT_EQ(queues.GetOpaqueQueue().Data(), storage);
    }
}

// For each order, one case per column: b differs from a in that column only, and the column decides.
TEST(RenderQueueSorts, EachColumnDecidesInItsOrder)
{
    typedef std::function<void(QueueEntry& a, QueueEntry& b, PassKey& ka, PassKey& kb)> Change;
    struct Column
    {
        const char* name;
        Change change; // afterwards a draws before b
    };
    const Column common[] = {
        {"sorting layer", [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.sortingLayer = -1, b.sortingLayer = 0; }},
        {"sorting order", [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.sortingOrder = 1, b.sortingOrder = 2; }},
        {"render queue", [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.renderQueue = 1999, b.renderQueue = 2000; }},
    };
    const Column firstPass{"first pass",
                           [](QueueEntry&, QueueEntry&, PassKey& ka, PassKey&) { ka.data |= PassKey::kFirstPass; }};
    const Column lightmap{"lightmap", [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.lightmapIndex = 1, b.lightmapIndex = 2; }};
    const Column batchDesc{"static batch desc",
                           [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.staticBatchKey = 9, b.staticBatchKey = 3; }};
    const Column batchAsc{"static batch asc",
                          [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.staticBatchKey = 3, b.staticBatchKey = 9; }};
    const Column materialIndex{"material index",
                               [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.materialIndex = 0, b.materialIndex = 1; }};
    const Column passIndex{"pass index", [](QueueEntry&, QueueEntry&, PassKey& ka, PassKey& kb) { ka.data |= 1, kb.data |= 2; }};
    const Column nearFirst{"sort distance desc",
                           [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.sortDistance = -1, b.sortDistance = -5; }};
    const Column farFirst{"sort distance asc",
                          [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.sortDistance = -5, b.sortDistance = -1; }};
    const Column orderDesc{"distance order desc",
                           [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.distanceSortOrder = 2, b.distanceSortOrder = 1; }};
    const Column orderAsc{"distance order asc",
                          [](QueueEntry& a, QueueEntry& b, PassKey&, PassKey&) { a.distanceSortOrder = 1, b.distanceSortOrder = 2; }};

    typedef bool (*KeyOrder)(const QueueEntry*, const PassKey&, const PassKey&);
    struct Order
    {
        const char* name;
        KeyOrder less;
        std::vector<Column> columns;
    };
    const std::vector<Order> orders = {
        {"forward opaque", &ForwardOpaqueLess,
         {firstPass, lightmap, batchDesc, materialIndex, passIndex, nearFirst, orderDesc}},
        {"forward transparent", &ForwardTransparentLess,
         {farFirst, orderAsc, firstPass, lightmap, batchDesc, materialIndex, passIndex}},
        {"vertex-lit opaque", &VertexLitOpaqueLess,
         {firstPass, lightmap, batchAsc, materialIndex, passIndex, nearFirst, orderDesc}},
        {"vertex-lit transparent", &VertexLitTransparentLess,
         {farFirst, orderAsc, firstPass, lightmap, batchAsc, materialIndex, passIndex}},
    };
    for (const Order& order : orders)
    {
        std::vector<Column> columns(std::begin(common), std::end(common));
        columns.insert(columns.end(), order.columns.begin(), order.columns.end());
        for (const Column& column : columns)
        {
            SCOPED_TRACE(std::string(order.name) + ": " + column.name);
            // a sits behind b in entry order, so only the column can put it first.
            QueueEntry table[2] = {Entry(), Entry()};
            PassKey a{1, 0}, b{0, 0};
            column.change(table[1], table[0], a, b);
            EXPECT_TRUE(order.less(table, a, b));
            EXPECT_FALSE(order.less(table, b, a));
        }
    }
    // The pre-pass order over entries.
    const Column prePass[] = {common[0], common[1], common[2], lightmap, batchDesc, nearFirst, orderDesc};
    for (const Column& column : prePass)
    {
        SCOPED_TRACE(std::string("pre-pass: ") + column.name);
        QueueEntry a = Entry(), b = Entry();
        PassKey ka{0, 0}, kb{0, 0};
        column.change(a, b, ka, kb);
        EXPECT_TRUE(PrePassBaseLess(a, b));
        EXPECT_FALSE(PrePassBaseLess(b, a));
    }
    // Equal in every key: entry order, and the pre-pass order calls them equal.
    QueueEntry same[2] = {Entry(), Entry()};
    EXPECT_TRUE(ForwardOpaqueLess(same, PassKey{0, 0}, PassKey{1, 0}));
    EXPECT_TRUE(ForwardTransparentLess(same, PassKey{0, 0}, PassKey{1, 0}));
    EXPECT_FALSE(PrePassBaseLess(same[0], same[1]));
    EXPECT_FALSE(PrePassBaseLess(same[1], same[0]));
}

TEST_F(RenderQueuesTest, MaterialAndShaderIDsOrderOpaqueKeys)
{
    Orvel::Material* first = Keep(MaterialWithShader(kQueueShader));
    Orvel::Material* second = Keep(MaterialWithShader(kQueueShader));
    QueueEntry table[2] = {Entry(), Entry()};
    table[0].material = table[1].material = first;
    table[0].shader = first->GetShader();
    table[1].shader = second->GetShader();
    const PassKey a{0, 0}, b{1, 0};
    const bool shaderFirst = first->GetShader()->GetInstanceID() < second->GetShader()->GetInstanceID();
    EXPECT_EQ(ForwardOpaqueLess(table, a, b), shaderFirst);
    // The vertex-lit orders do not compare shaders: entry order decides.
    EXPECT_TRUE(VertexLitOpaqueLess(table, a, b));
    table[1].shader = table[0].shader;
    table[1].material = second;
    EXPECT_EQ(ForwardOpaqueLess(table, a, b), first->GetInstanceID() < second->GetInstanceID());
}

namespace
{
struct RecordingRenderable : Renderable
{
    std::vector<std::string>* log;
    std::string name;
    void RenderRenderable() override { log->push_back(name); }
};
} // namespace

TEST_F(RenderQueuesTest, QueueCallbacksRunOnceBeforeTheFirstRecordAboveTheirKey)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    std::vector<std::string> log;
    RecordingRenderable geometry, transparent;
    geometry.log = transparent.log = &log;
    geometry.name = "2000";
    transparent.name = "2501";
    GetRenderManager().AddRenderable(&geometry, 2000);
    GetRenderManager().AddRenderable(&transparent, 2501);
    struct Case
    {
        int first, end;
        std::vector<int> records;
        bool skip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The opaque draw: key 2000 before the first record of queue 2000; 2501 is outside its range.
        {0, 2501, {1000, 2000, 2000}, false, {"r1000", "2000", "r2000", "r2000"}},
        // The transparent draw: key 2501 before the first record above it, once.
        {2501, 5000, {2501, 3000, 3000}, false, {"r2501", "2501", "r3000", "r3000"}},
        // No records: the range's callbacks still run at the end.
        {2501, 5000, {}, false, {"2501"}},
        {0, 5000, {1000, 3000}, true, {"r1000", "r3000"}},
    };
    for (const Case& c : cases)
    {
        log.clear();
        queues.BeginFrame(c.skip, false);
        queues.SetQueueRange(c.first, c.end);
        QueueCallbackWalker walker(queues);
        for (int record : c.records)
        {
            walker.Advance(record);
            log.push_back("r" + std::to_string(record));
        }
        walker.Finish();
        EXPECT_EQ(log, c.expected) << c.first;
    }
    GetRenderManager().RemoveRenderable(&geometry);
    GetRenderManager().RemoveRenderable(&transparent);
}

TEST_F(RenderQueuesTest, LODFadeSwitchesItsKeywordAndScaleVector)
{
    RecordingGfxDevice device;
    const ShaderKeywordMask bit = ShaderKeywordMask(1) << GetLODFadeKeywordIndex();
    SetObjectLODFade(device, 0.5f, 2.0f);
    EXPECT_NE(GetGlobalKeywordMask() & bit, 0u);
    EXPECT_FLOAT_EQ(device.GetBuiltinValues().objectScale[2], 0.5f);
    EXPECT_FLOAT_EQ(device.GetBuiltinValues().objectScale[3], 2.0f);
    SetObjectLODFade(device, kNoLODFade, 1.0f);
    EXPECT_EQ(GetGlobalKeywordMask() & bit, 0u);
}

TEST_F(RenderQueuesTest, PassKeysFollowTheSubShadersDrawablePasses)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    Orvel::Material* forward = Keep(MaterialWithShader(
        "Shader \"Test/BaseAdd\" { SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } } "
        "Pass { Tags { \"LightMode\"=\"ForwardAdd\" } } } }"));
    Orvel::Material* vertexLit = Keep(MaterialWithShader(
        "Shader \"Test/VertexLit\" { SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } } "
        "Pass { Tags { \"LightMode\"=\"VertexLM\" } } Pass { Tags { \"LightMode\"=\"VertexLMRGBM\" } } } }"));
    Orvel::Material* broken = Keep(MaterialWithShader(
        "Shader \"Test/PrePassOnly\" { SubShader { Pass { Tags { \"LightMode\"=\"PrePassBase\" } } } }"));
    TestRenderer* lightmapped = NewRenderer();
    lightmapped->SetLightmapIndex(3);
    VisibleRenderer visible[3] = {Visible(NewRenderer(), Vector3f(0, 0, 5), forward),
                                  Visible(lightmapped, Vector3f(0, 0, 6), vertexLit),
                                  Visible(NewRenderer(), Vector3f(0, 0, 7), broken)};
    queues.BeginFrame(false, false);
    for (VisibleRenderer& v : visible)
        AppendQueueEntries(queues, v, nullptr, 0, false);
    ASSERT_EQ(queues.GetOpaqueQueue().Size(), 3u);
    for (bool rgbm : {false, true})
    {
        SCOPED_TRACE(rgbm);
        ForwardContext context(queues, queues.GetOpaqueQueue());
        ForwardDrawer::BuildPassKeys(context, true, rgbm);
        ASSERT_EQ(context.passKeys.Size(), 2u);
        // Without pixel lights the additive pass does not qualify: one key, first pass, not several.
        const PassKey base = context.passKeys[0].entryIndex == 0 ? context.passKeys[0] : context.passKeys[1];
        const PassKey lit = context.passKeys[0].entryIndex == 1 ? context.passKeys[0] : context.passKeys[1];
        EXPECT_EQ(base.LightMode(), Vitrail::kLightModeForwardBase);
        EXPECT_NE(base.data & PassKey::kFirstPass, 0u);
        EXPECT_EQ(base.data & PassKey::kSeveralPasses, 0u);
        EXPECT_EQ(lit.LightMode(), rgbm ? Vitrail::kLightModeVertexLMRGBM : Vitrail::kLightModeVertexLM);
        EXPECT_TRUE(context.prepared[1].vertexLit);
        // No subshader for the forward or vertex-lit paths: not drawn.
        EXPECT_EQ(context.prepared[2].subShaderIndex, -1);
    }
}

TEST_F(RenderQueuesTest, CloseLODFadesReuseTheDrawStateAndFartherOnesSetItAgain)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    Orvel::Material* material = Keep(MaterialWithShader(kQueueShader));
    TestRenderer* first = NewRenderer();
    TestRenderer* second = NewRenderer();
    struct Case
    {
        float secondFade;
        int passesApplied;
    };
    for (const Case& c : {Case{0.55f, 1}, Case{0.6f, 2}})
    {
        SCOPED_TRACE(c.secondFade);
        VisibleRenderer visible[2] = {Visible(first, Vector3f(0, 0, 5), material),
                                      Visible(second, Vector3f(0, 0, 6), material)};
        visible[0].lodFade = 0.5f;
        visible[1].lodFade = c.secondFade;
        queues.BeginFrame(true, false);
        for (VisibleRenderer& v : visible)
            AppendQueueEntries(queues, v, nullptr, 0, false);
        first->draws = second->draws = 0;
        m_Device.calls.clear();
        ForwardContext context(queues, queues.GetOpaqueQueue());
        ForwardDrawer::BuildPassKeys(context, true, false);
        ForwardDrawer::Draw(context, nullptr, false, false, false);
        EXPECT_EQ(m_Device.CountOf("SetBlendState"), c.passesApplied);
        EXPECT_EQ(first->draws, 1);
        EXPECT_EQ(second->draws, 1);
    }
}

namespace
{
// A render-queue callback that runs an action.
struct ActionRenderable : Renderable
{
    std::function<void()> action;
    void RenderRenderable() override { action(); }
};

// A device that keeps the wireframe flag it is given.
class WireframeRecordingDevice : public RecordingGfxDevice
{
public:
    void SetWireframeMode(bool on) override { wireframe = on; }
    bool IsWireframeMode() override { return wireframe; }
    bool wireframe = false;
};
} // namespace

TEST_F(RenderQueuesTest, QueueCallbacksRunBetweenTheDrawsOfTheQueues)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    Orvel::Material* transparent = Keep(MaterialWithShader(kQueueShader));
    transparent->SetCustomRenderQueue(3000);
    TestRenderer* opaqueRenderer = NewRenderer();
    TestRenderer* transparentRenderer = NewRenderer();
    CullingOutput output;
    output.cullingDone = true;
    output.visibleRenderers.PushBack(Visible(opaqueRenderer, Vector3f(0, 0, 5), Keep(MaterialWithShader(kQueueShader))));
    output.visibleRenderers.PushBack(Visible(transparentRenderer, Vector3f(0, 0, 6), transparent));
    // Each callback notes what was drawn when it ran.
    std::vector<std::string> log;
    ActionRenderable geometry, overlay;
    auto note = [&](const char* key) {
        log.push_back(std::string(key) + " after " + std::to_string(opaqueRenderer->draws) + "," +
                      std::to_string(transparentRenderer->draws));
    };
    geometry.action = [&] { note("2000"); };
    overlay.action = [&] { note("2501"); };
    GetRenderManager().AddRenderable(&geometry, 2000);
    GetRenderManager().AddRenderable(&overlay, 2501);
    struct Case
    {
        bool skip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{false, {"2000 after 0,0", "2501 after 1,0"}}, {true, {}}};
    for (const Case& c : cases)
    {
        log.clear();
        opaqueRenderer->draws = transparentRenderer->draws = 0;
        DrawCameraQueues(queues, kRenderPathForward, output, c.skip);
        EXPECT_EQ(log, c.expected) << c.skip;
        EXPECT_EQ(opaqueRenderer->draws, 1);
        EXPECT_EQ(transparentRenderer->draws, 1);
    }
    GetRenderManager().RemoveRenderable(&geometry);
    GetRenderManager().RemoveRenderable(&overlay);
}

TEST_F(RenderQueuesTest, TheWireframeFlagIsWrittenBackOnEveryWayOut)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    WireframeRecordingDevice device;
    SetGfxDevice(&device);
    ActionRenderable callback;
    bool throws = false;
    // A callback that turns wireframe drawing over, and may leave by an exception.
    callback.action = [&] {
        device.wireframe = !device.wireframe;
        if (throws)
            throw std::runtime_error("callback failed");
    };
    GetRenderManager().AddRenderable(&callback, 2000);
    for (bool initial : {false, true})
        for (bool fails : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "wireframe " << initial << " throws " << fails);
            device.wireframe = initial;
            throws = fails;
            CullingOutput output;
            output.cullingDone = true;
            if (fails)
                EXPECT_THROW(DrawCameraQueues(queues, kRenderPathForward, output, false), std::runtime_error);
            else
                DrawCameraQueues(queues, kRenderPathForward, output, false);
            EXPECT_EQ(device.wireframe, initial);
            EXPECT_EQ(queues.GetCullingOutput(), nullptr);
        }
    GetRenderManager().RemoveRenderable(&callback);
    SetGfxDevice(&m_Device);
}

// The packed sort keys give exactly the comparators' order, forward and vertex-lit: over entries that differ in
// few fields (the compact one-word sort) and in every field (the full keys), with two materials and shaders,
// ties, both zeros and batched entries among them.
TEST_F(RenderQueuesTest, PackedSortKeysKeepTheComparatorOrders)
{
    Orvel::Material* materials[2] = {Keep(MaterialWithShader(kQueueShader)), Keep(MaterialWithShader(kQueueShader))};
    struct Case
    {
        const char* name;
        bool everyField;
    };
    struct Order
    {
        const char* name;
        bool (*less)(const QueueEntry*, const PassKey&, const PassKey&);
        void (*make)(const QueueEntry&, PassKey, PassSortKey&);
        unsigned seed;
    };
    const Order orders[] = {
        {"forward opaque", &ForwardOpaqueLess, &MakeForwardOpaqueSortKey, 3},
        {"forward transparent", &ForwardTransparentLess, &MakeForwardTransparentSortKey, 4},
        {"vertex-lit opaque", &VertexLitOpaqueLess, &MakeVertexLitOpaqueSortKey, 5},
        {"vertex-lit transparent", &VertexLitTransparentLess, &MakeVertexLitTransparentSortKey, 6},
    };
    for (const Case& c : {Case{"few fields differ", false}, Case{"every field differs", true}})
        for (const Order& order : orders)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + order.name);
            std::mt19937 random(order.seed);
            auto pick = [&](int n) { return int(random() % unsigned(n)); };
            std::vector<QueueEntry> entries(400);
            std::vector<PassKey> keys;
            for (size_t i = 0; i < entries.size(); ++i)
            {
                QueueEntry& e = entries[i];
                e = Entry();
                e.material = pick(3) == 0 ? nullptr : materials[pick(2)];
                e.shader = e.material != nullptr ? e.material->GetShader() : nullptr;
                const float distances[] = {0.0f, -0.0f, 1.5f, -2.0f, 1e30f, -1e-30f};
                e.sortDistance = pick(2) == 0 ? distances[pick(c.everyField ? 6 : 2)] : float(pick(2000) - 1000) * 0.25f;
                if (c.everyField)
                {
                    e.sortingLayer = int16_t(pick(3) - 1);
                    e.sortingOrder = int16_t(pick(5) * 9000 - 18000);
                    e.renderQueue = int16_t(2000 + pick(3) * 500);
                    e.lightmapIndex = uint16_t(pick(2) == 0 ? 255 : pick(300));
                    e.staticBatchKey = pick(2) == 0 ? 0 : int32_t(int64_t(pick(7)) * 700000000 - 2100000000);
                    e.materialIndex = int16_t(pick(4) - 1);
                    e.distanceSortOrder = uint16_t(pick(3) * 30000);
                }
                const int passes = 1 + pick(3);
                for (int p = 0; p < passes; ++p)
                    keys.push_back(PassKey{uint32_t(i), uint32_t(pick(4)) | (p == 0 ? uint32_t(PassKey::kFirstPass) : 0)});
            }
            std::vector<PassKey> expected = keys;
            std::sort(expected.begin(), expected.end(),
                      [&](const PassKey& a, const PassKey& b) { return order.less(entries.data(), a, b); });
            std::vector<PassSortKey> packed(keys.size());
            for (size_t k = 0; k < keys.size(); ++k)
                order.make(entries[keys[k].entryIndex], keys[k], packed[k]);
            std::vector<PassKey> sorted(keys.size());
            DynamicArray<uint64_t> scratch(kMemTempAlloc);
            SortPassKeys(packed.data(), packed.size(), sorted.data(), scratch);
            ASSERT_EQ(sorted.size(), expected.size());
            for (size_t k = 0; k < sorted.size(); ++k)
            {
                EXPECT_EQ(sorted[k].entryIndex, expected[k].entryIndex) << "at " << k;
                EXPECT_EQ(sorted[k].data, expected[k].data) << "at " << k;
            }
        }
}

// A queue's sort memo gives the order a fresh sort gives, frame after frame: the same keys again (taken from the
// memo), one entry moved nearer, a key dropped and added again, a queue and a lightmap changed, and the
// transparent order over the same entries.
TEST_F(RenderQueuesTest, ASortMemoGivesTheFreshOrderWhateverChanged)
{
    Orvel::Material* materials[2] = {Keep(MaterialWithShader(kQueueShader)), Keep(MaterialWithShader(kQueueShader))};
    std::mt19937 random(11);
    std::vector<QueueEntry> entries(300);
    for (QueueEntry& e : entries)
    {
        e = Entry();
        e.material = materials[random() % 2];
        e.shader = e.material->GetShader();
        e.sortDistance = float(int(random() % 4000) - 2000) * 0.5f;
    }
    auto sort = [&](bool opaque, size_t count, PassSortMemo* memo) {
        std::vector<PassSortKey> packed(count);
        for (size_t i = 0; i < count; ++i)
            (opaque ? MakeForwardOpaqueSortKey : MakeForwardTransparentSortKey)(
                entries[i], PassKey{uint32_t(i), PassKey::kFirstPass}, packed[i]);
        std::vector<PassKey> sorted(count);
        DynamicArray<uint64_t> scratch(kMemTempAlloc);
        SortPassKeys(packed.data(), count, sorted.data(), scratch, memo);
        std::vector<uint32_t> order;
        for (const PassKey& key : sorted)
            order.push_back(key.entryIndex);
        return order;
    };
    PassSortMemo memo;
    struct Step
    {
        const char* name;
        bool opaque;
        size_t count;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first frame", true, entries.size(), [] {}},
        {"the same keys", true, entries.size(), [] {}},
        {"an entry moved nearest", true, entries.size(), [&] { entries[7].sortDistance = 5000; }},
        {"the same keys after the move", true, entries.size(), [] {}},
        {"a key fewer", true, entries.size() - 1, [] {}},
        {"a key more again", true, entries.size(), [] {}},
        {"a queue raised", true, entries.size(), [&] { entries[5].renderQueue += 1; }},
        {"a lightmap given", true, entries.size(), [&] { entries[11].lightmapIndex = 3; }},
        {"transparent order", false, entries.size() - 1, [] {}},
        {"a material swapped", false, entries.size() - 1, [&] { entries[3].material = materials[entries[3].material == materials[0] ? 1 : 0]; }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        const std::vector<uint32_t> fresh = sort(step.opaque, step.count, nullptr);
        EXPECT_EQ(sort(step.opaque, step.count, &memo), fresh);
        EXPECT_EQ(memo.words.Size(), step.count);
    }
}

// Entries of one shader take the subshader of their own lightmapping, in whatever order they come.
TEST_F(RenderQueuesTest, EntriesOfOneShaderChooseTheSubShaderOfTheirLightmapping)
{
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    Orvel::Material* material = Keep(MaterialWithShader(
        "Shader \"Test/VertexThenLightmapped\" { SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } } } "
        "SubShader { Pass { Tags { \"LightMode\"=\"VertexLM\" } } } }"));
    const bool lightmapping[] = {false, true, false, true};
    std::vector<VisibleRenderer> visible;
    for (size_t i = 0; i < 4; ++i)
    {
        TestRenderer* renderer = NewRenderer();
        if (lightmapping[i])
            renderer->SetLightmapIndex(2);
        visible.push_back(Visible(renderer, Vector3f(0, 0, 5 + float(i)), material));
    }
    queues.BeginFrame(false, false);
    for (VisibleRenderer& v : visible)
        AppendQueueEntries(queues, v, nullptr, 0, false);
    ASSERT_EQ(queues.GetOpaqueQueue().Size(), 4u);
    ForwardContext context(queues, queues.GetOpaqueQueue());
    ForwardDrawer::BuildPassKeys(context, true, false);
    ASSERT_EQ(context.passKeys.Size(), 4u);
    for (const PassKey& key : context.passKeys)
    {
        const bool lit = lightmapping[key.entryIndex];
        SCOPED_TRACE(key.entryIndex);
        EXPECT_TRUE(context.prepared[key.entryIndex].vertexLit);
        EXPECT_EQ(context.prepared[key.entryIndex].subShaderIndex, lit ? 1 : 0);
        EXPECT_EQ(key.LightMode(), lit ? Vitrail::kLightModeVertexLM : Vitrail::kLightModeVertex);
    }
}

TEST_F(RenderQueuesTest, ManyShadersInOneQueueKeepTheirOwnPasses)
{
    // More shaders than a frame gives ordinals to, and of the rest more than the key build remembers at once,
    // met twice each, so remembered ones are evicted and found again: every entry must still get its own
    // shader's passes, also when its ordinal names another shader.
    Camera* camera = NewCamera(0);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    constexpr int kShaders = FrameShaders::kMaxShaders + 40;
    std::vector<Orvel::Material*> materials;
    for (int s = 0; s < kShaders; ++s)
    {
        const bool vertexLit = s % 4 == 3;
        std::string text = "Shader \"Test/Many" + std::to_string(s) + "\" { SubShader { ";
        for (int p = 0; p <= s % 3; ++p)
            text += vertexLit ? "Pass { Tags { \"LightMode\"=\"Vertex\" } } " : "Pass { } ";
        materials.push_back(Keep(MaterialWithShader((text + "} }").c_str())));
    }
    std::vector<VisibleRenderer> visible;
    for (int round = 0; round < 2; ++round)
        for (int s = 0; s < kShaders; ++s)
            visible.push_back(Visible(NewRenderer(), Vector3f(0, 0, 5 + float(visible.size())), materials[size_t(s)]));
    queues.BeginFrame(false, false);
    for (VisibleRenderer& v : visible)
        AppendQueueEntries(queues, v, nullptr, 0, false);
    ASSERT_EQ(queues.GetOpaqueQueue().Size(), visible.size());
    DynamicArray<QueueEntry>& entries = queues.GetOpaqueQueue();
    EXPECT_EQ(entries[0].shaderOrdinal, 0);
    EXPECT_EQ(entries[FrameShaders::kMaxShaders].shaderOrdinal, FrameShaders::kNoOrdinal);
    for (int shifted = 0; shifted < 2; ++shifted)
    {
        SCOPED_TRACE(shifted);
        if (shifted == 1)
            for (size_t e = 0; e < entries.Size(); ++e)
                entries[e].shaderOrdinal = uint16_t((e + 1) % FrameShaders::kMaxShaders);
        ForwardContext context(queues, entries);
        ForwardDrawer::BuildPassKeys(context, true, false);
        std::vector<int> keysOf(visible.size(), 0);
        for (const PassKey& key : context.passKeys)
            ++keysOf[key.entryIndex];
        for (size_t e = 0; e < visible.size(); ++e)
        {
            SCOPED_TRACE(e);
            const int s = int(e) % kShaders;
            EXPECT_EQ(context.prepared[e].vertexLit, s % 4 == 3);
            EXPECT_EQ(keysOf[e], s % 3 + 1);
        }
    }
    // An entry left without a shader (its material's failed to load) has no ordinal, and no facts at one.
    entries[0].shader = nullptr;
    entries[0].shaderOrdinal = FrameShaders::kNoOrdinal;
    ForwardContext context(queues, entries);
    ForwardDrawer::BuildPassKeys(context, true, false);
    for (const PassKey& key : context.passKeys)
        EXPECT_NE(key.entryIndex, 0);
}
