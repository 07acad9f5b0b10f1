// User lists: nodes and linked lists that leave in constant time, and a last-first walk that survives
// receivers removing links.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Objects/UserList.h"

namespace
{
Object* Owner(int n)
{
    return reinterpret_cast<Object*>(uintptr_t(0x1000 * n));
}

TEST(UserList, AddUserMovesANodeAndClearSwapsTheLastIntoItsPlace)
{
    UserList a(Owner(1)), b(Owner(2));
    UserListNode first(Owner(10)), second(Owner(11)), third(Owner(12));
    a.AddUser(first);
    a.AddUser(second);
    a.AddUser(third);
    first.Clear();
    EXPECT_FALSE(first.IsConnected());
    EXPECT_EQ(first.GetIndex(), -1);
    ASSERT_EQ(a.GetSize(), 2u);
    EXPECT_EQ(a.GetNode(0), &third);
    EXPECT_EQ(third.GetIndex(), 0);
    b.AddUser(third);
    EXPECT_EQ(a.GetSize(), 1u);
    EXPECT_EQ(a.GetNode(0), &second);
    EXPECT_EQ(second.GetIndex(), 0);
    EXPECT_EQ(third.GetList(), &b);
    first.Clear();  // detached: nothing happens
}

TEST(UserList, LinkBothKeepsBackLinksThroughMovesAndClear)
{
    UserList asset(Owner(1)), controllerA(Owner(2)), controllerB(Owner(3));
    UserListNode node(Owner(4));
    asset.AddUser(node);
    UserList::LinkBoth(controllerA, asset);
    UserList::LinkBoth(controllerB, asset);
    ASSERT_EQ(asset.GetSize(), 3u);
    EXPECT_EQ(asset.GetLinkedList(1), &controllerA);
    controllerA.Clear();  // the asset's last link (controllerB) moves into place 1
    ASSERT_EQ(asset.GetSize(), 2u);
    EXPECT_EQ(asset.GetLinkedList(1), &controllerB);
    asset.Clear();
    EXPECT_EQ(controllerB.GetSize(), 0u);
    EXPECT_FALSE(node.IsConnected());
}

TEST(UserList, WalkGoesLastFirstAndSurvivesAReceiverClearingThreeLinks)
{
    UserList list(Owner(1));
    std::vector<std::unique_ptr<UserListNode>> nodes;
    for (int i = 0; i < 6; ++i)
    {
        nodes.push_back(std::make_unique<UserListNode>(Owner(10 + i)));
        list.AddUser(*nodes.back());
    }
    std::vector<Object*> delivered;
    list.ForEachUserLastFirst([&](Object* owner) {
        delivered.push_back(owner);
        // The fifth node's owner clears its own node and two others.
        if (owner == Owner(14))
        {
            nodes[4]->Clear();
            nodes[1]->Clear();
            nodes[0]->Clear();
        }
    });
    // After 15 and 14 the list is [13, 15, 12]: the walk goes on at min(3, size - 1) = 2 and down from there,
    // so the moved 15 is met once more; nothing is skipped or read past the end.
    EXPECT_EQ(delivered, (std::vector<Object*>{Owner(15), Owner(14), Owner(12), Owner(15), Owner(13)}));
    EXPECT_EQ(list.GetSize(), 3u);
}
} // namespace
