// The toolkit's geometry buffers, helpers, anchors, widgets and draw calls on the real scene and frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Platform/Managed/Collector.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexacoretest
{
// A widget that draws one quad over its rectangle and counts its fills.
class QuadProbe : public PexaWidget
{
    ORVEL_CLASS(QuadProbe)
public:
    ORVEL_DECLARE_FIELD(fills, int32_t);
    ORVEL_DECLARE_FIELD(quads, int32_t);
    void Ctor()
    {
        PexaWidget::Ctor();
        quads = 1;
    }
    ORVEL_OVERRIDE(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                      PexaList<OrvelEngine::Color32>* cols));
};
ORVEL_DEFINE_CLASS(QuadProbe, PexaWidget, "Assembly-CSharp.dll", "", "QuadProbe") {}

// Any live object stands for "a shader is set": the probe never draws through it.
managed::Ref<OrvelEngine::Shader> QuadProbe::get_shader_Impl()
{
    return managed::Ref<OrvelEngine::Shader>(reinterpret_cast<OrvelEngine::Shader*>(get_cachedGameObject()));
}

void QuadProbe::FillGeometry_Impl(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                  PexaList<OrvelEngine::Color32>* cols)
{
    ++fills;
    const OrvelEngine::Vector4 r = get_drawBox();
    for (int32_t q = 0; q < quads; ++q)
    {
        verts->Add(OrvelEngine::Vector3(r.x, r.y, 0.0f));
        verts->Add(OrvelEngine::Vector3(r.x, r.w, 0.0f));
        verts->Add(OrvelEngine::Vector3(r.z, r.w, 0.0f));
        verts->Add(OrvelEngine::Vector3(r.z, r.y, 0.0f));
        for (int32_t i = 0; i < 4; ++i)
        {
            uvs->Add(OrvelEngine::Vector2(0.0f, 0.0f));
            cols->Add(OrvelEngine::Color32(color));
        }
    }
}
} // namespace pexacoretest

// A named namespace: its using-directive stays out of the other sources of the test program's unity batch.
namespace pexacorecases
{
using managed::Ref;
using namespace OrvelEngine;
// Declared here, these win over the engine's own classes of the same names in the batch.
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::GameObject;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Mesh;
using OrvelEngine::MeshFilter;
using OrvelEngine::Rect;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using pexacoretest::QuadProbe;

class PexaCoreTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        // Frame numbers start again in every test, and the last test's scene went without disabling its panels.
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
    }
    void TearDown() override
    {
        UIDrawCall::DestroyAll();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;
    template <typename T>
    static Ref<T> Make(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        if (parent != nullptr)
        {
            Ref<Transform> t = go->get_transform();
            t->set_parent(parent);
        }
        return go->AddComponent<T>();
    }
};

