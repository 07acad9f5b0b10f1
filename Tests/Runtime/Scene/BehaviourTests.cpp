// Behaviours joining and leaving the update managers, and the managers' walks while members enable,
// disable, add or destroy each other.
#include <stdexcept>

#include "Runtime/Scene/DestroyObjects.h"
#include "SceneTestSupport.h"
#include "UpdateRecorder.h"

using namespace Orvel;
using namespace scenetest;

namespace scenetest
{
IMPLEMENT_OBJECT_CLASS(Halo)
}

namespace
{
[[maybe_unused]] const bool s_UpdaterRegistered = [] {
    REGISTER_CLASS_CALLBACKS(Halo, nullptr, nullptr, nullptr);
    return true;
}();

typedef std::vector<std::string> Calls;

class BehaviourTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        UpdateCalls().clear();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        UpdateCalls().clear();
    }

    // A behaviour on its own game object, joining with the order when the object is active.
    static Halo* NewUpdater(const char* tag, int32_t order = 0, bool active = true)
    {
        GameObject* gameObject = NewGameObject(tag, active);
        Halo* behaviour = static_cast<Halo*>(
            Object::CreateObjectByClassID(Halo::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->tag = tag;
        behaviour->executionOrder = order;
        gameObject->AttachComponent(*behaviour);
        return behaviour;
    }

    static Calls Frame()
    {
        UpdateCalls().clear();
        GetBehaviourManager().Update();
        return UpdateCalls();
    }
};

TEST_F(BehaviourTest, ExecutionOrdersRunAscendingAndAdditionOrderIsKeptFromFrameToFrame)
{
    NewUpdater("a", 10);
    NewUpdater("b", 0);
    NewUpdater("c", -5);
    NewUpdater("d", 0);
    EXPECT_EQ(Frame(), (Calls{"cU", "bU", "dU", "aU"}));
    EXPECT_EQ(Frame(), (Calls{"cU", "bU", "dU", "aU"}));

    UpdateCalls().clear();
    GetFixedBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    EXPECT_EQ(UpdateCalls(), (Calls{"cF", "bF", "dF", "aF", "cL", "bL", "dL", "aL"}));
}

TEST_F(BehaviourTest, MembersChangedDuringTheWalkFollowTheListRules)
{
    Halo* a = NewUpdater("a");
    Halo* b = NewUpdater("b");
    Halo* c = NewUpdater("c");
    Halo* late = NewUpdater("n", 0, false);
    late->GetGameObjectPtr()->SetActive(false);

    // a disables b before its turn; c disables itself and enables itself again; a activates n.
    a->onCall = [&](char) {
        b->SetEnabled(false);
        late->GetGameObjectPtr()->SetActive(true);
    };
    c->onCall = [&](char) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (Calls{"aU", "cU"}));

    // Re-enabled and added members wait in the pending list, then follow in the order they came.
    a->onCall = nullptr;
    c->onCall = nullptr;
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), (Calls{"aU", "nU", "cU", "bU"}));
}

TEST_F(BehaviourTest, AMemberDestroyedBeforeItsTurnIsNotCalled)
{
    Halo* a = NewUpdater("a");
    Halo* b = NewUpdater("b");
    NewUpdater("c");
    a->onCall = [&](char) {
        if (b != nullptr)
            DestroyObjectFully(b->GetGameObjectPtr(), false);
        b = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"aU", "cU"}));
    EXPECT_EQ(Frame(), (Calls{"aU", "cU"}));
}

// Members that leave leave holes in their order's table, closed up between walks: the walk must step over
// them, keep everyone's order, and a member must still find its own place after the closing up.
TEST_F(BehaviourTest, MembersLeavingAndComingBackKeepTheirOrderThroughTheClosingUp)
{
    Halo* a = NewUpdater("a");
    Halo* b = NewUpdater("b");
    NewUpdater("c");
    Halo* d = NewUpdater("d");
    Halo* e = NewUpdater("e");
    Halo* f = NewUpdater("f");
    Halo* g = NewUpdater("g");
    Halo* h = NewUpdater("h");
    NewUpdater("z", 5);
    Halo* n = NewUpdater("n", 5, false);
    n->GetGameObjectPtr()->SetActive(false);

    // During the walk: b takes four members out (one for good), brings one back and wakes a member of a
    // later order; none of them is called by this walk.
    b->onCall = [&](char) {
        d->SetEnabled(false);
        e->SetEnabled(false);
        f->SetEnabled(false);
        DestroyObjectFully(g->GetGameObjectPtr(), false);
        d->SetEnabled(true);
        n->GetGameObjectPtr()->SetActive(true);
    };
    EXPECT_EQ(Frame(), (Calls{"aU", "bU", "cU", "hU", "zU"}));
    b->onCall = nullptr;
    EXPECT_EQ(Frame(), (Calls{"aU", "bU", "cU", "hU", "dU", "zU", "nU"}));

    // Between walks: the ones coming back join at the end, after the holes are closed up.
    e->SetEnabled(true);
    f->SetEnabled(true);
    a->SetEnabled(false);
    b->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (Calls{"cU", "hU", "dU", "eU", "fU", "aU", "zU", "nU"}));

    // Each member leaves from its own place after the moves.
    h->SetEnabled(false);
    f->SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"cU", "dU", "eU", "aU", "zU", "nU"}));
    EXPECT_FALSE(h->IsAddedToManager());
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), (Calls{"cU", "dU", "eU", "aU", "bU", "zU", "nU"}));
}

