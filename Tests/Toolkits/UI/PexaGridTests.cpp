// The grid: cells in both fill orders, endless lines, inactive and sorted children, the first layout
// without springs and the depth each child keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/PexaPositionSpring.h"

namespace pexagridcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
using Positions = std::vector<std::pair<float, float>>;

class PexaGridTest : public scripttest::ScriptComponentTest
{
public:
    // A grid over children with the names, each at local z 3.
    Ref<PexaGrid> Grid(std::vector<const char*> names)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New("Grid"));
        for (const char* name : names)
        {
            Ref<GameObject> child = managed::New<GameObject>(String::New(name));
            child->get_transform()->SetParent(go->get_transform().Get(), false);
            child->get_transform()->set_localPosition(Vector3(7.0f, 7.0f, 3.0f));
        }
        return go->AddComponent<PexaGrid>();
    }
    static Positions Laid(PexaGrid* grid)
    {
        Positions out;
        Ref<Transform> own = grid->get_transform();
        for (int32_t k = 0; k < own->get_childCount(); ++k)
        {
            const Vector3 p = own->GetChild(k)->get_localPosition();
            EXPECT_EQ(p.z, 3.0f);
            out.emplace_back(p.x, p.y);
        }
        return out;
    }
};

TEST_F(PexaGridTest, CellsFollowTheFillOrderAndLineLength)
{
    struct Case
    {
        PexaGrid::FillOrder order;
        int32_t perLine;
        float w, h;
        Positions expected;
    };
    const Case cases[] = {
        {PexaGrid::FillOrder::Horizontal, 2, 100, 50, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {PexaGrid::FillOrder::Vertical, 2, 100, 50, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {PexaGrid::FillOrder::Horizontal, 0, 200, 200, {{0, 0}, {200, 0}, {400, 0}, {600, 0}, {800, 0}}},
        // Sizes that are not finite act as 0.
        {PexaGrid::FillOrder::Horizontal, 2, std::numeric_limits<float>::quiet_NaN(), 50, {{0, 0}, {0, 0}, {0, -50}, {0, -50}, {0, -100}}},
    };
    for (const Case& c : cases)
    {
        Ref<PexaGrid> grid = Grid({"a", "b", "c", "d", "e"});
        grid->fillOrder = c.order;
        grid->perLine = c.perLine;
        grid->cellWidth = c.w;
        grid->cellHeight = c.h;
        RunFrame();
        EXPECT_EQ(Laid(grid.Get()), c.expected) << static_cast<int>(c.order) << " " << c.perLine;
        EXPECT_FALSE(grid->get_enabled());  // idle until asked again
    }
}

TEST_F(PexaGridTest, InactiveChildrenTakeACellOnlyWhenNotSkippedAndSortingUsesNames)
{
    Ref<PexaGrid> grid = Grid({"b", "a", "c"});
    grid->perLine = 0;
    grid->cellWidth = 10;
    grid->get_transform()->GetChild(1)->get_gameObject()->SetActive(false);
    RunFrame();
    EXPECT_EQ(Laid(grid.Get()), (Positions{{0, 0}, {7, 7}, {10, 0}}));
    grid->skipInactive = false;
    grid->set_arrangeNow(true);
    RunFrame();
    EXPECT_EQ(Laid(grid.Get()), (Positions{{0, 0}, {10, 0}, {20, 0}}));

    grid->sortByName = true;
    grid->Arrange();
    EXPECT_EQ(Laid(grid.Get()), (Positions{{10, 0}, {0, 0}, {20, 0}}));  // a, b, c
    EXPECT_LT(PexaGrid::CompareNames(grid->get_transform()->GetChild(1).Get(), grid->get_transform()->GetChild(0).Get()), 0);
}

TEST_F(PexaGridTest, TheFirstLayoutNeverSpringsAndLaterOnesDo)
{
    Ref<PexaGrid> grid = Grid({"a", "b"});
    grid->springIntoPlace = true;
    grid->cellWidth = 50;
    int32_t notified = 0;
    grid->arranged = PexaGrid::ArrangedNotify::Create([&notified]() { ++notified; });
    RunFrame();
    EXPECT_EQ(Laid(grid.Get()), (Positions{{0, 0}, {50, 0}}));
    EXPECT_EQ(grid->get_transform()->GetChild(1)->GetComponent<PexaPositionSpring>(), nullptr);
    EXPECT_TRUE(grid->springIntoPlace);
    grid->cellWidth = 80;
    grid->Arrange();
    Ref<PexaPositionSpring> spring = grid->get_transform()->GetChild(1)->GetComponent<PexaPositionSpring>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->refreshScrollView);
    EXPECT_EQ(Laid(grid.Get())[1], (std::pair<float, float>(50, 0)));  // the spring moves it over time
    EXPECT_EQ(notified, 2);
}
} // namespace pexagridcases