TEST_F(PexaCoreTest, GeometryMirrorsTheTangentAndForgetsStalePanelVertices)
{
    Ref<PexaWidgetGeometry> g = managed::New<PexaWidgetGeometry>();
    for (int32_t i = 0; i < 4; ++i)
    {
        g->localVerts->Add(Vector3(static_cast<float>(i), 1.0f, 0.0f));
        g->vertUVs->Add(Vector2(0.0f, 0.0f));
        g->vertColors->Add(Color32(255, 0, 0, 255));
    }
    g->TransformToPanel(Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(g->get_hasPanelVerts());
    EXPECT_EQ(g->panelTangent.x, -1.0f);
    EXPECT_EQ(g->panelTangent.w, -1.0f);
    EXPECT_EQ(g->panelNormal.z, -1.0f);
    EXPECT_EQ(g->panelVerts->get_Item(3).x, -3.0f);

    g->localVerts->Add(Vector3(0.0f, 0.0f, 0.0f));  // a refill with another count, not yet moved
    EXPECT_FALSE(g->get_hasPanelVerts());

    Ref<PexaList<Vector3>> v = managed::New<PexaList<Vector3>>(), n = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> u = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> c = managed::New<PexaList<Color32>>();
    Ref<PexaList<Vector4>> t = managed::New<PexaList<Vector4>>();
    g->AppendTo(v.Get(), u.Get(), c.Get(), n.Get(), t.Get());
    EXPECT_EQ(v->size, 4);
    EXPECT_EQ(t->size, 4);
}

TEST_F(PexaCoreTest, ClockIgnoresTheTimeScaleAndClampsStalls)
{
    EXPECT_EQ(PexaClock::get_deltaTime(), 0.0f) << "a clock made by its first reader has not updated";
    const float start = PexaClock::get_time();
    RunFrame(0.02);
    EXPECT_GE(PexaClock::get_deltaTime(), 0.0f);
    EXPECT_LE(PexaClock::get_deltaTime(), 1.0f);
    EXPECT_GE(PexaClock::get_time(), start);
}

TEST_F(PexaCoreTest, GeometryHelpersTable)
{
    EXPECT_EQ(static_cast<uint32_t>(PexaGeom::PackColor(Color(1.0f, 0.5f, 0.0f, 1.0f))), 0xFF8000FFu);
    const Color unpacked = PexaGeom::UnpackColor(static_cast<int32_t>(0xFF8000FFu));
    EXPECT_NEAR(unpacked.g, 128.0f / 255.0f, 1e-6f);
    const Rect uv(0.25f, 0.5f, 0.25f, 0.25f);
    const Rect back = PexaGeom::PixelsToUv(PexaGeom::UvToPixels(uv, 64, 32, true), 64, 32);
    EXPECT_FLOAT_EQ(back.x, uv.x);
    EXPECT_FLOAT_EQ(back.y, uv.y);
    EXPECT_FLOAT_EQ(back.width, uv.width);
    EXPECT_EQ(PexaGeom::WrapItemIndex(-1, 4), 3);
    EXPECT_EQ(PexaGeom::WrapItemIndex(9, 4), 1);
    EXPECT_EQ(PexaGeom::ClampItemIndex(7, 5), 4);
    EXPECT_EQ(PexaGeom::NormalizeDegrees(540.0f), 180.0f);
    EXPECT_EQ(PexaGeom::HexDigitValue(u'g'), 15);
    EXPECT_EQ(PexaGeom::HexDigitChar(20), u'F');
    EXPECT_EQ(PexaGeom::ToHexRgb(255)->ToUtf8(), "0000FF");
    EXPECT_EQ(PexaGeom::ToBitString(5, 4)->ToUtf8(), "0101");
    EXPECT_EQ(PexaGeom::ToBitString(5, 24)->ToUtf8().rfind(PexaGeom::kBitSeparator, 0), 0u);
    for (int32_t pivot = 0; pivot < 9; ++pivot)
        EXPECT_EQ(PexaGeom::PivotForOffset(PexaGeom::PivotOffset(pivot)), pivot);
    EXPECT_EQ(PexaGeom::SpringFactor(1.0f, 2.0f), PexaGeom::SpringFactor(1.0f, 1.0f)) << "2 s counts as 1000 steps";
    EXPECT_GT(PexaGeom::SpringFactor(1.0f, 1.0f), 0.6f);

    // Damping stays finite at the ends of its strength range.
    for (float strength : {0.0f, 1000.0f, 5000.0f, 9.0f})
    {
        Vector2 velocity(10.0f, -4.0f);
        const Vector2 moved = PexaGeom::DampVelocity(velocity, strength, 0.016f);
        EXPECT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.y)) << strength;
        EXPECT_TRUE(std::isfinite(velocity.x)) << strength;
    }
    Vector2 still(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(PexaGeom::DampVelocity(still, 0.0f, 0.016f).x, 16.0f * 10.0f * 0.06f);
}

TEST_F(PexaCoreTest, EdgeAnchorsRoundOffsetsAndSnapToTheNearestCandidate)
{
    Ref<PexaRect::EdgeAnchor> a = managed::New<PexaRect::EdgeAnchor>();
    struct Case
    {
        float offset;
        int32_t stored;
    };
    for (Case c : {Case{2.5f, 3}, Case{-2.5f, -2}, Case{0.49f, 0}})
    {
        a->Set(0.5f, c.offset);
        EXPECT_EQ(a->offset, c.stored) << c.offset;
    }
    a->SnapToNearest(5.0f, 5.0f, 5.0f);
    EXPECT_EQ(a->fraction, 1.0f);
    a->SnapToNearest(-3.0f, 2.0f, 7.0f);
    EXPECT_EQ(a->fraction, 0.5f);
    EXPECT_EQ(a->offset, 2);
}

