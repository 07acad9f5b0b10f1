#include <gtest/gtest.h>

#include "Platform/Net/NetBitStream.h"
#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/ViewIDBatchAllocator.h"

TEST(NetworkViewID, TextForms)
{
    EXPECT_EQ(NetworkViewID().ToString(), "AllocatedID: 0");
    EXPECT_EQ((NetworkViewID{3, 17, 1}).ToString(), "SceneID: 17 Level Prefix: 3");
    EXPECT_EQ(NetworkViewID::Allocated(250).ToString(), "AllocatedID: 250");
    EXPECT_NE((NetworkViewID{1, 5, 1}), (NetworkViewID{0, 5, 1}));
}

TEST(NetworkViewID, EachFormTakesItsSizeAndReadsBack)
{
    struct Case
    {
        NetworkViewID id;
        size_t bits;
    } cases[] = {
        {NetworkViewID{15, 1023, 1}, 16}, {NetworkViewID{0, 1024, 1}, 32},    {NetworkViewID{16, 5, 1}, 32},
        {NetworkViewID{32767, 16383, 1}, 32}, {NetworkViewID::Allocated(16383), 16}, {NetworkViewID::Allocated(16384), 32},
        {NetworkViewID::Allocated(536870911), 32},
    };
    for (const Case& c : cases)
    {
        NetBitStream stream;
        ASSERT_TRUE(c.id.Write(stream)) << c.id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits) << c.id.ToString();
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(back, c.id) << c.id.ToString();
    }
}

TEST(NetworkViewID, IdsOutsideTheEncodableRangesAreRefusedAndAppendNothing)
{
    for (const NetworkViewID& id : {NetworkViewID{0, 16384, 1}, NetworkViewID{32768, 1, 1}, NetworkViewID::Allocated(536870912)})
    {
        NetBitStream stream;
        EXPECT_FALSE(id.Write(stream)) << id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    }
}

TEST(NetworkViewID, ReadChecksTheBitsLeft)
{
    NetBitStream exact;
    ASSERT_TRUE(NetworkViewID::Allocated(77).Write(exact));
    NetworkViewID id;
    EXPECT_TRUE(id.Read(exact));
    EXPECT_EQ(id.m_ID, 77u);

    // 15 bits of a 16-bit form: false and zero.
    NetBitStream shortStream;
    for (int i = 0; i < 15; ++i)
        shortStream.WriteBit(i % 3 == 0);
    id = NetworkViewID{9, 9, 1};
    EXPECT_FALSE(id.Read(shortStream));
    EXPECT_TRUE(id.IsZero());

    // Bits 1, 1 and 62 more: the 64-bit form, three bits consumed, number 0.
    NetBitStream wide;
    wide.WriteBit(true);
    wide.WriteBit(true);
    for (int i = 0; i < 62; ++i)
        wide.WriteBit(true);
    EXPECT_TRUE(id.Read(wide));
    EXPECT_EQ(id.m_ID, 0u);
    EXPECT_EQ(id.m_Type, 0u);
    EXPECT_EQ(wide.GetReadOffset(), 3u);

    // A long form announced with only 16 bits present.
    NetBitStream cut;
    cut.WriteBit(true);
    cut.WriteBit(false);
    for (int i = 0; i < 14; ++i)
        cut.WriteBit(false);
    EXPECT_FALSE(id.Read(cut));
    EXPECT_TRUE(id.IsZero());
}

TEST(ViewIDBatchAllocator, OwnersOnServerAndClient)
{
    ViewIDBatchAllocator server;
    server.Clear(50, 100, 0, 0);
    EXPECT_EQ(server.AllocateBatch(5), 0);
    EXPECT_EQ(server.AllocateBatch(7), 1);
    EXPECT_EQ(server.FindOwner(49, 0), 5);
    EXPECT_EQ(server.FindOwner(50, 0), 7);
    EXPECT_EQ(server.FindOwner(100, 0), -1); // a batch never handed out
    EXPECT_EQ(server.FindOwner(100, 1), 0);  // scene IDs belong to the server

    ViewIDBatchAllocator client;
    client.Clear(50, 100, 0, 3);
    client.FeedBatch(2);
    EXPECT_EQ(client.FindOwner(120, 0), 3);
    EXPECT_EQ(client.FindOwner(10, 0), 0); // a batch it never got: the server's
    ViewIDBatchAllocator empty;
    empty.Clear(0, 100, 0, 1);
    EXPECT_EQ(empty.FindOwner(12345, 0), -1);
}

TEST(ViewIDBatchAllocator, HandsOutIdsOfTheReceivedBatchesInOrderSkippingZero)
{
    ViewIDBatchAllocator client;
    client.Clear(2, 3, 0, 1);
    client.FeedBatch(0);
    client.FeedBatch(4);
    EXPECT_EQ(client.AvailableCount(), 4u);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(1)); // 0 is "no ID yet"
    EXPECT_TRUE(client.ShouldRequestBatch());
    client.AddOutstandingRequest();
    EXPECT_FALSE(client.ShouldRequestBatch());
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(8));
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(9));
    EXPECT_TRUE(client.AllocateViewID().IsZero());
    client.FeedBatch(-3); // from a hostile packet: owned on paper, never handed out
    EXPECT_EQ(client.AvailableCount(), 0u);
}