TEST_F(BehaviourTest, RegistrationFollowsTheSwitchAndTheActiveState)
{
    Halo* behaviour = NewUpdater("a", 0, false);
    EXPECT_FALSE(behaviour->IsAddedToManager());

    // On an inactive game object the switch is stored and nothing registers.
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_EQ(behaviour->joinCount, 0);
    EXPECT_TRUE(Frame().empty());

    behaviour->GetGameObjectPtr()->SetActive(true);
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->joinCount, 1);
    behaviour->SetEnabled(true); // its current value: nothing at all
    EXPECT_EQ(behaviour->joinCount, 1);
    EXPECT_EQ(behaviour->leaveCount, 0);
    EXPECT_EQ(Frame(), (Calls{"aU"}));

    behaviour->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->leaveCount, 1);
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(behaviour->GetEnabled());
}

TEST_F(BehaviourTest, MembersNotReachedWhenAnExceptionLeavesTheWalkAreCalledAgainLater)
{
    Halo* a = NewUpdater("a");
    NewUpdater("b");
    NewUpdater("c", 5);
    bool thrown = false;
    a->onCall = [&](char) {
        if (!thrown)
        {
            thrown = true;
            throw std::runtime_error("update failed");
        }
    };
    UpdateCalls().clear();
    EXPECT_THROW(GetBehaviourManager().Update(), std::runtime_error);
    EXPECT_EQ(UpdateCalls(), (Calls{"aU"}));
    EXPECT_EQ(Frame(), (Calls{"aU", "bU", "cU"}));
}

// A walker that marks where each of its runs begins and ends.
size_t WalkHaloRun(BehaviourTable& members, size_t index, size_t end)
{
    UpdateCalls().push_back("(");
    for (; index < end; index++)
    {
        Behaviour* behaviour = members.BehaviourAt(index);
        if (behaviour == nullptr)
            continue;
        if (!members.IsWalkedAt(index))
            break;
        static_cast<Halo*>(behaviour)->RunCall();
    }
    UpdateCalls().push_back(")");
    return index;
}

TEST_F(BehaviourTest, MembersWithAWalkerAreCalledInRunsInTheirPlacesAndFollowTheListRules)
{
    auto walked = [](const char* tag, int32_t order = 0) {
        Halo* halo = NewUpdater(tag, order, false);
        halo->updateWalker = &WalkHaloRun;
        halo->GetGameObjectPtr()->SetActive(true);
        return halo;
    };
    Halo* a = walked("a");
    NewUpdater("b");
    Halo* c = walked("c");
    Halo* d = walked("d");
    Halo* e = walked("e");
    walked("f", 5);
    EXPECT_EQ(Frame(), (Calls{"(", "aR", ")", "bU", "(", "cR", "dR", "eR", ")", "(", "fR", ")"}));

    // c destroys d before its turn and adds g, which waits for the next walk; e goes on in the same run.
    Halo* g = nullptr;
    c->onCall = [&](char) {
        if (d != nullptr)
            DestroyObjectFully(d->GetGameObjectPtr(), false);
        d = nullptr;
        if (g == nullptr)
            g = walked("g");
    };
    EXPECT_EQ(Frame(), (Calls{"(", "aR", ")", "bU", "(", "cR", "eR", ")", "(", "fR", ")"}));
    c->onCall = nullptr;
    e->SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"(", "aR", ")", "bU", "(", "cR", "gR", ")", "(", "fR", ")"}));
    a->SetEnabled(false);
    e->SetEnabled(true);
    EXPECT_EQ(Frame(), (Calls{"bU", "(", "cR", "gR", "eR", ")", "(", "fR", ")"}));

    // A table's walked members share its first walker: one given another is called one by one, in its place.
    Halo* h = NewUpdater("h", 0, false);
    h->updateWalker = [](BehaviourTable&, size_t index, size_t) -> size_t {
        ADD_FAILURE() << "a second walker in one table was called";
        return index + 1;
    };
    h->GetGameObjectPtr()->SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"bU", "(", "cR", "gR", "eR", ")", "hU", "(", "fR", ")"}));
}

TEST_F(BehaviourTest, DestroyingAManagerLeavesItsMembersUnlinked)
{
    BehaviourListNode node;
    {
        BehaviourManager manager;
        manager.AddBehaviour(node, 3);
        EXPECT_TRUE(node.IsInList());
    }
    EXPECT_FALSE(node.IsInList());
    node.RemoveFromList(); // unlinked: nothing
}
} // namespace
