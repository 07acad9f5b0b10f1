#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

namespace
{
class LoadedObjectQueueTest : public PersistentManagerTest
{
protected:
    std::vector<int32_t> FinishedIDs()
    {
        std::vector<int32_t> ids;
        for (const FinishLoadCall& call : FinishLoadLog())
            ids.push_back(call.instanceID);
        return ids;
    }
};
} // namespace

TEST_F(LoadedObjectQueueTest, QueueOfEachClass)
{
    const std::pair<int32_t, int> cases[] = {
        {95, 5},  // Animator, before the component rule
        {114, 7}, // MonoBehaviour
        {156, 6}, // TerrainData
        {50, 2},  {54, 2}, // rigid bodies
        {1, 4},   // GameObject
        {223, 3}, // Canvas, although a component
        {4, 4},   // any other component
        {28, 1},  // an asset
        {21, 1},  // another asset
        {47, 0},  // a game manager
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadedObjectQueue::QueueOfClass(c.first), c.second) << c.first;
}

TEST_F(LoadedObjectQueueTest, BatchRunsByClassThenInsertionOrInstanceID)
{
    // Created in this order, so the later ones have the lower (run-time) IDs.
    Object* gameObject = CreateStandIn<GameObject>();
    Object* transform = CreateStandIn<Transform>();
    Object* rigidbody = CreateStandIn<Rigidbody>();
    Object* script = CreateStandIn<MonoBehaviour>();
    Object* texture = CreateStandIn<Texture2D>();
    Object* manager = CreateStandIn<QualitySettings>();
    ASSERT_LT(transform->GetInstanceID(), gameObject->GetInstanceID());

    for (bool byID : {false, true})
    {
        LoadedObjectQueue queue(kMemTempAlloc);
        queue.Reserve(6);
        EXPECT_EQ(queue.GetQueue(0).Capacity(), 0u); // the manager queue is left as it is
        EXPECT_GE(queue.GetQueue(7).Capacity(), 6u);
        for (Object* object : {script, gameObject, transform, texture, rigidbody, manager})
            queue.Add(object);
        FinishLoadLog().clear();
        if (byID)
            queue.FinishLoadAllByID(3);
        else
            queue.FinishLoad(4);
        std::vector<int32_t> expected = {manager->GetInstanceID(), texture->GetInstanceID(), rigidbody->GetInstanceID()};
        if (byID)
            expected.insert(expected.end(), {transform->GetInstanceID(), gameObject->GetInstanceID()});
        else
            expected.insert(expected.end(), {gameObject->GetInstanceID(), transform->GetInstanceID()});
        expected.push_back(script->GetInstanceID());
        EXPECT_EQ(FinishedIDs(), expected) << (byID ? "by ID" : "insertion order");
        EXPECT_EQ(FinishLoadLog().front().mode, byID ? 3 : 4);
        queue.ClearAll();
        EXPECT_EQ(queue.GetTotalCount(), 0u);
        EXPECT_EQ(queue.GetQueue(7).Capacity(), 0u);
    }
}

TEST_F(LoadedObjectQueueTest, ScriptsRunByExecutionOrder)
{
    MonoBehaviour* early = CreateStandIn<MonoBehaviour>();
    MonoBehaviour* late = CreateStandIn<MonoBehaviour>();
    MonoBehaviour* lateToo = CreateStandIn<MonoBehaviour>();
    early->m_Order = -100; // created first: the highest (least negative) ID
    late->m_Order = 0;
    lateToo->m_Order = 0;
    ASSERT_GT(late->GetInstanceID(), lateToo->GetInstanceID());

    LoadedObjectQueue queue(kMemTempAlloc);
    for (Object* object : {static_cast<Object*>(lateToo), static_cast<Object*>(late), static_cast<Object*>(early)})
        queue.Add(object);
    queue.FinishLoad(4);
    // Order ascending whatever the IDs; equal orders with the higher ID first.
    EXPECT_EQ(FinishedIDs(), (std::vector<int32_t>{early->GetInstanceID(), late->GetInstanceID(), lateToo->GetInstanceID()}));

    FinishLoadLog().clear();
    queue.FinishLoadAllByID(3); // every queue by ID ascending, the script queue too
    EXPECT_EQ(FinishedIDs(), (std::vector<int32_t>{lateToo->GetInstanceID(), late->GetInstanceID(), early->GetInstanceID()}));
}

TEST_F(LoadedObjectQueueTest, ObjectDestroyedByAnEarlierFinishLoadIsSkipped)
{
    Object* killer = CreateStandIn<Texture2D>();
    Object* victim = CreateStandIn<Transform>();
    const int32_t victimID = victim->GetInstanceID();
    OnFinishLoad() = [&](Object& object, int32_t) {
        if (&object == killer)
            DeleteObjectImmediately(Object::FindLoadedObject(victimID));
    };
    LoadedObjectQueue queue(kMemTempAlloc);
    queue.Add(victim);
    queue.Add(killer);
    LogCapture log;
    queue.FinishLoad(4);
    EXPECT_EQ(FinishedIDs(), std::vector<int32_t>{killer->GetInstanceID()});
    EXPECT_EQ(log.Text(), "");
}

TEST_F(LoadedObjectQueueTest, RegisterObjectsEntersUnregisteredObjects)
{
    Object* first = Object::CreateObjectByClassID(28, 700002, kMemBaseObject, kCreateObjectFromNonMainThread);
    Object* second = Object::CreateObjectByClassID(1, 700004, kMemBaseObject, kCreateObjectFromNonMainThread);
    EXPECT_EQ(Object::FindLoadedObject(700002), nullptr);
    LoadedObjectQueue queue(kMemTempAlloc);
    queue.Add(first);
    queue.Add(second);
    queue.RegisterObjects();
    EXPECT_EQ(Object::FindLoadedObject(700002), first);
    EXPECT_EQ(Object::FindLoadedObject(700004), second);
    EXPECT_EQ(second->GetCachedClassID(), 1);
}
