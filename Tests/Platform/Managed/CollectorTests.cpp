#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/ObjectLifetime.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

namespace
{
// Two nodes pointing at each other; returns a weak reference to the first.
managed::WeakRef<Node> MakeCycle(Ref<Node>* keep = nullptr)
{
    Ref<Node> a = managed::New<Node>();
    Ref<Node> b = managed::New<Node>();
    a->m_Next = b;
    b->m_Next = a;
    if (keep)
        *keep = a;
    return managed::WeakRef<Node>(a);
}
} // namespace

TEST(Collector, UnreachableCycleIsFreedByAFullCollection)
{
    int before = Node::s_Alive;
    managed::WeakRef<Node> weak = MakeCycle();
    EXPECT_EQ(Node::s_Alive, before + 2);  // counting alone cannot free a cycle
    EXPECT_TRUE(weak.IsAlive());
    EXPECT_GE(managed::CollectGarbage(), 2u);
    EXPECT_EQ(Node::s_Alive, before);
    EXPECT_FALSE(weak.IsAlive());
}

TEST(Collector, CycleHeldFromALocalOrAHandleSurvives)
{
    int before = Node::s_Alive;
    {
        Ref<Node> local;
        MakeCycle(&local);
        managed::CollectGarbage();
        EXPECT_EQ(Node::s_Alive, before + 2);
        EXPECT_NE(local->m_Next->m_Next, nullptr);
    }
    managed::CollectGarbage();
    EXPECT_EQ(Node::s_Alive, before);

    Ref<Node> held;
    MakeCycle(&held);
    managed::GCHandle handle = managed::GCHandleNew(held);
    held = nullptr;
    managed::CollectGarbage();
    EXPECT_EQ(Node::s_Alive, before + 2);
    Ref<System::Object> target = managed::GCHandleGetTarget(handle);
    EXPECT_EQ(target->m_Class, Node::Class());
    target = nullptr;
    managed::GCHandleFree(handle);
    managed::CollectGarbage();
    EXPECT_EQ(Node::s_Alive, before);
}

TEST(Collector, ReferencesFromUndeclaredPlacesOnlyKeepAlive)
{
    int before = Node::s_Alive;
    // A cycle through an array of references is found too.
    {
        Ref<Node> node = managed::New<Node>();
        Ref<managed::Array<Node>> array = managed::Array<Node>::New(1);
        (*array)[0] = node;
        node->m_Payload = array;
    }
    managed::CollectGarbage();
    EXPECT_EQ(Node::s_Alive, before);
    // A weak handle does not keep its target.
    Ref<Node> node = managed::New<Node>();
    managed::GCHandle weak = managed::GCHandleNewWeak(node);
    EXPECT_EQ(managed::GCHandleGetTarget(weak), node);
    node = nullptr;
    EXPECT_EQ(managed::GCHandleGetTarget(weak), nullptr);
    managed::GCHandleFree(weak);
}

TEST(Collector, WalkReportsOnlyReachableObjectsOfTheFilterClass)
{
    Ref<Node> root = managed::New<Node>();
    Ref<Node> child = managed::New<Node>();
    Ref<Node> unreachable = managed::New<Node>();
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    root->m_Next = child;
    child->m_Payload = behaviour;
    child->m_Next = root;  // a cycle is walked once
    Behaviour::s_Shared = System::String::New("static");

    struct Found
    {
        std::vector<System::Object*> objects;
        int batches = 0;
    } found;
    managed::LivenessState* state = managed::LivenessBegin(
        Node::Class(), 1,
        [](System::Object** objects, size_t count, void* user) {
            auto* f = static_cast<Found*>(user);
            f->objects.insert(f->objects.end(), objects, objects + count);
            ++f->batches;
        },
        &found, nullptr, nullptr);
    managed::LivenessFromRoot(root, state);
    managed::LivenessEnd(state);
    EXPECT_EQ(found.objects.size(), 2u);
    EXPECT_EQ(found.batches, 2);
    EXPECT_EQ(std::count(found.objects.begin(), found.objects.end(), unreachable.Get()), 0);

    found = Found();
    state = managed::LivenessBegin(System::String::Class(), 16,
                                   [](System::Object** objects, size_t count, void* user) {
                                       auto* f = static_cast<Found*>(user);
                                       f->objects.insert(f->objects.end(), objects, objects + count);
                                   },
                                   &found, nullptr, nullptr);
    managed::LivenessFromStatics(state);
    managed::LivenessEnd(state);
    EXPECT_NE(std::find(found.objects.begin(), found.objects.end(), Behaviour::s_Shared.Get()), found.objects.end());
    Behaviour::s_Shared = nullptr;
    root->m_Next = nullptr;
}

TEST(Collector, EngineFinalizersRunOnTheMainThreadWhenDroppedElsewhere)
{
    Ref<EngineHandle> handle = managed::New<EngineHandle>();
    int before = EngineHandle::s_Finalized;
    // Pretend this test thread is the main thread: the runtime's own notion comes from start-up.
    managed::SetMainThreadForTests(true);
    std::thread worker([moved = std::move(handle)]() mutable { moved = nullptr; });
    worker.join();
    EXPECT_EQ(EngineHandle::s_Finalized, before);
    EXPECT_EQ(managed::PendingFinalizerCount(), 1u);
    managed::RunPendingFinalizers();
    EXPECT_EQ(EngineHandle::s_Finalized, before + 1);
    EXPECT_TRUE(EngineHandle::s_FinalizedOnMain);
    managed::SetMainThreadForTests(false);
}

