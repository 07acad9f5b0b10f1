// Panels on the real scene and frame: render queues by queue mode, batching of widget runs into draw calls
// and their incremental refills, the panel's life cycle, clipping and culling, and the UI root's scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Managed/Collector.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Time.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexapaneltest
{
// A widget drawing one quad with a chosen texture; any live object stands for the texture and the shader,
// since nothing here is rendered. Without a key it has no material, texture or shader.
class KeyedQuad : public PexaWidget
{
    ORVEL_CLASS(KeyedQuad)
public:
    ORVEL_DECLARE_FIELD(key, managed::Ref<OrvelEngine::GameObject>);
    void Ctor() { PexaWidget::Ctor(); }
    ORVEL_OVERRIDE(get_mainTexture, managed::Ref<OrvelEngine::Texture>());
    ORVEL_OVERRIDE(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                      PexaList<OrvelEngine::Color32>* cols));
};
ORVEL_DEFINE_CLASS(KeyedQuad, PexaWidget, "Assembly-CSharp.dll", "", "KeyedQuad") {}

managed::Ref<OrvelEngine::Texture> KeyedQuad::get_mainTexture_Impl()
{
    return managed::Ref<OrvelEngine::Texture>(reinterpret_cast<OrvelEngine::Texture*>(key.Get()));
}

// Always a shader, so the widget fills its geometry; the key alone decides whether it can be drawn.
managed::Ref<OrvelEngine::Shader> KeyedQuad::get_shader_Impl()
{
    return managed::Ref<OrvelEngine::Shader>(reinterpret_cast<OrvelEngine::Shader*>(key.Get()));
}

void KeyedQuad::FillGeometry_Impl(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                  PexaList<OrvelEngine::Color32>* cols)
{
    const OrvelEngine::Vector4 r = get_drawBox();
    const float corners[4][2] = {{r.x, r.y}, {r.x, r.w}, {r.z, r.w}, {r.z, r.y}};
    for (const auto& corner : corners)
    {
        verts->Add(OrvelEngine::Vector3(corner[0], corner[1], 0.0f));
        uvs->Add(OrvelEngine::Vector2(0.0f, 0.0f));
        cols->Add(OrvelEngine::Color32(color));
    }
}
} // namespace pexapaneltest

namespace pexapanelcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using pexapaneltest::KeyedQuad;
using ClipKind = UIDrawCall::ClipKind;

class PexaPanelTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        // Frame numbers start again in every test, and the last test's scene went without disabling its panels.
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        PexaRoot::get_allRoots()->Clear();
        keyA = managed::New<GameObject>(System::String::New("A"));
        keyB = managed::New<GameObject>(System::String::New("B"));
    }
    void TearDown() override
    {
        UIDrawCall::DestroyAll();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }

    Ref<PexaPanel> Panel(const char* name, int32_t depth)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        Ref<PexaPanel> panel = go->AddComponent<PexaPanel>();
        panel->set_depth(depth);
        return panel;
    }
    Ref<KeyedQuad> Quad(PexaPanel* panel, int32_t depth, GameObject* key)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Quad"));
        Ref<Transform> t = go->get_transform();
        Ref<Transform> parent = panel->get_transform();
        t->set_parent(parent.Get());
        Ref<KeyedQuad> quad = go->AddComponent<KeyedQuad>();
        quad->key = key;
        quad->depth = depth;
        quad->SetDimensions(10, 10);
        return quad;
    }
    // One draw call each: alternating keys at rising depths.
    void Calls(PexaPanel* panel, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Quad(panel, i, i % 2 == 0 ? keyA.Get() : keyB.Get());
    }
    static std::vector<int32_t> Queues(PexaPanel* panel)
    {
        std::vector<int32_t> queues;
        for (int32_t i = 0; i < panel->batchList->size; ++i)
            queues.push_back(panel->batchList->get_Item(i)->get_renderQueue());
        return queues;
    }
    static std::vector<int32_t> Ranges(PexaPanel* panel)
    {
        std::vector<int32_t> ranges;
        for (int32_t i = 0; i < panel->batchList->size; ++i)
        {
            ranges.push_back(panel->batchList->get_Item(i)->firstDepth);
            ranges.push_back(panel->batchList->get_Item(i)->lastDepth);
        }
        return ranges;
    }

    std::unique_ptr<pexatest::PexaScreenScope> screen;
    Ref<GameObject> keyA;
    Ref<GameObject> keyB;
};

