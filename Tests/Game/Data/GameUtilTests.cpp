// The game's component helpers over the real scene: a named child's component along a path of direct
// children, null for every missing link without raising; a fresh component in place of the old ones,
// which go at the end of the frame.
#include <string>

#include "Game/Data/GameUtil.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace gameutiltest
{
class SeatProbe : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SeatProbe)
};
ORVEL_DEFINE_CLASS(SeatProbe, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SeatProbe") {}
} // namespace gameutiltest

namespace
{
using managed::Ref;
using namespace gameutiltest;
namespace Script = OrvelEngine;

class GameUtilTest : public scripttest::ScriptComponentTest
{
public:
    static Ref<Script::GameObject> Node(const char* name, Script::GameObject* parent)
    {
        Ref<Script::GameObject> made = managed::New<Script::GameObject>(System::String::New(name));
        if (parent != nullptr)
            made->get_transform()->set_parent(parent->get_transform().Get());
        return made;
    }
};

TEST_F(GameUtilTest, FindChildComponentFollowsDirectChildrenAndGivesNullForEveryMissingLink)
{
    // Table -> Seats -> Seat (with the component); Table -> Lamp (without).
    Ref<Script::GameObject> table = Node("Table", nullptr);
    Ref<Script::GameObject> seats = Node("Seats", table.Get());
    Ref<Script::GameObject> seat = Node("Seat", seats.Get());
    Node("Lamp", table.Get());
    Ref<SeatProbe> probe = seat->AddComponent<SeatProbe>();
    ASSERT_NE(probe, nullptr);

    EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(table.Get(), ORVEL_STR("Seats/Seat")).Get(), probe.Get());
    EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(seats.Get(), ORVEL_STR("Seat")).Get(), probe.Get());
    EXPECT_EQ(GameUtil::FindChildComponentOf<SeatProbe>(seats->get_transform().Get(), ORVEL_STR("Seat")).Get(),
              probe.Get());

    struct Case
    {
        const char* what;
        Ref<Script::GameObject> parent;
        Ref<System::String> path;
    };
    const Case cases[] = {
        {"a grandchild named without the middle name", table, ORVEL_STR("Seat")},
        {"a child without the component", table, ORVEL_STR("Lamp")},
        {"no child of that name", table, ORVEL_STR("Chair")},
        {"a null parent", nullptr, ORVEL_STR("Seats/Seat")},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(c.parent.Get(), c.path.Get()), nullptr) << c.what;
        Script::Component* start = c.parent != nullptr ? c.parent->get_transform().Get() : nullptr;
        EXPECT_EQ(GameUtil::FindChildComponentOf<SeatProbe>(start, c.path.Get()), nullptr) << c.what;
    }

    // A destroyed parent counts as null: the old wrapper is kept, the engine object is gone.
    Ref<Script::Transform> tableTransform = table->get_transform();
    Script::Object::Destroy(table.Get());
    RunFrame();
    ASSERT_FALSE(Script::Object::op_Implicit(table.Get()));
    EXPECT_EQ(GameUtil::FindChildComponent<SeatProbe>(table.Get(), ORVEL_STR("Seats/Seat")), nullptr);
    EXPECT_EQ(GameUtil::FindChildComponentOf<SeatProbe>(tableTransform.Get(), ORVEL_STR("Seats/Seat")), nullptr);
}

TEST_F(GameUtilTest, ReplaceComponentAddsAFreshOneNowAndTheOldOnesGoAtTheEndOfTheFrame)
{
    Ref<Script::GameObject> target = Node("Target", nullptr);
    Ref<Script::GameObject> child = Node("Child", target.Get());
    Ref<SeatProbe> oldA = target->AddComponent<SeatProbe>();
    Ref<SeatProbe> oldB = target->AddComponent<SeatProbe>();
    Ref<SeatProbe> onChild = child->AddComponent<SeatProbe>();

    Ref<SeatProbe> fresh = GameUtil::ReplaceComponent<SeatProbe>(target.Get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh.Get(), oldA.Get());
    EXPECT_NE(fresh.Get(), oldB.Get());
    EXPECT_TRUE(Script::Object::op_Implicit(oldA.Get())) << "the old ones stay until the frame ends";
    EXPECT_TRUE(Script::Object::op_Implicit(oldB.Get()));
    EXPECT_EQ(target->GetComponents<SeatProbe>()->get_Length(), 3);

    RunFrame();
    EXPECT_FALSE(Script::Object::op_Implicit(oldA.Get()));
    EXPECT_FALSE(Script::Object::op_Implicit(oldB.Get()));
    Ref<managed::Array<SeatProbe>> left = target->GetComponents<SeatProbe>();
    ASSERT_EQ(left->get_Length(), 1);
    EXPECT_EQ((*left)[0].Get(), fresh.Get());
    EXPECT_TRUE(Script::Object::op_Implicit(onChild.Get())) << "the children's components are left alone";

    // Through a component: the replacement lands on its game object.
    Ref<SeatProbe> again = GameUtil::ReplaceComponentOf<SeatProbe>(target->get_transform().Get());
    RunFrame();
    EXPECT_FALSE(Script::Object::op_Implicit(fresh.Get()));
    EXPECT_EQ(target->GetComponent<SeatProbe>().Get(), again.Get());
}

TEST_F(GameUtilTest, ReplaceComponentOfAMissingTarget)
{
    EXPECT_EQ(GameUtil::ReplaceComponent<SeatProbe>(nullptr), nullptr);
    Ref<Script::GameObject> gone = Node("Gone", nullptr);
    Script::Object::Destroy(gone.Get());
    RunFrame();
    EXPECT_EQ(GameUtil::ReplaceComponent<SeatProbe>(gone.Get()), nullptr);

    std::string raised;
    try
    {
        GameUtil::ReplaceComponentOf<SeatProbe>(nullptr);
    }
    catch (const managed::ManagedException& e)
    {
        raised = e.Object()->GetClass()->fullName;
    }
    EXPECT_EQ(raised, "System.NullReferenceException");
}
} // namespace
