// The table's layout and deferred arrangement, the position spring and the panel spring.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaPositionSpring.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTable.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexatablespringtest
{
// Counts the arrangements of a table.
class ArrangeCounter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ArrangeCounter)
public:
    ORVEL_DECLARE_FIELD(count, int32_t);
    void Ctor() {}
    void Arranged() { ++count; }
    ORVEL_EXPOSE(Arranged);
};
ORVEL_DEFINE_CLASS(ArrangeCounter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ArrangeCounter") {}
} // namespace pexatablespringtest

namespace pexatablespringcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using pexatablespringtest::ArrangeCounter;

class PexaTableSpringTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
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

    static Ref<GameObject> Object(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        if (parent != nullptr)
        {
            Ref<Transform> t = go->get_transform();
            t->set_parent(parent);
        }
        return go;
    }
    // A table (not yet started) with children of the given sizes, centred widgets.
    static Ref<PexaTable> Table(std::initializer_list<std::pair<const char*, Vector2>> cells)
    {
        Ref<GameObject> go = Object("Table");
        Ref<PexaTable> table = go->AddComponent<PexaTable>();
        Ref<Transform> t = go->get_transform();
        for (const auto& [name, size] : cells)
        {
            Ref<GameObject> child = Object(name, t.Get());
            Ref<PexaSprite> w = child->AddComponent<PexaSprite>();
            w->SetDimensions(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
        }
        return table;
    }
    static Vector3 At(PexaTable* table, int32_t child)
    {
        Ref<Transform> t = table->get_transform();
        Ref<Transform> c = t->GetChild(child);
        return c->get_localPosition();
    }
};

TEST_F(PexaTableSpringTest, ColumnsShareXAndRowsCentreOnTheirMiddle)
{
    // Five cells in two columns: three rows (5 / 2 + 1, the last one empty).
    Ref<PexaTable> table = Table({{"a", Vector2(40, 20)}, {"b", Vector2(60, 20)}, {"c", Vector2(20, 40)}, {"d", Vector2(20, 20)},
                                  {"e", Vector2(40, 20)}});
    table->columnCount = 2;
    table->cellMargin = Vector2(1, 2);
    RunFrame();
    // Column 0 is 40 wide (from -20), column 1 is 60 wide (from -30).
    EXPECT_FLOAT_EQ(At(table.Get(), 0).x, 20.0f + 1.0f);
    EXPECT_FLOAT_EQ(At(table.Get(), 2).x, 20.0f + 1.0f) << "every child of a column gets the same x";
    EXPECT_FLOAT_EQ(At(table.Get(), 4).x, 20.0f + 1.0f);
    EXPECT_FLOAT_EQ(At(table.Get(), 1).x, 40.0f + 2.0f + 30.0f + 1.0f);
    // Rows 20, 40 and 20 high, each centred on its middle, two margins apart.
    EXPECT_FLOAT_EQ(At(table.Get(), 0).y, -10.0f - 2.0f);
    EXPECT_FLOAT_EQ(At(table.Get(), 2).y, -(20.0f + 4.0f) - 20.0f - 2.0f);
    EXPECT_FLOAT_EQ(At(table.Get(), 3).y, -(20.0f + 4.0f) - 20.0f - 2.0f);
    EXPECT_FLOAT_EQ(At(table.Get(), 4).y, -(64.0f + 4.0f) - 10.0f - 2.0f);
    EXPECT_FALSE(table->get_enabled()) << "a table runs only to arrange";

    Ref<PexaTable> row = Table({{"B", Vector2(10, 10)}, {"A", Vector2(20, 10)}, {"C", Vector2(30, 10)}});
    row->sortByName = true;
    RunFrame();
    Ref<PexaTable::Transforms> order = row->arrangedChildren;
    ASSERT_EQ(order->get_Count(), 3);
    EXPECT_EQ(order->get_Item(0)->get_name()->ToUtf8(), "A");
    EXPECT_EQ(order->get_Item(2)->get_name()->ToUtf8(), "C");
    EXPECT_FLOAT_EQ(At(row.Get(), 1).x, 10.0f) << "A comes first";
    EXPECT_FLOAT_EQ(At(row.Get(), 0).x, 20.0f + 5.0f) << "B after A's 20 units";
}