TEST_F(PexaCoreTest, WidgetSizesKeepMinimumsAndAspectLocks)
{
    Ref<QuadProbe> w = Make<QuadProbe>("Sized");
    w->set_width(1);
    EXPECT_EQ(w->width, 2);
    w->SetDimensions(1, 1);
    EXPECT_EQ(w->width, 1);
    EXPECT_EQ(w->height, 1);

    w->aspectLock = PexaWidget::AspectLock::WidthDrives;
    w->aspect = 2.0f;
    w->SetDimensions(101, 100);
    EXPECT_EQ(w->width, 101);
    EXPECT_EQ(w->height, 50) << "50.5 rounds to the even neighbour";
    w->set_height(80);
    EXPECT_EQ(w->height, 50) << "the width drives";

    w->aspectLock = PexaWidget::AspectLock::Free;
    w->SetDimensions(30, 0);
    EXPECT_TRUE(std::isinf(w->aspect));
    w->aspectLock = PexaWidget::AspectLock::WidthDrives;
    w->SetDimensions(40, 7);
    EXPECT_EQ(w->height, 7) << "an infinite aspect leaves the other side as it was";
}

TEST_F(PexaCoreTest, MovingEdgesClampsAroundTheFixedEdge)
{
    Ref<QuadProbe> w = Make<QuadProbe>("Edges");
    w->pivot = PexaWidget::Pivot::Left;
    w->SetDimensions(60, 20);
    PexaGeom::MoveWidgetEdges(w.Get(), 50.0f, 0.0f, 0.0f, 0.0f, 20, 2, 100000, 100000);
    EXPECT_EQ(w->width, 20);
    Ref<Transform> t = w->get_transform();
    EXPECT_FLOAT_EQ(t->get_localPosition().x + 20.0f, 60.0f) << "the right edge stays";

    w->pivot = PexaWidget::Pivot::Center;
    w->SetDimensions(40, 40);
    PexaGeom::DragResizeWidget(w.Get(), 4, 41.0f, 41.0f);
    EXPECT_EQ(w->width, 40);
    EXPECT_EQ(w->height, 40);
}

TEST_F(PexaCoreTest, DrawOrderPutsNoMaterialFirstAndParentAlphaHides)
{
    Ref<QuadProbe> a = Make<QuadProbe>("A");
    Ref<QuadProbe> b = Make<QuadProbe>("B");
    a->depth = 1;
    b->depth = 2;
    EXPECT_EQ(PexaWidget::CompareForDrawOrder(a.Get(), b.Get()), -1);
    EXPECT_EQ(PexaWidget::CompareForDrawOrder(b.Get(), a.Get()), 1);
    b->depth = 1;
    EXPECT_EQ(PexaWidget::CompareForDrawOrder(a.Get(), b.Get()), 0) << "no material on either";

    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<Transform> panelTransform = panel->get_transform();
    Ref<QuadProbe> child = Make<QuadProbe>("Child", panelTransform.Get());
    RunFrame();
    ASSERT_EQ(child->panel.Get(), panel.Get());
    panel->set_alpha(0.0005f);
    child->MarkStale(false);
    EXPECT_FALSE(child->visibleByAlpha);
    EXPECT_EQ(child->effectiveAlpha, 0.0f);
}

