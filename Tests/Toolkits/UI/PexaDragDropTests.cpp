// Drag and drop: when a carry may start, where a dropped item lands (a container, its drop parent, or home
// with the grid closing up), carrying a copy, and an item already carried ignoring a second drag start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaDragDropContainer.h"
#include "Toolkits/UI/PexaDragDropItem.h"
#include "Toolkits/UI/PexaDragDropRoot.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/UICamera.h"

namespace pexadragdroptest
{
// Writes the presses it hears as "Object:OnPress(down)".
class PressRecorder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PressRecorder)
public:
    ORVEL_DECLARE_METHOD(OnPress, void(bool down));
};
ORVEL_DEFINE_CLASS(PressRecorder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PressRecorder") {}
void PressRecorder::OnPress(bool down)
{
    scripttest::ScriptCalls().push_back(get_gameObject()->get_name()->ToUtf8() + (down ? ":OnPress(true)" : ":OnPress(false)"));
}
} // namespace pexadragdroptest

namespace pexadragdropcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

class PexaDragDropTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        UICamera::ResetClassState();
        pointer = UICamera::PointerFor(1);
        UICamera::pointerId = 1;
        UICamera::pointer = pointer;
        grid = Node("Grid")->AddComponent<PexaGrid>();
        grid->perLine = 2;
        grid->cellWidth = 100;
        grid->cellHeight = 100;
        for (const char* name : {"item0", "item1", "item2"})
            Node(name, grid->get_transform().Get())->AddComponent<PexaDragDropItem>();
        layer = Node("Layer")->AddComponent<PexaDragDropRoot>();
        Ref<PexaDragDropContainer> box = Node("Box")->AddComponent<PexaDragDropContainer>();
        container = box->get_gameObject();
        RunFrame();
    }
    void TearDown() override
    {
        UICamera::ResetClassState();
        PexaDragDropRoot::dragLayer = nullptr;
        ScriptComponentTest::TearDown();
    }
    static Ref<GameObject> Node(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New(name));
        if (parent != nullptr)
            go->get_transform()->SetParent(parent, false);
        return go;
    }
    Ref<PexaDragDropItem> Item(int32_t i)
    {
        return grid->get_transform()->GetChild(i)->GetComponent<PexaDragDropItem>();
    }
    // Press, a drag start, one move of (dx, dy) and the release over the surface.
    void Carry(PexaDragDropItem* item, float dx, float dy, GameObject* surface)
    {
        item->OnPress(true);
        item->pressTime = PexaClock::get_time() - 2.0f;
        item->OnDragStart();
        item->OnDrag(Vector2(dx, dy));
        pointer->target = surface;
        item->OnDragEnd();
    }
    static std::string ParentName(PexaDragDropItem* item)
    {
        return item->get_transform()->get_parent()->get_name()->ToUtf8();
    }

    Ref<UICamera::PointerState> pointer;
    Ref<PexaGrid> grid;
    Ref<PexaDragDropRoot> layer;
    Ref<GameObject> container;
};

TEST_F(PexaDragDropTest, HoldFirstTakesTheItemOnlyAfterASecondAndDirectionsFollowTheTotalDrag)
{
    struct Case
    {
        PexaDragDropItem::Restriction rule;
        float held;
        Vector2 total;
        bool taken;
    };
    using R = PexaDragDropItem::Restriction;
    const Case cases[] = {
        {R::HoldFirst, 0.9f, {0, 0}, false},      {R::HoldFirst, 1.0f, {0, 0}, true},
        {R::HorizontalOnly, 0, {5, 5}, true},     {R::HorizontalOnly, 0, {4, -5}, false},
        {R::VerticalOnly, 0, {-5, 5}, true},      {R::VerticalOnly, 0, {6, 5}, false},
        {R::AnyDirection, 0, {9, 1}, true},
    };
    for (const Case& c : cases)
    {
        Ref<PexaDragDropItem> item = Item(0);
        item->dragRestriction = c.rule;
        item->OnPress(true);
        item->pressTime = PexaClock::get_time() - c.held;
        pointer->totalDelta = c.total;
        item->OnDragStart();
        EXPECT_EQ(item->carryPointerId == 1, c.taken) << static_cast<int>(c.rule) << " " << c.held;
        EXPECT_EQ(ParentName(item.Get()), c.taken ? "Layer" : "Grid");
        if (c.taken)
            item->EndCarry(nullptr);
    }
}

