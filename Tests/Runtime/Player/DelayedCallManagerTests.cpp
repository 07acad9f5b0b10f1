// Delayed calls over a fake clock: a frame runs the manager at its run points, and each case schedules,
// cancels or destroys at chosen points and lists where its calls ran.
#include <functional>

#include "PlayerTestSupport.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/GameObject.h"

using namespace playertest;

namespace
{
class DelayedCallTest : public FrameTest
{
public:
    // Where the frame stands; callbacks log "<frame>/<phase>:<tag>".
    int frame = 0;
    std::string phase;
    std::vector<std::string> log;
    std::function<void(DelayedCallTest&)> beforePhase;
    int cleanups = 0;

    // The run points of a frame, with a point for Update (no delayed-call run) where scripts schedule.
    void RunFrame(double seconds)
    {
        frame++;
        Tick(seconds);
        struct Point
        {
            const char* name;
            int32_t mask;
        };
        static const Point points[] = {{"early", 4}, {"update", 0}, {"afterUpdate", 2}, {"afterLate", 2}, {"end", 32}};
        for (const Point& point : points)
        {
            phase = point.name;
            if (beforePhase)
                beforePhase(*this);
            if (point.mask != 0)
                calls->Update(point.mask);
        }
    }

    bool At(int atFrame, const char* atPhase) const { return frame == atFrame && phase == atPhase; }