TEST_F(PexaPanelTest, DrawCallsArePlacedWhereThePanelShowsThemAndStillOnesAreLeftAlone)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Quad(panel.Get(), 0, keyA.Get());
    Ref<Transform> panelTransform = panel->get_transform();
    panelTransform->set_position(Vector3(3.0f, 4.0f, 5.0f));
    panelTransform->set_rotation(OrvelEngine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    RunFrame();
    ASSERT_EQ(panel->batchList->size, 1);
    Ref<Transform> dt = panel->batchList->get_Item(0)->get_transform();
    const Vector3 placed = dt->get_position();
    const OrvelEngine::Quaternion turned = dt->get_rotation();
    EXPECT_EQ(placed, Vector3(3.0f, 4.0f, 5.0f));
    // Where it already is, the draw call is not set again (no change notified).
    dt->set_hasChanged(false);
    RunFrame();
    EXPECT_FALSE(dt->get_hasChanged());
    // Moved, turned or scaled from outside, it is put back on the next frame.
    dt->set_position(Vector3(0.0f, 0.0f, 0.0f));
    dt->set_rotation(OrvelEngine::Quaternion::get_identity());
    dt->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    RunFrame();
    EXPECT_EQ(dt->get_position(), placed);
    EXPECT_TRUE(dt->get_rotation() == turned);
    EXPECT_EQ(dt->get_localScale(), panelTransform->get_lossyScale());
    // The panel turned, its draw call follows.
    panelTransform->set_rotation(OrvelEngine::Quaternion::Euler(0.0f, 0.0f, 60.0f));
    RunFrame();
    EXPECT_TRUE(dt->get_rotation() == panelTransform->get_rotation());
}

TEST_F(PexaPanelTest, RenderQueuesStackByQueueMode)
{
    struct Case
    {
        const char* name;
        PexaQueueMode middleMode;
        int32_t middleBase;
        int32_t middleCalls;
        std::vector<int32_t> middleQueues;
        int32_t lastBase;
    };
    const Case cases[] = {
        {"automatic", PexaQueueMode::Auto, 0, 3, {3002, 3003, 3004}, 3005},
        {"from a base", PexaQueueMode::FromBase, 4000, 2, {4000, 4001}, 4002},
        {"from a base, no calls", PexaQueueMode::FromBase, 4000, 0, {}, 3002},
        {"fixed", PexaQueueMode::Fixed, 3500, 2, {3500, 3500}, 3501},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<PexaPanel> first = Panel("First", 0);
        Ref<PexaPanel> middle = Panel("Middle", 1);
        Ref<PexaPanel> last = Panel("Last", 2);
        middle->queueMode = c.middleMode;
        if (c.middleBase != 0)
            middle->queueBase = c.middleBase;
        Calls(first.Get(), 2);
        Calls(middle.Get(), c.middleCalls);
        RunFrame();
        RunFrame();
        EXPECT_EQ(Queues(first.Get()), (std::vector<int32_t>{3000, 3001}));
        EXPECT_EQ(Queues(middle.Get()), c.middleQueues);
        EXPECT_EQ(last->batchList->size, 0);
        EXPECT_EQ(last->queueBase, c.lastBase);
        for (PexaPanel* p : {first.Get(), middle.Get(), last.Get()})
        {
            Ref<GameObject> go = p->get_gameObject();
            OrvelEngine::Object::DestroyImmediate(go.Get());
        }
    }
}

TEST_F(PexaPanelTest, RunsOfSharedTexturesBatchAndChangesRefillOnlyTheirCall)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Quad(panel.Get(), 0, keyA.Get());
    Ref<KeyedQuad> middle = Quad(panel.Get(), 1, keyA.Get());
    Quad(panel.Get(), 2, keyB.Get());
    RunFrame();
    RunFrame();
    ASSERT_EQ(UIDrawCall::Count(panel.Get()), 2);
    EXPECT_EQ(Ranges(panel.Get()), (std::vector<int32_t>{0, 1, 2, 2}));
    EXPECT_EQ(panel->batchList->get_Item(0)->get_triangleCount(), 4);

    // An A widget inside the first call's range joins it: only that call is refilled.
    Ref<KeyedQuad> joined = Quad(panel.Get(), 1, keyA.Get());
    RunFrame();
    EXPECT_FALSE(panel->rebuildAll);
    EXPECT_EQ(joined->drawCall.Get(), panel->batchList->get_Item(0));
    EXPECT_EQ(panel->batchList->get_Item(0)->get_triangleCount(), 6);
    EXPECT_EQ(Ranges(panel.Get()), (std::vector<int32_t>{0, 1, 2, 2}));

    // A B widget where the range holds A cannot join: the next frame regroups.
    Quad(panel.Get(), 1, keyB.Get());
    RunFrame();
    EXPECT_EQ(Ranges(panel.Get()), (std::vector<int32_t>{0, 1, 1, 2}));
}

