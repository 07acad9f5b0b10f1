// The drag-and-drop example: released over a surface it places a copy of its prefab at the hit (turned to the
// hit's normal when the surface asks) and removes itself; released over a container or over nothing it behaves as
// the toolkit's item. And spin-with-mouse turning its target by the horizontal drag, with no click after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/Examples/PexaExampleMotion.h"
#include "Toolkits/UI/Examples/PexaExampleUtilities.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaDragDropContainer.h"
#include "Toolkits/UI/PexaDragDropRoot.h"
#include "Toolkits/UI/UICamera.h"

namespace pexaexampledragdropcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

class PexaExampleDragDropTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        UICamera::ResetClassState();
        pointer = UICamera::PointerFor(1);
        UICamera::pointerId = 1;
        UICamera::pointer = pointer;
        home = Node("Home");
        Node("Layer")->AddComponent<PexaDragDropRoot>();
        prefab = Node("Marker");
        surface = Node("Table");
        surface->AddComponent<PexaExampleDragDropSurface>()->rotatePlacedObject = true;
        container = Node("Box");
        container->AddComponent<PexaDragDropContainer>();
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
    Ref<PexaExampleDragDropItem> Item()
    {
        Ref<PexaExampleDragDropItem> item = Node("Item", home->get_transform().Get())->AddComponent<PexaExampleDragDropItem>();
        item->prefab = prefab;
        RunFrame();
        return item;
    }
    // Press, a drag start, one move and the release over the object.
    void Carry(PexaDragDropItem* item, GameObject* over)
    {
        item->OnPress(true);
        item->pressTime = PexaClock::get_time() - 2.0f;
        item->OnDragStart();
        item->OnDrag(Vector2(10.0f, 0.0f));
        pointer->target = over;
        item->OnDragEnd();
    }

    Ref<UICamera::PointerState> pointer;
    Ref<GameObject> home, prefab, surface, container;
};

TEST_F(PexaExampleDragDropTest, ASurfaceTakesAPlacedCopyAtTheHitAndAnythingElseIsTheToolkitsDrop)
{
    Ref<PexaExampleDragDropItem> item = Item();
    OrvelEngine::RaycastHit hit{};
    hit.set_point(Vector3(3.0f, 0.0f, 4.0f));
    hit.m_Normal = Vector3(0.0f, 1.0f, 0.0f);  // private in the script API; a test sets the record directly
    UICamera::lastHitInfo = hit;
    Carry(item.Get(), surface.Get());
    RunFrame();
    Ref<Transform> table = surface->get_transform();
    ASSERT_EQ(table->get_childCount(), 1);
    Ref<Transform> placed = table->GetChild(0);
    EXPECT_EQ(placed->get_position(), Vector3(3.0f, 0.0f, 4.0f));
    const Quaternion expected = Quaternion::LookRotation(Vector3(0.0f, 1.0f, 0.0f)) * Quaternion::Euler(90.0f, 0.0f, 0.0f);
    const Quaternion got = placed->get_rotation();
    EXPECT_NEAR(std::fabs(got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w), 1.0f, 1e-5f);
    EXPECT_FALSE(Object::op_Implicit(item.Get())) << "the dragged item is gone";

    Ref<PexaExampleDragDropItem> boxed = Item();
    Carry(boxed.Get(), container.Get());
    EXPECT_EQ(boxed->get_transform()->get_parent().Get(), container->get_transform().Get()) << "into the container";
    Ref<PexaExampleDragDropItem> stray = Item();
    Carry(stray.Get(), nullptr);
    EXPECT_EQ(stray->get_transform()->get_parent().Get(), home->get_transform().Get()) << "back home";
    EXPECT_EQ(table->get_childCount(), 1) << "no copy for either";
}

TEST_F(PexaExampleDragDropTest, SpinWithMouseTurnsItsTargetByHalfTheHorizontalDrag)
{
    Ref<PexaExampleSpinWithMouse> spin = Node("Turntable")->AddComponent<PexaExampleSpinWithMouse>();
    Ref<GameObject> model = Node("Model");
    spin->target = model->get_transform();
    spin->speed = 2.0f;
    pointer->clickPolicy = UICamera::ClickPolicy::Always;
    spin->OnDrag(Vector2(10.0f, 30.0f));
    const Quaternion got = model->get_transform()->get_localRotation();
    const Quaternion expected = Quaternion::Euler(0.0f, -10.0f, 0.0f);
    EXPECT_NEAR(std::fabs(got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w), 1.0f, 1e-6f);
    EXPECT_EQ(pointer->clickPolicy, UICamera::ClickPolicy::Never) << "the release after a drag is no click";
}
} // namespace pexaexampledragdropcases
