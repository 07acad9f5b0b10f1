#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Scene/BackReferenceList.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
typedef SceneTest BackReferenceListTest;

// Every entry and its partner agree on where they are.
void ExpectConsistent(const BackReferenceList& list)
{
    for (size_t i = 0; i < list.Size(); i++)
    {
        const BackReferenceList::Entry& entry = list[i];
        if (entry.otherIndex == -1)
        {
            const BackReferenceNode* node = static_cast<const BackReferenceNode*>(entry.target);
            EXPECT_EQ(node->GetList(), &list) << "entry " << i;
            EXPECT_EQ(node->GetIndex(), int32_t(i)) << "entry " << i;
        }
        else
        {
            const BackReferenceList* other = static_cast<const BackReferenceList*>(entry.target);
            ASSERT_LT(size_t(entry.otherIndex), other->Size()) << "entry " << i;
            EXPECT_EQ((*other)[size_t(entry.otherIndex)].target, &list) << "entry " << i;
            EXPECT_EQ((*other)[size_t(entry.otherIndex)].otherIndex, int32_t(i)) << "entry " << i;
        }
    }
}

std::vector<const void*> Targets(const BackReferenceList& list)
{
    std::vector<const void*> targets;
    for (size_t i = 0; i < list.Size(); i++)
        targets.push_back(list[i].target);
    return targets;
}

TEST_F(BackReferenceListTest, NodesMoveBetweenListsAndDetach)
{
    BackReferenceList a(nullptr), b(nullptr);
    BackReferenceNode n0(nullptr), n1(nullptr), n2(nullptr), loose(nullptr);
    a.Add(n0);
    a.Add(n1);
    a.Add(n2);

    // n0 leaves A for B: A's last entry (n2) fills the hole and learns its new index.
    b.Add(n0);
    EXPECT_EQ(Targets(a), (std::vector<const void*>{&n2, &n1}));
    EXPECT_EQ(n2.GetIndex(), 0);
    EXPECT_EQ(n0.GetList(), &b);
    ExpectConsistent(a);
    ExpectConsistent(b);

    // Adding to the list it is already in keeps one entry.
    a.Add(n2);
    EXPECT_EQ(Targets(a), (std::vector<const void*>{&n1, &n2}));
    ExpectConsistent(a);

    loose.Detach(); // unregistered: nothing happens
    EXPECT_FALSE(loose.IsRegistered());
    EXPECT_EQ(loose.GetIndex(), -1);

    n2.Detach();
    EXPECT_EQ(Targets(a), (std::vector<const void*>{&n1}));
    EXPECT_FALSE(n2.IsRegistered());
    EXPECT_EQ(n2.GetIndex(), -1);

    // A node that goes away first leaves its list; a list that goes away first releases its nodes.
    {
        BackReferenceNode shortLived(nullptr);
        a.Add(shortLived);
    }
    EXPECT_EQ(Targets(a), (std::vector<const void*>{&n1}));
    {
        BackReferenceList shortLived(nullptr);
        shortLived.Add(n1);
    }
    EXPECT_FALSE(n1.IsRegistered());
    EXPECT_EQ(a.Size(), 0u);
}

TEST_F(BackReferenceListTest, ClearingALinkedListRemovesItFromItsPartners)
{
    BackReferenceList a(nullptr), b(nullptr), c(nullptr);
    BackReferenceNode n(nullptr);
    b.Add(n);
    a.LinkMutually(b); // b: n, a
    c.LinkMutually(b); // b: n, a, c
    a.LinkMutually(b); // linked twice: b: n, a, c, a
    a.Add(n);          // n leaves b: b: a(second), a, c
    a.LinkMutually(c);
    for (const BackReferenceList* list : {&a, &b, &c})
        ExpectConsistent(*list);
    EXPECT_EQ(Targets(b), (std::vector<const void*>{&a, &a, &c}));

    a.Clear();
    EXPECT_EQ(a.Size(), 0u);
    EXPECT_EQ(a.Capacity(), 0u);
    EXPECT_FALSE(n.IsRegistered());
    EXPECT_EQ(Targets(b), (std::vector<const void*>{&c}));
    EXPECT_EQ(Targets(c), (std::vector<const void*>{&b}));
    ExpectConsistent(b);
    ExpectConsistent(c);

    // Clearing an empty list leaves it empty; a list is never linked to itself.
    a.Clear();
    EXPECT_EQ(a.Capacity(), 0u);
    LogRecorder log;
    a.LinkMutually(a);
    EXPECT_EQ(a.Size(), 0u);
    EXPECT_NE(log.Find("linked to itself"), nullptr);
}

TEST_F(BackReferenceListTest, NotifyAllTellsOwnersFromLastToFirst)
{
    GameObject* gameObject = NewGameObject("Animated");
    Component* owners[3];
    for (Component*& owner : owners)
        owner = Add<MeshRenderer>(*gameObject);
    Component* controllerOwner = Add<MeshRenderer>(*gameObject);
    const int32_t id0 = owners[0]->GetInstanceID(), id1 = owners[1]->GetInstanceID(),
                  id2 = owners[2]->GetInstanceID();

    struct Case
    {
        const char* name;
        int detachWhenN2IsTold; // -1: none
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"nobody detaches", -1, {id2, id1, id0}},
        {"N2 detaches itself", 2, {id2, id1, id0}},
        // N2's entry moves into N1's place and is visited again; N1 is not told.
        {"N2 detaches N1", 1, {id2, id2, id0}},
    };
    for (const Case& c : cases)
    {
        BackReferenceList controller(controllerOwner);
        std::unique_ptr<BackReferenceNode> nodes[3];
        for (int i = 0; i < 3; i++)
        {
            nodes[i] = std::make_unique<BackReferenceNode>(owners[i]);
            controller.Add(*nodes[i]);
        }
        bool detached = false;
        AfterDelivery() = [&](Object* receiver, const std::string&) {
            if (receiver == owners[2] && !detached && c.detachWhenN2IsTold >= 0)
            {
                detached = true;
                nodes[c.detachWhenN2IsTold]->Detach();
            }
        };
        Deliveries().clear();
        controller.NotifyAll(kOnDidModifyAnimatorController);
        std::vector<int32_t> told;
        for (const Delivery& delivery : Deliveries())
        {
            EXPECT_EQ(delivery.message, "OnDidModifyAnimatorController");
            told.push_back(delivery.receiverID);
        }
        EXPECT_EQ(told, c.expected) << c.name;
        ExpectConsistent(controller);
        AfterDelivery() = nullptr;
    }

    // A linked list leads to its own owner.
    BackReferenceList controller(controllerOwner), clip(owners[0]);
    controller.LinkMutually(clip);
    Deliveries().clear();
    clip.NotifyAll(kOnDidModifyAnimatorController);
    ASSERT_EQ(Deliveries().size(), 1u);
    EXPECT_EQ(Deliveries()[0].receiverID, controllerOwner->GetInstanceID());
}
} // namespace