TEST_F(PexaPanelTest, RemovalAtARangeEdgeRegroupsAndInsideOnlyRefills)
{
    for (int32_t removed : {0, 1, 2})
    {
        SCOPED_TRACE(removed);
        Ref<PexaPanel> panel = Panel("Panel", 0);
        std::vector<Ref<KeyedQuad>> quads;
        for (int32_t depth = 0; depth < 3; ++depth)
            quads.push_back(Quad(panel.Get(), depth, keyA.Get()));
        RunFrame();
        RunFrame();
        ASSERT_EQ(panel->batchList->size, 1);
        quads[removed]->set_enabled(false);
        EXPECT_EQ(panel->rebuildAll, removed != 1);
        EXPECT_TRUE(panel->batchList->get_Item(0)->isDirty);
        RunFrame();
        EXPECT_EQ(panel->batchList->get_Item(0)->get_triangleCount(), 4);
        Ref<GameObject> go = panel->get_gameObject();
        OrvelEngine::Object::DestroyImmediate(go.Get());
    }
}

// The widget pass steps only widgets something happened to; what it draws is what stepping all would draw.
TEST_F(PexaPanelTest, TheWidgetPassStepsOnlyChangedWidgetsWithTheSameResults)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Ref<KeyedQuad> still = Quad(panel.Get(), 0, keyA.Get());
    Ref<KeyedQuad> parent = Quad(panel.Get(), 1, keyA.Get());
    Ref<KeyedQuad> child = Quad(panel.Get(), 2, keyA.Get());
    Ref<Transform> childTransform = child->get_transform();
    Ref<Transform> parentTransform = parent->get_transform();
    childTransform->set_parent(parentTransform.Get());
    child->RefreshParent();
    RunFrame();
    RunFrame();
    ASSERT_EQ(panel->batchList->size, 1);
    ASSERT_EQ(child->get_parentRect(), parent.Get());
    const int32_t settled = still->alphaFrame;

    // A quiet frame steps nobody.
    RunFrame();
    EXPECT_EQ(still->alphaFrame, settled);
    EXPECT_EQ(child->alphaFrame, settled);
    EXPECT_FALSE(panel->batchList->get_Item(0)->isDirty);

    // A moved transform is seen by the pass: only that widget's corners move.
    Ref<Transform> stillTransform = still->get_transform();
    stillTransform->set_localPosition(Vector3(30.0f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_FLOAT_EQ(still->geometry->panelVerts->get_Item(0).x, 25.0f);
    EXPECT_NE(still->alphaFrame, settled);
    EXPECT_EQ(child->alphaFrame, settled);

    // The parent hidden by alpha takes its child's alpha with it, though the child itself was not changed.
    parent->SetVisibility(false, true);
    RunFrame();
    EXPECT_EQ(child->effectiveAlpha, 0.0f);
    EXPECT_FALSE(child->get_hasGeometry());
    EXPECT_EQ(panel->batchList->get_Item(0)->get_triangleCount(), 2);  // the still quad alone

    // And gives it back.
    parent->SetVisibility(true, true);
    RunFrame();
    RunFrame();
    EXPECT_EQ(child->effectiveAlpha, 1.0f);
    EXPECT_EQ(panel->batchList->get_Item(0)->get_triangleCount(), 6);
}

TEST_F(PexaPanelTest, AWidgetWithNothingToDrawEndsTheRun)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Quad(panel.Get(), 0, keyA.Get());
    Ref<KeyedQuad> blank = Quad(panel.Get(), 1, keyA.Get());
    Quad(panel.Get(), 2, keyA.Get());
    RunFrame();
    RunFrame();
    ASSERT_EQ(panel->batchList->size, 1);
    // It keeps the quad it filled but loses its texture and shader.
    blank->key = nullptr;
    panel->RequestFullRebuild();
    RunFrame();
    EXPECT_EQ(Ranges(panel.Get()), (std::vector<int32_t>{0, 0, 2, 2}));
    EXPECT_EQ(blank->drawCall.Get(), nullptr);
}