TEST(Collector, LongChainsAreReleasedWithoutDeepRecursion)
{
    int before = Node::s_Alive;
    {
        Ref<Node> head = managed::New<Node>();
        Node* tail = head;
        for (int i = 0; i < 200000; ++i)
        {
            tail->m_Next = managed::New<Node>();
            tail = tail->m_Next;
        }
    }
    EXPECT_EQ(Node::s_Alive, before);
}

// The search starts from objects whose count dropped to a value above zero; objects that die
// leave the candidate buffer, and a collection empties it.
TEST(Collector, CandidatesAreObjectsWhoseCountDroppedAboveZero)
{
    managed::CollectGarbage();
    ASSERT_EQ(managed::CycleCandidateCount(), 0u);
    Ref<Node> held = managed::New<Node>();
    {
        Ref<Node> copy = held;  // dropping the copy leaves a count: a candidate
    }
    EXPECT_EQ(managed::CycleCandidateCount(), 1u);
    {
        Ref<Node> again = held;  // already a candidate: listed once
    }
    EXPECT_EQ(managed::CycleCandidateCount(), 1u);
    Ref<Node> other = managed::New<Node>();
    {
        Ref<Node> copy = other;
    }
    EXPECT_EQ(managed::CycleCandidateCount(), 2u);
    held = nullptr;  // dies: leaves the buffer, the other entry stays reachable
    EXPECT_EQ(managed::CycleCandidateCount(), 1u);
    {
        Ref<System::String> text = System::String::New("untracked");
        Ref<System::String> copy = text;  // strings hold no references: never candidates
    }
    EXPECT_EQ(managed::CycleCandidateCount(), 1u);
    EXPECT_EQ(managed::CollectGarbage(), 0u);
    EXPECT_EQ(managed::CycleCandidateCount(), 0u);
    EXPECT_EQ(other->GetRefCount(), 1u);  // the collector gave back the count it took
}

// A garbage cycle reached from a live candidate is found; live objects it points at survive, and
// a cycle whose member is held from outside stays whole.
TEST(Collector, SearchSplitsLiveAndGarbageAmongWhatCandidatesReach)
{
    int before = Node::s_Alive;
    Ref<Node> outside = managed::New<Node>();
    managed::WeakRef<Node> weak;
    {
        Ref<Node> a = managed::New<Node>();
        Ref<Node> b = managed::New<Node>();
        Ref<Node> c = managed::New<Node>();
        a->m_Next = b;
        b->m_Next = c;
        c->m_Next = a;
        c->m_Payload = outside;  // garbage pointing at a live object
        weak = a;
    }
    Ref<Node> keptHead;
    {
        Ref<Node> x = managed::New<Node>();
        Ref<Node> y = managed::New<Node>();
        x->m_Next = y;
        y->m_Next = x;
        keptHead = y;
    }
    EXPECT_EQ(managed::CollectGarbage(), 3u);
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_EQ(Node::s_Alive, before + 3);
    EXPECT_EQ(outside->GetRefCount(), 1u);
    EXPECT_NE(keptHead->m_Next->m_Next, nullptr);
    keptHead->m_Next = nullptr;
    keptHead = nullptr;
    outside = nullptr;
    managed::CollectGarbage();
    EXPECT_EQ(Node::s_Alive, before);
}

// A thread that is not attached drops the last outside reference of candidates while the main
// thread collects: the collector holds what it examines, so nothing it reads is freed under it.
TEST(Collector, ObjectsDroppedByAnEndingThreadDuringACollectionAreNotReadFreed)
{
    int before = Node::s_Alive;
    managed::SetMainThreadForTests(true);
    for (int round = 0; round < 200; ++round)
    {
        std::vector<Ref<Node>> batch;
        for (int i = 0; i < 16; ++i)
        {
            Ref<Node> a = managed::New<Node>();
            Ref<Node> b = managed::New<Node>();
            a->m_Next = b;
            b->m_Next = a;
            batch.push_back(a);
        }
        std::thread ending([held = std::move(batch)]() mutable {
            for (Ref<Node>& node : held)
                node = nullptr;  // each release may race the collection's snapshot
        });
        managed::CollectGarbage();
        ending.join();
    }
    managed::CollectGarbage();
    managed::SetMainThreadForTests(false);
    EXPECT_EQ(Node::s_Alive, before);
}

// The script's GC.Collect, called through its record as script code binds it.
TEST(Collector, ScriptGCCollectFreesCycles)
{
    int before = Node::s_Alive;
    managed::WeakRef<Node> weak = MakeCycle();
    const managed::ClassRecord* gc = managed::ClassFromFullName("System.GC");
    ASSERT_NE(gc, nullptr);
    const managed::MethodRecord* collect = gc->FindMethod("Collect", 0, managed::kSearchStaticOnly);
    ASSERT_NE(collect, nullptr);
    Ref<System::Object> exception;
    managed::InvokeMethod(collect, nullptr, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_EQ(Node::s_Alive, before);
}