    // User data of every call: the test and the tag.
    struct Tagged
    {
        DelayedCallTest* test;
        std::string tag;
    };
    Tagged* Tag(const char* tag) { return new Tagged{this, tag}; }
    static void Logged(Object*, void* userData)
    {
        Tagged* tagged = static_cast<Tagged*>(userData);
        DelayedCallTest& test = *tagged->test;
        test.log.push_back(std::to_string(test.frame) + "/" + test.phase + ":" + tagged->tag);
        if (test.onCall)
            test.onCall(tagged->tag);
    }
    static void Cleanup(void* userData)
    {
        Tagged* tagged = static_cast<Tagged*>(userData);
        tagged->test->cleanups++;
        delete tagged;
    }
    void Schedule(Object* object, const char* tag, int32_t mode, float delay, float repeatRate = 0.0f)
    {
        calls->ScheduleCall(&Logged, object, Tag(tag), &Cleanup, mode, delay, repeatRate);
    }
    // Cancels the object's logged calls with that tag only.
    void CancelTagged(Object* object, const char* tag)
    {
        calls->CancelCalls(
            object->GetInstanceID(), &Logged,
            [](void* userData, void* cancelData) {
                return static_cast<Tagged*>(userData)->tag == static_cast<const char*>(cancelData);
            },
            const_cast<char*>(tag));
    }
    std::function<void(const std::string&)> onCall;
    Object* rescheduleOn = nullptr;
};

TEST_F(DelayedCallTest, CallsRunAtTheirRunPointsInDueOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(DelayedCallTest&, Object*)> setUp;
        int frames;
        std::vector<std::string> expected;
        int expectedCleanups; // by the end of the case, ClearAll included
    };
    const Case cases[] = {
        {"delay 0, mask 2, from inside Update: right after Update",
         [](DelayedCallTest& t, Object* o) {
             t.beforePhase = [o](DelayedCallTest& t) {
                 if (t.At(1, "update"))
                     t.Schedule(o, "a", 2, 0.0f);
             };
         },
         2, {"1/afterUpdate:a"}, 1},
        {"scheduled from a callback of the update after Update: after LateUpdate",
         [](DelayedCallTest& t, Object* o) {
             t.Schedule(o, "a", 2, 0.0f);
             t.onCall = [&t, o](const std::string& tag) {
                 if (tag == "a")
                     t.Schedule(o, "b", 2, 0.0f);
             };
         },
         2, {"1/afterUpdate:a", "1/afterLate:b"}, 2},
        {"mask 10, delay 0: never in the frame of scheduling",
         [](DelayedCallTest& t, Object* o) {
             t.beforePhase = [o](DelayedCallTest& t) {
                 if (t.At(1, "early"))
                     t.Schedule(o, "a", 10, 0.0f);
             };
         },
         3, {"2/afterUpdate:a"}, 1},
        {"equal due times run in scheduling order",
         [](DelayedCallTest& t, Object* o) {
             t.Schedule(o, "a", 4, 0.5f);
             t.Schedule(o, "b", 4, 0.5f);
             t.Schedule(o, "c", 4, 0.2f);
         },
         4, {"1/early:c", "2/early:a", "2/early:b"}, 3},
        {"repeating every 0.5 s counts from the due time, not from the frame",
         [](DelayedCallTest& t, Object* o) { t.Schedule(o, "r", 2, 1.05f, 0.5f); },
         9, {"4/afterUpdate:r", "6/afterUpdate:r", "7/afterUpdate:r", "9/afterUpdate:r"}, 1},
        {"a call cancelled by another call of the same update does not run",
         [](DelayedCallTest& t, Object* o) {
             t.Schedule(o, "a", 2, 0.0f);
             t.Schedule(o, "b", 2, 0.0f);
             t.onCall = [&t, o](const std::string& tag) {
                 if (tag == "a")
                     t.calls->CancelCalls(o->GetInstanceID(), &DelayedCallTest::Logged);
             };
         },
         2, {"1/afterUpdate:a"}, 2},
        {"the object destroyed before the due time: no call, one cleanup",
         [](DelayedCallTest& t, Object* o) {
             t.Schedule(o, "a", 3, 0.5f);
             t.Schedule(nullptr, "none", 3, 0.0f);
             t.beforePhase = [o](DelayedCallTest& t) {
                 if (t.At(1, "end"))
                     DeleteObjectImmediately(o);
             };
         },
         4, {}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Frames of 0.3 s, starting at game time 0.02.
        time->ResetClocks();
        WarmUp();
        frame = 0;
        log.clear();
        cleanups = 0;
        beforePhase = nullptr;
        onCall = nullptr;
        Object* object = NewObject();
        const int32_t objectID = object->GetInstanceID();
        c.setUp(*this, object);
        for (int i = 0; i < c.frames; i++)
            RunFrame(0.3);
        EXPECT_EQ(log, c.expected);
        calls->ClearAll();
        EXPECT_EQ(cleanups, c.expectedCleanups);
        EXPECT_EQ(calls->GetCallCount(), 0u);
        DeleteObjectImmediately(Object::FindLoadedObject(objectID));
    }
}

TEST_F(DelayedCallTest, CancellingRunsEachCleanupAndHonoursThePredicate)
{
    Object* object = NewObject();
    Object* other = NewObject();
    Schedule(object, "keep", 2, 1.0f);
    Schedule(object, "drop", 2, 1.0f);
    Schedule(other, "drop", 2, 1.0f);
    CancelTagged(object, "drop");
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(calls->GetCallCount(), 2u);
    calls->CancelCallsOfEither(other->GetInstanceID(), nullptr, &DelayedCallTest::Logged);
    EXPECT_EQ(cleanups, 2);
    EXPECT_TRUE(calls->HasCalls(object->GetInstanceID(), &DelayedCallTest::Logged));
    // The destructor's ClearAll runs the last cleanup.
    SetGlobalManager(kDelayedCallManager, nullptr);
    DeleteObjectImmediately(calls);
    calls = nullptr;
    EXPECT_EQ(cleanups, 3);
}

// An object's records go in due order (equal due times in the order they were scheduled), whatever order they were
// scheduled in, and only its own; a repeating record re-scheduled by a run is still the object's; a cleanup that
// schedules another matching call for the object sees that one cancelled too.
TEST_F(DelayedCallTest, CancellingTakesTheObjectsRecordsInDueOrderOnly)
{
    static std::vector<std::string>* s_Order;
    std::vector<std::string> order;
    s_Order = &order;
    struct Recorded
    {
        static void Cleanup(void* userData)
        {
            Tagged* tagged = static_cast<Tagged*>(userData);
            s_Order->push_back(tagged->tag);
            if (tagged->tag == "second")
                tagged->test->Schedule(tagged->test->rescheduleOn, "late", 2, 9.0f);
            tagged->test->cleanups++;
            delete tagged;
        }
    };
    WarmUp();
    Object* object = NewObject();
    Object* other = NewObject();
    rescheduleOn = object;
    const auto schedule = [&](Object* on, const char* tag, float delay, float repeat = 0.0f) {
        calls->ScheduleCall(&Logged, on, Tag(tag), &Recorded::Cleanup, 2, delay, repeat);
    };
    schedule(object, "third", 3.0f);
    schedule(other, "other", 0.5f);
    schedule(object, "first", 1.0f);
    schedule(object, "second", 2.0f);
    schedule(object, "second-equal", 2.0f);
    schedule(object, "repeating", 0.25f, 5.0f);
    RunFrame(0.5); // the repeating record runs once and is scheduled again
    ASSERT_EQ(log, (std::vector<std::string>{"1/afterUpdate:repeating"}));
    calls->CancelCalls(object->GetInstanceID(), &DelayedCallTest::Logged);
    // "late" (scheduled by the second's cleanup, with the plain cleanup) went as well: six cleanups.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second-equal", "third", "repeating"}));
    EXPECT_EQ(cleanups, 6);
    EXPECT_FALSE(calls->HasCalls(object->GetInstanceID(), &DelayedCallTest::Logged));
    EXPECT_TRUE(calls->HasCalls(other->GetInstanceID(), &DelayedCallTest::Logged));
    EXPECT_EQ(calls->GetCallCount(), 1u);
    calls->CancelCalls(other->GetInstanceID(), &DelayedCallTest::Logged);
    EXPECT_EQ(order.back(), "other");
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

// An object's only record is kept apart from the ordered set its later records go to: a second record scheduled
// to run earlier still goes first, asking and cancelling see either kind, and an object left with none starts over.
TEST_F(DelayedCallTest, AnObjectsFirstRecordAndItsLaterOnesKeepTheDueOrder)
{
    DelayedCall* const other = [](Object*, void*) {};
    WarmUp();
    Object* object = NewObject();
    Schedule(object, "late", 2, 0.3f);
    EXPECT_TRUE(calls->HasCalls(object->GetInstanceID(), &DelayedCallTest::Logged));
    EXPECT_FALSE(calls->HasCalls(object->GetInstanceID(), other));
    calls->CancelCalls(object->GetInstanceID(), other);
    EXPECT_EQ(cleanups, 0);
    Schedule(object, "early", 2, 0.1f);
    Schedule(object, "drop", 2, 0.2f);
    CancelTagged(object, "drop");
    EXPECT_EQ(cleanups, 1);
    RunFrame(0.2);
    RunFrame(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"1/afterUpdate:early", "2/afterUpdate:late"}));
    EXPECT_FALSE(calls->HasCalls(object->GetInstanceID(), &DelayedCallTest::Logged));