TEST_F(PexaPanelTest, TheLastPanelClearsThePoolsAndRefreshWaitsForTheNextPass)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Quad(panel.Get(), 0, keyA.Get());
    RunFrame();
    RunFrame();
    ASSERT_EQ(panel->batchList->size, 1);

    // Refresh after this frame's pass regroups only in the next one.
    panel->Refresh();
    EXPECT_TRUE(panel->rebuildAll);
    RunFrame();
    EXPECT_FALSE(panel->rebuildAll);

    // An unchanged frame's pass allocates nothing.
    const uint64_t before = managed::AllocationCount();
    panel->UpdateSelf();
    panel->UpdateBatches();
    EXPECT_EQ(managed::AllocationCount(), before);

    panel->set_enabled(false);
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 0);
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0);
    panel->set_enabled(true);
    panel->LateUpdate();  // the same frame: the pass runs again
    EXPECT_EQ(panel->batchList->size, 1);
    Ref<GameObject> go = panel->get_gameObject();
    EXPECT_NE(go->GetComponent<OrvelEngine::Rigidbody>(), nullptr);
}

TEST_F(PexaPanelTest, ClipChangesCullingAndAlpha)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Ref<KeyedQuad> quad = Quad(panel.Get(), 0, keyA.Get());
    RunFrame();
    RunFrame();

    // Shifts of 0.001 or less are ignored; the first real one closes no window, the second opens 0.15 s.
    panel->dirtyBounds = false;
    panel->set_ClipShift(Vector2(0.0005f, 0.0005f));
    EXPECT_FALSE(panel->dirtyBounds);
    EXPECT_EQ(panel->get_ClipShift().x, 0.0f);
    panel->set_ClipShift(Vector2(5.0f, 0.0f));
    EXPECT_TRUE(panel->dirtyBounds);
    EXPECT_EQ(panel->cullUntil, 0.001f);
    panel->set_ClipShift(Vector2(10.0f, 0.0f));
    EXPECT_FLOAT_EQ(panel->cullUntil, PexaClock::get_time() + 0.15f);
    RunFrame(0.02);
    EXPECT_TRUE(panel->forcedVisible);
    RunFrame(0.2);
    RunFrame(0.02);
    EXPECT_FALSE(panel->forcedVisible);
    panel->set_ClipShift(Vector2(0.0f, 0.0f));
    panel->set_baseClipRegion(Vector4(0.4f, 0.0f, 300.4f, 200.0f));
    EXPECT_EQ(panel->get_baseClipRegion().z, 300.0f) << "0.49 or less is ignored";

    // Corners touching the bounds are visible; 0.01 outside is culled.
    panel->set_clipMode(ClipKind::FeatheredClip);
    panel->set_baseClipRegion(Vector4(0.0f, 0.0f, 100.0f, 100.0f));
    struct Box
    {
        float x0, x1;
        bool visible;
    };
    for (const Box& b : {Box{50.0f, 60.0f, true}, Box{50.01f, 60.0f, false}, Box{-60.0f, -50.0f, true},
                         Box{-60.0f, -50.01f, false}})
    {
        EXPECT_EQ(panel->IsVisible(Vector3(b.x0, 0, 0), Vector3(b.x0, 10, 0), Vector3(b.x1, 10, 0), Vector3(b.x1, 0, 0)),
                  b.visible)
            << b.x0 << ".." << b.x1;
    }

    // Alpha clamps; the same value again refills nothing.
    panel->set_alpha(1.7f);
    EXPECT_EQ(panel->get_alpha(), 1.0f);
    panel->set_alpha(0.5f);
    RunFrame();
    ASSERT_GT(panel->batchList->size, 0);
    panel->set_alpha(0.5f);
    EXPECT_FALSE(panel->batchList->get_Item(0)->isDirty);

    // Bounds already inside need no correction; a panel without one above finds none unless asked.
    Ref<Transform> quadTransform = quad->get_transform();
    EXPECT_FALSE(panel->KeepInside(quadTransform.Get(), OrvelEngine::Bounds(Vector3(0, 0, 0), Vector3(10, 10, 0)), true));
    EXPECT_TRUE(panel->KeepInside(quadTransform.Get(), OrvelEngine::Bounds(Vector3(48, 0, 0), Vector3(10, 10, 0)), true));
    EXPECT_FLOAT_EQ(quadTransform->get_localPosition().x, -7.0f);  // 53 back to 50 - 4 of soft edge
    Ref<GameObject> loose = managed::New<GameObject>(System::String::New("Loose"));
    Ref<Transform> looseTransform = loose->get_transform();
    EXPECT_EQ(PexaPanel::FindPanel(looseTransform.Get()), nullptr);
}