TEST_F(PexaTableSpringTest, ArrangeNowSeveralTimesArrangesOnceInLateUpdate)
{
    Ref<PexaTable> table = Table({{"a", Vector2(10, 10)}});
    Ref<ArrangeCounter> counter = table->get_gameObject()->AddComponent<ArrangeCounter>();
    table->arranged = PexaTable::ArrangedNotify::Create<&ArrangeCounter::Arranged>(counter.Get());
    RunFrame();
    EXPECT_EQ(counter->count, 1) << "the start arranges";
    for (int i = 0; i < 3; ++i)
        table->set_arrangeNow(true);
    EXPECT_EQ(counter->count, 1);
    RunFrame();
    EXPECT_EQ(counter->count, 2);
    RunFrame();
    EXPECT_EQ(counter->count, 2);
    EXPECT_FALSE(table->get_enabled());
}

TEST_F(PexaTableSpringTest, PositionSpringCoversAFixedShareAFrameAndLandsExactly)
{
    const float perFrame = PexaGeom::SpringFactor(10.0f, 1.0f / 60.0f);
    EXPECT_NEAR(perFrame, 1.0f - std::pow(0.99f, 17.0f), 1e-5f);
    EXPECT_NEAR(perFrame, 0.157f, 0.001f);

    Ref<GameObject> go = Object("Sprung");
    Ref<PexaPositionSpring> spring = PexaPositionSpring::Begin(go.Get(), Vector3(100.0f, 0.0f, 0.0f), 10.0f);
    spring->useRealTime = false;
    Ref<Transform> t = go->get_transform();
    RunFrame(1.0 / 60.0);
    EXPECT_NEAR(t->get_localPosition().x, 100.0f * perFrame, 1e-3f);
    int frames = 1;
    while (spring->get_enabled() && frames < 1000)
    {
        const float before = 100.0f - t->get_localPosition().x;
        RunFrame(1.0 / 60.0);
        ++frames;
        if (spring->get_enabled())
            EXPECT_NEAR(100.0f - t->get_localPosition().x, before * (1.0f - perFrame), 1e-3f);
        else
            EXPECT_LE(before * (1.0f - perFrame), 0.1f + 1e-3f) << "stops within a thousandth of the start distance";
    }
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(t->get_localPosition().x, 100.0f);
    EXPECT_EQ(PexaPositionSpring::current.Get(), nullptr);
}

TEST_F(PexaTableSpringTest, PanelSpringScrollsContentUnderAStillClipWindowEvenWhenPaused)
{
    Ref<GameObject> go = Object("Clipped");
    Ref<PexaPanel> panel = go->AddComponent<PexaPanel>();
    panel->set_clipMode(UIDrawCall::ClipKind::BasicClip);
    panel->set_baseClipRegion(OrvelEngine::Vector4(0.0f, 0.0f, 200.0f, 200.0f));
    Ref<Transform> t = go->get_transform();
    RunFrame(1.0 / 60.0);
    time->SetTimeScale(0.0f);
    Ref<PexaPanelSpring> spring = PexaPanelSpring::Begin(go.Get(), Vector3(0.0f, 120.0f, 0.0f), 13.0f);
    const float sum = panel->get_ClipShift().y + t->get_localPosition().y;
    int frames = 0;
    while (spring->get_enabled() && frames < 600)
    {
        RunFrame(1.0 / 60.0);
        ++frames;
        EXPECT_NEAR(panel->get_ClipShift().y + t->get_localPosition().y, sum, 1e-3f);
    }
    EXPECT_GT(frames, 2) << "it glides, even at time scale 0";
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(t->get_localPosition().y, 120.0f);

    // A short spring's last steps are each below the thousandth the clip offset takes: what the panel leaves out
    // is carried over, so the window still ends where the content says.
    spring = PexaPanelSpring::Begin(go.Get(), Vector3(0.0f, 120.2f, 0.0f), 8.0f);
    for (frames = 0; spring->get_enabled() && frames < 600; ++frames)
        RunFrame(1.0 / 60.0);
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_NEAR(panel->get_ClipShift().y + t->get_localPosition().y, sum, PexaPanel::kClipShiftStep * 1.01f);
}
} // namespace pexatablespringcases
