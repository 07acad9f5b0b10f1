// Layout boxes and the mask: a reshape keeps the top-left at the origin and carries snapped objects, the column
// sizer shares its length among fixed, proportional and weighted children (and gives weightless ones nothing
// rather than no number), and the mask's quad and thin collider follow its anchor and size.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutContainerSizer.h"
#include "Toolkits/Skrimkit/UI/skrimUIMask.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUILayout;
using Skrimkit::skrimUILayoutEntry;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected)
{
    const float d = std::fabs(actual.x - expected.x) + std::fabs(actual.y - expected.y) + std::fabs(actual.z - expected.z);
    if (d < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

template <class T>
Ref<T> OnNewObject(const char* name, Vector3 at = Vector3(0, 0, 0))
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
    go->get_transform()->set_position(at);
    return go->AddComponent<T>();
}

class UILayoutTest : public skrimuitest::SkrimUITest
{
};

TEST_F(UILayoutTest, AReshapeKeepsTheTopLeftAtTheOriginAndAnnouncesItsDeltas)
{
    Ref<skrimUILayout> layout = OnNewObject<skrimUILayout>("Box");
    Vector3 heardMin(9, 9, 9), heardMax(9, 9, 9);
    layout->OnReshape += managed::Delegate<void(Vector3, Vector3)>::Create([&](Vector3 dMin, Vector3 dMax) {
        heardMin = dMin;
        heardMax = dMax;
    });
    layout->Refresh();
    EXPECT_TRUE(Near(heardMin, Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(heardMax, Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(layout->bMin, Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(layout->get_transform()->get_position(), Vector3(0, 0, 0)));

    layout->Reshape(Vector3(-1, 0, 0), Vector3(0, 0, 0), true);
    EXPECT_TRUE(Near(layout->get_transform()->get_position(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(Near(layout->bMin, Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(layout->bMax, Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(heardMin, Vector3(-1, 0, 0)));
}

TEST_F(UILayoutTest, SnappedObjectsFollowTheirEdges)
{
    Ref<skrimUILayout> layout = OnNewObject<skrimUILayout>("Box");
    struct Case
    {
        bool left, right;
        float movedX;
    };
    // Moving the left edge by -1 and the right by +3: left follows -1, right +3, both the mean +1.
    const Case cases[] = {{true, false, -1.0f}, {false, true, 3.0f}, {true, true, 1.0f}, {false, false, 0.0f}};
    std::vector<Ref<GameObject>> objects;
    for (const Case& c : cases)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Plain"));
        go->get_transform()->set_position(Vector3(0.5f, -0.5f, 0));
        Ref<skrimUILayoutEntry> entry = managed::New<skrimUILayoutEntry>();
        entry->gameObj = go;
        entry->snapLeft = c.left;
        entry->snapRight = c.right;
        layout->layoutItems->Add(entry);
        objects.push_back(go);
    }
    layout->Reshape(Vector3(-1, 0, 0), Vector3(3, 0, 0), true);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_NEAR(objects[i]->get_transform()->get_position().x, 0.5f + cases[i].movedX, 1e-4f) << i;
}

class UISizerTest : public UILayoutTest
{
protected:
    void SetUp() override
    {
        UILayoutTest::SetUp();
        sizer = OnNewObject<Skrimkit::skrimUILayoutContainerSizer>("Column", Vector3(0, 100, 0));
        sizer->bMin = Vector3(0, -100, 0);
        sizer->bMax = Vector3(50, 0, 0);
        sizer->margin = OrvelEngine::Vector2(0, 10);
        sizer->spacing = 5;
    }
    Ref<skrimUILayout> Child(float proportion = -1.0f, float weight = 1.0f)
    {
        Ref<skrimUILayout> child = OnNewObject<skrimUILayout>("Child", Vector3(200, 0, 0));
        Ref<skrimUILayoutEntry> entry = managed::New<skrimUILayoutEntry>();
        entry->sizeProportion = proportion;
        entry->fillWeight = weight;
        sizer->AddLayoutItem(child.Get(), entry.Get());
        return child;
    }
    static float Height(skrimUILayout* child) { return child->GetMaxBounds().y - child->GetMinBounds().y; }

    Ref<Skrimkit::skrimUILayoutContainerSizer> sizer;
};

TEST_F(UISizerTest, AColumnSharesItsLengthAmongFillChildrenFromBelowTheTopMargin)
{
    Ref<skrimUILayout> a = Child(), b = Child(), c = Child();
    const float each = (100.0f - 20.0f - 10.0f) / 3.0f;
    EXPECT_NEAR(Height(a.Get()), each, 1e-3f);
    EXPECT_NEAR(Height(c.Get()), each, 1e-3f);
    EXPECT_NEAR(a->GetMaxBounds().y, 90.0f, 1e-3f);
    EXPECT_NEAR(b->GetMaxBounds().y, 90.0f - each - 5.0f, 1e-3f);
    EXPECT_NEAR(a->GetMinBounds().x, 0.0f, 1e-3f);
    EXPECT_NEAR(a->GetMaxBounds().x, 50.0f, 1e-3f);
    EXPECT_NEAR(sizer->GetInnerSize().y, 100.0f - 0.0f, 1e-3f);
}

TEST_F(UISizerTest, PercentagesTakeTheirShareOfWhatIsLeftAndFillTakesTheRest)
{
    Ref<skrimUILayout> half = Child(50), quarter = Child(50), rest = Child();
    const float available = 100.0f - 20.0f - 10.0f;
    EXPECT_NEAR(Height(half.Get()), available * 0.5f, 1e-3f);
    EXPECT_NEAR(Height(quarter.Get()), available * 0.25f, 1e-3f);
    EXPECT_NEAR(Height(rest.Get()), available * 0.25f, 1e-3f);
}

TEST_F(UISizerTest, WeightlessFillChildrenGetNothingAndOneWarning)
{
    Ref<skrimUILayout> a = Child(-1, 0), b = Child(-1, 0);
    EXPECT_NEAR(Height(a.Get()), 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(b->get_transform()->get_position().y));
    EXPECT_NEAR(Height(b.Get()), 0.0f, 1e-3f);
    EXPECT_GE(log.Count("skrimUILayoutContainerSizer: the fill weights add up to no usable length"), 1u);
}

TEST_F(UISizerTest, RemovingALayoutItDoesNotHoldOnlyRefreshes)
{
    Ref<skrimUILayout> a = Child();
    Ref<skrimUILayout> stranger = OnNewObject<skrimUILayout>("Stranger");
    int refreshes = 0;
    sizer->OnChangeContent += managed::Delegate<void()>::Create([&refreshes] { ++refreshes; });
    sizer->RemoveLayoutItem(stranger.Get());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(sizer->get_ItemCount(), 1);
    sizer->RemoveLayoutItem(a.Get());
    EXPECT_EQ(sizer->get_ItemCount(), 0);
    EXPECT_EQ(a->get_transform()->get_parent(), nullptr);
}

class UIMaskTest : public skrimuitest::SkrimUITest
{
protected:
    Ref<Skrimkit::skrimUIMask> NewMask(int32_t anchor, float width, float height)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Mask"));
        go->SetActive(false);
        go->AddComponent<OrvelEngine::MeshFilter>();
        Ref<Skrimkit::skrimUIMask> mask = go->AddComponent<Skrimkit::skrimUIMask>();
        mask->anchor = anchor;
        mask->size = OrvelEngine::Vector2(width, height);
        go->SetActive(true);
        return mask;
    }
    // The quad's extent as its mesh's bounds hold it (flat at z 0).
    static OrvelEngine::Bounds QuadBounds(Skrimkit::skrimUIMask* mask)
    {
        Ref<OrvelEngine::Mesh> mesh = mask->GetComponent<OrvelEngine::MeshFilter>()->get_sharedMesh();
        EXPECT_EQ(mesh->get_vertexCount(), 4);
        return mesh->get_bounds();
    }
};

TEST_F(UIMaskTest, TheDefaultMaskIsAUnitQuadInFrontWithAThinCollider)
{
    Ref<Skrimkit::skrimUIMask> mask = NewMask(4, 1, 1);
    const OrvelEngine::Bounds quad = QuadBounds(mask.Get());
    EXPECT_TRUE(Near(quad.get_min(), Vector3(-0.5f, -0.5f, 0)));
    EXPECT_TRUE(Near(quad.get_max(), Vector3(0.5f, 0.5f, 0)));
    Ref<OrvelEngine::BoxCollider> box = mask->GetComponent<OrvelEngine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Near(box->get_center(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(box->get_size(), Vector3(1, 1, 0.0002f)));
}

TEST_F(UIMaskTest, TheAnchorPlacesTheRectangleAndAReshapeMovesItsCorner)
{
    Ref<Skrimkit::skrimUIMask> upperLeft = NewMask(6, 2, 1);
    const OrvelEngine::Bounds quad = QuadBounds(upperLeft.Get());
    EXPECT_TRUE(Near(quad.get_min(), Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(quad.get_max(), Vector3(2, 0, 0)));

    Ref<Skrimkit::skrimUIMask> lowerLeft = NewMask(0, 1, 1);
    lowerLeft->ReshapeBounds(Vector3(-1, 0, 0), Vector3(0, 0, 0));
    EXPECT_NEAR(lowerLeft->size.x, 2.0f, 1e-5f);
    EXPECT_TRUE(Near(lowerLeft->get_transform()->get_position(), Vector3(-1, 0, 0)));

    lowerLeft->createBoxCollider = false;
    lowerLeft->Build();
    RunFrame();
    EXPECT_EQ(lowerLeft->GetComponent<OrvelEngine::BoxCollider>(), nullptr);
}
} // namespace