TEST_F(PexaPanelTest, AnAnchoredClipRegionKeepsAMinimumSize)
{
    Ref<GameObject> target = managed::New<GameObject>(System::String::New("Target"));
    for (float softness : {4.0f, 30.0f})
    {
        Ref<PexaPanel> panel = Panel("Panel", 0);
        panel->set_clipMode(ClipKind::FeatheredClip);
        panel->set_edgeSoftness(Vector2(softness, softness));
        panel->AnchorTo(target.Get());
        EXPECT_EQ(panel->get_baseClipRegion().z, std::max(20.0f, softness));
        EXPECT_EQ(panel->get_baseClipRegion().w, std::max(20.0f, softness));
    }
}

TEST_F(PexaPanelTest, TheRootScalesToItsEffectiveHeight)
{
    struct Case
    {
        int32_t screenHeight;
        PexaRootScaling style;
        int32_t effective;
        float adjustment;
    };
    const Case cases[] = {
        {1, PexaRootScaling::ScreenClamped, 320, 160.0f},
        {1136, PexaRootScaling::ScreenClamped, 1136, 1.0f},
        {2048, PexaRootScaling::ScreenClamped, 1536, 0.75f},
        {640, PexaRootScaling::FixedHeight, 720, 1.125f},
    };
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Root"));
    Ref<PexaRoot> root = go->AddComponent<PexaRoot>();
    Ref<Transform> t = go->get_transform();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.screenHeight);
        pexatest::PexaScreenScope::Resize(640, c.screenHeight);
        root->style = c.style;
        EXPECT_EQ(root->get_effectiveHeight(), c.effective);
        EXPECT_EQ(root->GetPixelSizeAdjustment(c.screenHeight), c.adjustment);
        EXPECT_EQ(PexaRoot::GetPixelSizeAdjustment(go.Get()), c.adjustment);
        RunFrame();
        EXPECT_EQ(t->get_localScale().y, 2.0f / static_cast<float>(c.effective));
    }
    EXPECT_EQ(PexaRoot::get_allRoots()->get_Count(), 1);
    EXPECT_EQ(PexaRoot::get_allRoots()->get_Item(0), root.Get());
    // An equal scale is not written again: the transform keeps its unchanged state.
    t->set_hasChanged(false);
    RunFrame();
    EXPECT_FALSE(t->get_hasChanged());
}