TEST_F(PexaCoreTest, GeometryIsRefilledOnlyAfterAChangeAndAMoveOnlyRetransforms)
{
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<Transform> panelTransform = panel->get_transform();
    Ref<QuadProbe> w = Make<QuadProbe>("Quad", panelTransform.Get());
    RunFrame();
    int32_t frame = 100;
    w->TrackTransform(frame);
    EXPECT_TRUE(w->RebuildGeometry(frame));
    EXPECT_EQ(w->fills, 1);
    ++frame;
    w->TrackTransform(frame);  // the first check records the panel-space corners
    w->RebuildGeometry(frame);
    ++frame;
    EXPECT_FALSE(w->TrackTransform(frame));
    EXPECT_FALSE(w->RebuildGeometry(frame));
    EXPECT_EQ(w->fills, 1);

    Ref<Transform> t = w->get_transform();
    t->set_localPosition(Vector3(5.0f, 0.0f, 0.0f));
    ++frame;
    EXPECT_TRUE(w->TrackTransform(frame));
    EXPECT_TRUE(w->RebuildGeometry(frame));
    EXPECT_EQ(w->fills, 1) << "a move only re-transforms";
    EXPECT_FLOAT_EQ(w->geometry->panelVerts->get_Item(0).x, -45.0f);

    w->quads = 0;  // the next fill produces nothing: true once, so the panel drops the vertices
    w->set_color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    ++frame;
    EXPECT_TRUE(w->RebuildGeometry(frame));
    w->MarkChanged();
    ++frame;
    EXPECT_FALSE(w->RebuildGeometry(frame));
}

TEST_F(PexaCoreTest, AStillFrameAllocatesNothing)
{
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<Transform> panelTransform = panel->get_transform();
    Ref<QuadProbe> w = Make<QuadProbe>("Quad", panelTransform.Get());
    RunFrame();
    Ref<PexaList<Vector3>> v = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> u = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> c = managed::New<PexaList<Color32>>();
    w->TrackTransform(200);
    w->RebuildGeometry(200);
    w->AppendGeometryTo(v.Get(), u.Get(), c.Get(), nullptr, nullptr);
    const uint64_t before = managed::AllocationCount();
    for (int32_t frame = 201; frame < 204; ++frame)
    {
        v->Clear();
        u->Clear();
        c->Clear();
        w->TrackTransform(frame);
        w->RebuildGeometry(frame);
        w->AppendGeometryTo(v.Get(), u.Get(), c.Get(), nullptr, nullptr);
    }
    EXPECT_EQ(managed::AllocationCount(), before);
    EXPECT_EQ(v->size, 4);
}

TEST_F(PexaCoreTest, IndexArraysAreSharedByQuadCountAndTheOldestIsEvicted)
{
    Ref<managed::Array<int32_t>> first = UIDrawCall::CachedTriangleIndices(400, 600);
    EXPECT_EQ(UIDrawCall::CachedTriangleIndices(400, 600).Get(), first.Get());
    const int32_t expected[] = {0, 1, 2, 2, 3, 0, 4, 5};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ((*first)[i], expected[i]);
    // Counts no earlier batch left in the cache: eleven new entries.
    for (int32_t quads = 21; quads <= 31; ++quads)
        UIDrawCall::CachedTriangleIndices(quads * 4, quads * 6);
    EXPECT_NE(UIDrawCall::CachedTriangleIndices(400, 600).Get(), first.Get());
}

TEST_F(PexaCoreTest, UploadsTrimLooseBuffersAndRejectBadBatches)
{
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<UIDrawCall> dc = UIDrawCall::Create(panel.Get(), nullptr, nullptr, nullptr);
    auto fill = [](int32_t n, int32_t uvCount) {
        struct Lists
        {
            Ref<PexaList<Vector3>> v;
            Ref<PexaList<Vector2>> u;
            Ref<PexaList<Color32>> c;
        } lists{managed::New<PexaList<Vector3>>(), managed::New<PexaList<Vector2>>(), managed::New<PexaList<Color32>>()};
        for (int32_t i = 0; i < n; ++i)
        {
            lists.v->Add(Vector3(static_cast<float>(i), 0.0f, 0.0f));
            lists.c->Add(Color32(255, 255, 255, 255));
        }
        for (int32_t i = 0; i < uvCount; ++i)
            lists.u->Add(Vector2(0.0f, 0.0f));
        return lists;
    };
    auto small = fill(4, 4);
    dc->UploadGeometry(small.v.Get(), nullptr, nullptr, small.u.Get(), small.c.Get());
    EXPECT_EQ(small.v->Capacity(), 4) << "4 in 32: trimmed";
    EXPECT_EQ(dc->get_triangleCount(), 2);

    auto whole = fill(20, 20);
    dc->UploadGeometry(whole.v.Get(), nullptr, nullptr, whole.u.Get(), whole.c.Get());
    EXPECT_EQ(whole.v->Capacity(), 32) << "20 in 32: handed over whole";
    Ref<MeshFilter> filter = dc->GetComponent<MeshFilter>();
    Ref<Mesh> mesh = filter->get_sharedMesh();
    EXPECT_EQ(mesh->get_vertexCount(), 32);

    for (auto bad : {fill(6, 6), fill(8, 7)})
    {
        log.messages.clear();
        dc->UploadGeometry(bad.v.Get(), nullptr, nullptr, bad.u.Get(), bad.c.Get());
        EXPECT_EQ(mesh->get_vertexCount(), 0);
        EXPECT_EQ(log.messages.size(), 1u);
    }
}

