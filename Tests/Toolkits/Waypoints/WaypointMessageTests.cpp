#include <gtest/gtest.h>

#include "Platform/Managed/String.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/Waypoints/hoMove.h"

namespace waypointtest
{
using managed::Ref;
using WaypointKit::hoMove;
using WaypointKit::MessageValueKind;
using WaypointKit::WaypointMessageOptions;

namespace
{
// A mover on an object with a receiver, its waypoints copied from a path of `count` points.
Ref<hoMove> MessageMover(int count)
{
    std::vector<OrvelEngine::Vector3> points;
    for (int i = 0; i < count; ++i)
        points.push_back(OrvelEngine::Vector3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f));
    Ref<WaypointKit::WaypointPath> path = WaypointTest::NewPath("Messages", points);
    Ref<OrvelEngine::GameObject> object = WaypointTest::NewObject("Mover");
    object->AddComponent<WaypointReceiver>();
    Ref<hoMove> mover = object->AddComponent<hoMove>();
    mover->path = path;
    mover->waypoints = path->waypoints;
    return mover;
}

void SetSlot(WaypointMessageOptions* record, int slot, const char* name, MessageValueKind kind)
{
    record->messageNames->set_Item(slot, managed::InternLiteral(name));
    record->valueKinds->set_Item(slot, static_cast<int32_t>(kind));
}
} // namespace

TEST_F(WaypointTest, WaypointEventsSizeTheListAndTheirRecords)
{
    Ref<hoMove> mover = MessageMover(5);
    Ref<WaypointMessageOptions> record = mover->GetWaypointEvent(3, 0);
    ASSERT_EQ(mover->waypointMessages->get_Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mover->waypointMessages->get_Item(i)->SlotCount(), 1);
    EXPECT_EQ(mover->waypointMessages->get_Item(3).Get(), record.Get());

    mover->GetWaypointEvent(3, 2);
    EXPECT_EQ(record->SlotCount(), 3);
    EXPECT_EQ(record->valueKinds->get_Count(), 3);
    EXPECT_EQ(record->vector3Values->get_Count(), 3);
    EXPECT_TRUE(record->messageNames->get_Item(2)->EqualsUtf8(""));

    // The path shrinks from six waypoints to four: the last two records go, the rest keep their slots.
    Ref<hoMove> six = MessageMover(6);
    Ref<WaypointMessageOptions> kept = six->GetWaypointEvent(1, 1);
    Ref<WaypointKit::WaypointPath> shorter = NewPath("Shorter", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    six->waypoints = shorter->waypoints;
    six->PrepareMessages();
    EXPECT_EQ(six->waypointMessages->get_Count(), 4);
    EXPECT_EQ(six->waypointMessages->get_Item(1).Get(), kept.Get());
    EXPECT_EQ(kept->SlotCount(), 2);
}

TEST_F(WaypointTest, WaypointMessagesReachTheMoversOwnObjectWithTheirValues)
{
    Ref<hoMove> mover = MessageMover(3);
    Ref<OrvelEngine::GameObject> other = NewObject("Other");
    other->AddComponent<WaypointReceiver>();
    Ref<WaypointMessageOptions> record = mover->GetWaypointEvent(1, 3);
    SetSlot(record.Get(), 0, "Reached", MessageValueKind::NumberValue);
    record->numberValues->set_Item(0, 2.5f);
    SetSlot(record.Get(), 1, "Arrived", MessageValueKind::NoValue);
    SetSlot(record.Get(), 2, "Reached", static_cast<MessageValueKind>(9));  // no such kind: skipped
    SetSlot(record.Get(), 3, "Named", MessageValueKind::TextValue);
    record->textValues->set_Item(3, managed::InternLiteral("reef"));
    mover->currentPoint = 1;

    mover->StartCoroutine(mover->SendWaypointMessages());
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"reached 2.5", "arrived", "named reef"}))
        << "one receiver: the other object's got nothing";

    // A record count unequal to the waypoint count sends nothing.
    scripttest::ScriptCalls().clear();
    mover->waypointMessages->RemoveAt(2);
    mover->StartCoroutine(mover->SendWaypointMessages());
    EXPECT_TRUE(scripttest::ScriptCalls().empty());
}

TEST_F(WaypointTest, AnEmptyMessageListSendsNothing)
{
    Ref<hoMove> mover = MessageMover(3);
    mover->currentPoint = 0;
    mover->StartCoroutine(mover->SendWaypointMessages());
    EXPECT_EQ(mover->waypointMessages->get_Count(), 0);
    EXPECT_TRUE(scripttest::ScriptCalls().empty());
}
} // namespace waypointtest