TEST_F(PexaPanelTest, BroadcastWithoutArgumentLogsAndSendsNothing)
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Root"));
    go->AddComponent<PexaRoot>();
    Ref<System::String> method = System::String::New("Nothing");
    log.messages.clear();
    PexaRoot::BroadcastToAll(method.Get(), nullptr);
    EXPECT_EQ(log.messages.size(), 1u);
    PexaRoot::BroadcastToAll(method.Get());
    EXPECT_EQ(log.messages.size(), 1u);
}
// Without clip region and camera the world corners are the screen-sized view through the panel transform,
// never what an earlier corner call left in the shared array.
TEST_F(PexaPanelTest, AnUnclippedPanelWithoutCameraGivesItsViewAsWorldCorners)
{
    Ref<PexaPanel> panel = Panel("Panel", 0);
    Ref<Transform> t = panel->get_transform();
    t->set_position(Vector3(100.0f, 0.0f, 0.0f));
    panel->set_clipMode(ClipKind::FeatheredClip);
    panel->get_worldQuad();  // leaves the clip region's corners in the shared array
    panel->set_clipMode(ClipKind::None);
    Ref<PexaRect::Points> corners = panel->get_worldQuad();
    EXPECT_FLOAT_EQ((*corners)[0].x, 100.0f - 320.0f);
    EXPECT_FLOAT_EQ((*corners)[0].y, -480.0f);
    EXPECT_FLOAT_EQ((*corners)[2].x, 100.0f + 320.0f);
    EXPECT_FLOAT_EQ((*corners)[2].y, 480.0f);
}
// A new UI root: named root with its scaling, a camera drawing only the root's layer above the scene's camera
// (which stops drawing that layer), a listener when none is enabled, and a panel on the root; asking again
// gives the same panel.
TEST_F(PexaPanelTest, BuildingAUIRootMakesRootCameraAndPanel)
{
    Ref<GameObject> sceneObject = managed::New<GameObject>(System::String::New("Scene camera"));
    Ref<OrvelEngine::Camera> sceneCamera = sceneObject->AddComponent<OrvelEngine::Camera>();
    sceneCamera->set_depth(3.0f);
    sceneCamera->set_cullingMask(-1);

    Ref<PexaPanel> panel = PexaTools::BuildUIRoot(false);
    ASSERT_NE(panel, nullptr);
    Ref<GameObject> rootObject = panel->get_gameObject();
    Ref<PexaRoot> root = rootObject->GetComponent<PexaRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(rootObject->get_name()->ToUtf8(), "UI Root");
    EXPECT_EQ(root->style, PexaRootScaling::ScreenClamped);
    const int32_t layer = rootObject->get_layer();

    Ref<OrvelEngine::Camera> camera = rootObject->GetComponentInChildren<OrvelEngine::Camera>();
    ASSERT_NE(camera, nullptr);
    Ref<GameObject> cameraObject = camera->get_gameObject();
    Ref<Transform> cameraParent = cameraObject->get_transform()->get_parent();
    EXPECT_EQ(cameraParent.Get(), rootObject->get_transform().Get());
    EXPECT_EQ(cameraObject->get_layer(), layer);
    EXPECT_NE(cameraObject->GetComponent<UICamera>(), nullptr);
    EXPECT_NE(cameraObject->GetComponent<OrvelEngine::AudioListener>(), nullptr);
    EXPECT_EQ(camera->get_cullingMask(), 1 << layer);
    EXPECT_EQ(camera->get_depth(), 4.0f);
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_EQ(camera->get_orthographicSize(), 1.0f);
    EXPECT_EQ(sceneCamera->get_cullingMask(), ~(1 << layer));

    EXPECT_EQ(PexaTools::BuildUIRoot(false).Get(), panel.Get());
    EXPECT_EQ(PexaRoot::get_allRoots()->get_Count(), 1);
}

// The 3D form on a chosen layer: a perspective camera set back from the root, no second listener, and the
// given object, with nothing above it, moved under the panel with its children on the panel's layer.
TEST_F(PexaPanelTest, BuildingA3DUIRootAdoptsTheGivenObject)
{
    Ref<GameObject> heard = managed::New<GameObject>(System::String::New("Heard"));
    heard->AddComponent<OrvelEngine::AudioListener>();
    Ref<GameObject> widget = managed::New<GameObject>(System::String::New("Widget"));
    Ref<GameObject> child = managed::New<GameObject>(System::String::New("Child"));
    Ref<Transform> widgetTransform = widget->get_transform();
    child->get_transform()->set_parent(widgetTransform.Get());
    widgetTransform->set_localPosition(Vector3(5.0f, 6.0f, 7.0f));

    Ref<PexaPanel> panel = PexaTools::BuildUIRoot(widgetTransform.Get(), true, 9);
    ASSERT_NE(panel, nullptr);
    Ref<GameObject> rootObject = panel->get_gameObject();
    EXPECT_EQ(rootObject->get_name()->ToUtf8(), "UI Root (3D)");
    EXPECT_EQ(rootObject->GetComponent<PexaRoot>()->style, PexaRootScaling::FixedHeight);
    EXPECT_EQ(rootObject->get_layer(), 9);
    Ref<OrvelEngine::Camera> camera = rootObject->GetComponentInChildren<OrvelEngine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->get_orthographic());
    EXPECT_EQ(camera->get_cullingMask(), 1 << 9);
    EXPECT_FLOAT_EQ(camera->get_gameObject()->get_transform()->get_localPosition().z, -700.0f);
    EXPECT_EQ(camera->get_gameObject()->GetComponent<OrvelEngine::AudioListener>(), nullptr);

    EXPECT_EQ(widgetTransform->get_parent().Get(), panel->get_transform().Get());
    EXPECT_FLOAT_EQ(widgetTransform->get_localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(widgetTransform->get_localPosition().z, 0.0f);
    EXPECT_EQ(widget->get_layer(), 9);
    EXPECT_EQ(child->get_layer(), 9);
}
} // namespace pexapanelcases