TEST_F(PexaDragDropTest, ADropOnEmptySpaceGoesHomeAndTheGridClosesAndReopensTheGap)
{
    Ref<PexaDragDropItem> item = Item(0);
    item->OnPress(true);
    item->OnDragStart();  // no restriction
    ASSERT_EQ(ParentName(item.Get()), "Layer");
    RunFrame();
    EXPECT_EQ(Item(0)->get_transform()->get_localPosition().x, 0.0f);  // item1 moved into the gap
    EXPECT_EQ(Item(0)->get_name()->ToUtf8(), "item1");
    item->OnDrag(Vector2(30, 40));
    EXPECT_EQ(item->get_transform()->get_localPosition().y, 40.0f);  // no root above: pixels are local units
    pointer->target = nullptr;
    item->OnDragEnd();
    RunFrame();
    EXPECT_EQ(ParentName(item.Get()), "Grid");
    EXPECT_EQ(item->carryPointerId, PexaDragDropItem::kNoCarry);
    const Vector3 slot = item->get_transform()->get_localPosition();
    EXPECT_EQ(slot.x, 0.0f);  // the last cell of the second line
    EXPECT_EQ(slot.y, -100.0f);
}

TEST_F(PexaDragDropTest, ADropOnAContainersChildLandsInItsDropParentFlat)
{
    Ref<GameObject> child = Node("Label", container->get_transform().Get());
    Ref<PexaDragDropItem> item = Item(1);
    item->get_transform()->set_localPosition(Vector3(100, 0, 7));
    Carry(item.Get(), 10, 0, child.Get());
    EXPECT_EQ(ParentName(item.Get()), "Box");
    EXPECT_EQ(item->get_transform()->get_localPosition().z, 0.0f);
    EXPECT_EQ(item->homeParent, container->get_transform());

    Ref<GameObject> slots = Node("Slots", container->get_transform().Get());
    container->GetComponent<PexaDragDropContainer>()->dropParent = slots->get_transform();
    Carry(item.Get(), 0, 10, child.Get());
    EXPECT_EQ(ParentName(item.Get()), "Slots");
}

TEST_F(PexaDragDropTest, ACopyIsCarriedAndDestroyedWhileTheSourceStaysAndHearsItsRelease)
{
    Ref<PexaDragDropItem> source = Item(2);
    source->dragCopy = true;
    source->get_gameObject()->AddComponent<pexadragdroptest::PressRecorder>();
    pointer->pressTarget = source->get_gameObject();
    const Vector3 home = source->get_transform()->get_localPosition();
    scripttest::ScriptCalls().clear();
    source->OnDragStart();
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"item2:OnPress(false)"}));
    EXPECT_EQ(ParentName(source.Get()), "Grid");
    EXPECT_EQ(source->carryPointerId, PexaDragDropItem::kNoCarry);
    Ref<GameObject> copyObject = pointer->dragTarget;
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(copyObject.Get()));
    EXPECT_EQ(pointer->pressTarget, copyObject);
    Ref<PexaDragDropItem> copy = copyObject->GetComponent<PexaDragDropItem>();
    EXPECT_EQ(ParentName(copy.Get()), "Layer");
    EXPECT_EQ(copy->carryPointerId, 1);
    UICamera::pointer = pointer;
    copy->OnDrag(Vector2(5, 0));
    pointer->target = container;
    copy->OnDragEnd();
    RunFrame();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(copyObject.Get()));
    EXPECT_EQ(source->get_transform()->get_localPosition(), home);
    EXPECT_EQ(container->get_transform()->get_childCount(), 0);
}

TEST_F(PexaDragDropTest, ASecondDragStartOnACarriedItemIsIgnored)
{
    Ref<PexaDragDropItem> item = Item(0);
    item->OnDragStart();
    UICamera::pointerId = 2;
    item->OnDragStart();
    EXPECT_EQ(item->carryPointerId, 1);
    EXPECT_EQ(item->homeParent, grid->get_transform());
    item->OnDrag(Vector2(50, 0));  // another pointer's drag does not move it
    EXPECT_EQ(item->get_transform()->get_localPosition().x, 0.0f);
}
} // namespace pexadragdropcases