TEST_F(PexaCoreTest, PooledDrawCallsComeBackAsTheSameObject)
{
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<UIDrawCall> dc = UIDrawCall::Create(panel.Get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(UIDrawCall::Count(panel.Get()), 1);
    UIDrawCall::Destroy(dc.Get());
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 1);
    Ref<UIDrawCall> again = UIDrawCall::Create(panel.Get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(again.Get(), dc.Get());
    Ref<GameObject> go = again->get_gameObject();
    EXPECT_TRUE(go->get_activeSelf());
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0);
}

TEST_F(PexaCoreTest, AnchoredWidthsMoveBothEdgesByEvenStepsAndPivotChangesKeepThePlace)
{
    Ref<QuadProbe> frame = Make<QuadProbe>("Frame");
    Ref<QuadProbe> w = Make<QuadProbe>("Anchored");
    RunFrame();
    Ref<Transform> frameTransform = frame->get_transform();
    w->anchorLeft->target = frameTransform;
    w->anchorRight->target = frameTransform;
    w->anchorLeft->fraction = 0.0f;
    w->anchorRight->fraction = 1.0f;
    w->anchorLeft->offset = 0;
    w->anchorRight->offset = 0;
    w->ResolveAnchors();
    ASSERT_TRUE(w->get_anchoredHorizontally());
    w->set_width(103);
    EXPECT_EQ(w->anchorLeft->offset, -1);
    EXPECT_EQ(w->anchorRight->offset, 1);
    EXPECT_EQ(w->width, 102);
    const int32_t left = w->anchorLeft->offset, right = w->anchorRight->offset;
    w->set_width(103);  // 102 -> 103: d rounds down to 0, nothing moves
    EXPECT_EQ(w->anchorLeft->offset, left);
    EXPECT_EQ(w->anchorRight->offset, right);

    Ref<QuadProbe> p = Make<QuadProbe>("Pivoted");
    Ref<Transform> t = p->get_transform();
    t->set_localPosition(Vector3(10.0f, 20.0f, 3.0f));
    p->SetDimensions(41, 30);
    const Vector3 before = p->get_worldQuad()->Data()[0];
    p->set_pivot(PexaWidget::Pivot::TopLeft);
    const Vector3 after = p->get_worldQuad()->Data()[0];
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
    const Vector3 local = t->get_localPosition();
    EXPECT_EQ(local.x, std::floor(local.x));
    EXPECT_EQ(local.y, std::floor(local.y));
    EXPECT_EQ(local.z, 3.0f);
}

TEST_F(PexaCoreTest, AnchorsToAPlainObjectTakeTheirSizeFromTheOffsets)
{
    Ref<GameObject> plain = managed::New<GameObject>(System::String::New("Plain"));
    plain->set_layer(30);  // no camera renders it
    Ref<QuadProbe> w = Make<QuadProbe>("Anchored");
    RunFrame();
    w->AnchorTo(plain.Get(), -20, -5, 30, 15);
    EXPECT_EQ(w->width, 50);
    EXPECT_EQ(w->height, 20);

    // Two rectangles anchored to each other: one anchor update each per frame.
    Ref<QuadProbe> a = Make<QuadProbe>("A");
    Ref<QuadProbe> b = Make<QuadProbe>("B");
    RunFrame();
    Ref<Transform> at = a->get_transform();
    Ref<Transform> bt = b->get_transform();
    a->anchorLeft->target = bt;
    b->anchorLeft->target = at;
    a->ResolveAnchors();
    b->ResolveAnchors();
    RunFrame();
    const int32_t frameNumber = a->anchorFrame;
    EXPECT_EQ(b->anchorFrame, frameNumber);
    a->Update();
    b->Update();
    EXPECT_EQ(a->anchorFrame, frameNumber);
}