    Schedule(object, "again", 2, 0.1f);
    Schedule(object, "never", 2, 5.0f);
    CancelTagged(object, "never");
    RunFrame(0.2);
    EXPECT_EQ(log.back(), "3/afterUpdate:again");
    EXPECT_EQ(calls->GetCallCount(), 0u);
    EXPECT_EQ(cleanups, 5);
}

TEST_F(DelayedCallTest, DestroyObjectLaterDestroysAtTheNextAfterUpdateRun)
{
    WarmUp();
    scenetest::Halo* behaviour = NewUpdater("a");
    Orvel::GameObject* gameObject = behaviour->GetGameObjectPtr();
    const int32_t id = gameObject->GetInstanceID();
    const int32_t behaviourID = behaviour->GetInstanceID();
    DestroyObjectLater(gameObject, 0.0f);
    EXPECT_NE(Object::FindLoadedObject(id), nullptr);
    calls->Update(kRunAfterUpdate);
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(behaviourID), nullptr);

    Object* later = NewObject();
    const int32_t laterID = later->GetInstanceID();
    DestroyObjectLater(later, 1.0f);
    Tick(0.3);
    calls->Update(kRunAfterFixedStep);
    EXPECT_NE(Object::FindLoadedObject(laterID), nullptr);
    Tick(0.3);
    Tick(0.3);
    Tick(0.3);
    calls->Update(kRunAfterFixedStep);
    EXPECT_EQ(Object::FindLoadedObject(laterID), nullptr);
}
} // namespace