TEST_F(PexaCoreTest, AnUnanchoredWidgetRestsItsUpdateUntilItsAnchorsOrItsPanelChange)
{
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<QuadProbe> w = Make<QuadProbe>("Resting", panel->get_transform().Get());
    Ref<PexaSprite> sprite = Make<PexaSprite>("Sprite", panel->get_transform().Get());
    // Whether the engine called the widget's Update in the frame just run (it notes the frame first).
    int32_t lastFrame = 0;
    auto updatedInNextFrame = [&](PexaRect* rect) {
        RunFrame();
        const bool updated = rect->anchorFrame != lastFrame;
        lastFrame = rect->anchorFrame;
        return updated;
    };
    RunFrame();
    lastFrame = w->anchorFrame;
    EXPECT_FALSE(updatedInNextFrame(w.Get())) << "no anchor target and a live panel: its Update has nothing to do";
    EXPECT_FALSE(updatedInNextFrame(w.Get()));
    lastFrame = sprite->anchorFrame;
    EXPECT_TRUE(updatedInNextFrame(sprite.Get())) << "a sprite's own after-update step keeps its calls";
    lastFrame = w->anchorFrame;

    // Anchored, it is called every frame again; unanchored, it rests after one more call.
    Ref<GameObject> plain = managed::New<GameObject>(System::String::New("Plain"));
    plain->set_layer(30);
    w->AnchorTo(plain.Get(), -20, -5, 30, 15);
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    w->AnchorTo(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    EXPECT_FALSE(updatedInNextFrame(w.Get()));

    // A target written in place and resolved wakes it as well, and so does enabling it again.
    Ref<Transform> target = plain->get_transform();
    w->anchorLeft->target = target;
    w->ResolveAnchors();
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    w->anchorLeft->target = nullptr;
    w->ResolveAnchors();
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    EXPECT_FALSE(updatedInNextFrame(w.Get()));
    w->set_enabled(false);
    w->set_enabled(true);
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    EXPECT_FALSE(updatedInNextFrame(w.Get()));

    // Its panel destroyed, the Update looks for a panel again.
    OrvelEngine::Object::DestroyImmediate(panel.Get());
    EXPECT_TRUE(updatedInNextFrame(w.Get()));
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(w->panel.Get()));
    EXPECT_NE(w->panel.Get(), panel.Get());
}

TEST_F(PexaCoreTest, BatchesOfTheVertexLimitAreRefused)
{
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    Ref<UIDrawCall> dc = UIDrawCall::Create(panel.Get(), nullptr, nullptr, nullptr);
    for (int32_t n : {64996, 65000})
    {
        Ref<PexaList<Vector3>> v = managed::New<PexaList<Vector3>>();
        Ref<PexaList<Vector2>> u = managed::New<PexaList<Vector2>>();
        Ref<PexaList<Color32>> c = managed::New<PexaList<Color32>>();
        for (int32_t i = 0; i < n; ++i)
        {
            v->Add(Vector3(static_cast<float>(i % 64), 0.0f, 0.0f));
            u->Add(Vector2(0.0f, 0.0f));
            c->Add(Color32(255, 255, 255, 255));
        }
        log.messages.clear();
        dc->UploadGeometry(v.Get(), nullptr, nullptr, u.Get(), c.Get());
        Ref<MeshFilter> filter = dc->GetComponent<MeshFilter>();
        Ref<Mesh> mesh = filter->get_sharedMesh();
        if (n < UIDrawCall::kVertexLimit)
        {
            EXPECT_EQ(dc->get_triangleCount(), n / 2);
            EXPECT_GE(mesh->get_vertexCount(), n);
        }
        else
        {
            EXPECT_EQ(dc->get_triangleCount(), 0);
            EXPECT_EQ(mesh->get_vertexCount(), 0);
            EXPECT_GE(log.messages.size(), 1u);
        }
    }
}
} // namespace pexacorecases
