#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/Net/NetBitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/StatePacker.h"

namespace
{
struct Sample
{
    bool flag = false;
    uint8_t byte = 0;
    int32_t number = 0;
    float value = 0.0f;
    NetworkViewID id;
};

void SerializeSample(StatePacker& packer, Sample& s)
{
    packer.Serialize(s.flag);
    packer.Serialize(s.byte);
    packer.Serialize(s.number);
    packer.Serialize(s.value, 0.00001f);
    packer.Serialize(s.id);
}
} // namespace

TEST(StatePacker, UnchangedStateCostsOnlyChangeAndBoolBitsAndIsNotWorthSending)
{
    Sample sample{true, 7, -3, 1.5f, NetworkViewID::Allocated(9)};
    NetBitStream first;
    std::vector<uint8_t> stored;
    StatePacker full(first, &stored, nullptr, 0, false);
    SerializeSample(full, sample);
    EXPECT_TRUE(full.HasWritten());
    ASSERT_EQ(stored.size(), 1u + 1u + 4u + 4u + 12u);

    NetBitStream second;
    std::vector<uint8_t> next;
    StatePacker delta(second, &next, stored.data(), static_cast<int32_t>(stored.size()), false);
    SerializeSample(delta, sample);
    EXPECT_FALSE(delta.HasWritten());
    EXPECT_EQ(second.GetNumberOfBitsUsed(), 5u); // the bool and four change bits of 0
    EXPECT_EQ(second.GetData()[0], 0x80);
    EXPECT_EQ(next, stored);
}

TEST(StatePacker, SmallDriftAddsUpUntilItReachesTheThreshold)
{
    std::vector<uint8_t> stored;
    float sentValue = 0.0f;
    float position = 1.0f;
    {
        NetBitStream stream;
        StatePacker packer(stream, &stored, nullptr, 0, false);
        packer.Serialize(position, 0.00001f);
    }
    std::vector<bool> sent;
    for (int step = 1; step <= 3; ++step)
    {
        position += 0.000004f;
        NetBitStream stream;
        std::vector<uint8_t> next;
        StatePacker packer(stream, &next, stored.data(), static_cast<int32_t>(stored.size()), false);
        packer.Serialize(position, 0.00001f);
        sent.push_back(packer.HasWritten());
        std::memcpy(&sentValue, next.data(), 4);
        if (!packer.HasWritten())
        {
            EXPECT_EQ(sentValue, 1.0f) << "the stored state keeps the last sent value";
        }
        stored = next;
    }
    EXPECT_EQ(sent, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(sentValue, position);
}

TEST(StatePacker, EmptyPreviousStateComparesWithZero)
{
    float zero = 0.0f, one = 1.0f;
    NetBitStream stream;
    std::vector<uint8_t> stored;
    StatePacker packer(stream, &stored, nullptr, 0, false);
    packer.Serialize(zero, 0.00001f);
    EXPECT_FALSE(packer.HasWritten());
    packer.Serialize(one, 0.00001f);
    EXPECT_TRUE(packer.HasWritten());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 1u + 32u);
}

TEST(StatePacker, ABoolCostsOneBitEitherWay)
{
    for (bool previous : {false, true})
        for (bool value : {false, true})
        {
            const uint8_t stored = previous ? 1 : 0;
            NetBitStream stream;
            std::vector<uint8_t> next;
            StatePacker packer(stream, &next, &stored, 1, false);
            bool v = value;
            packer.Serialize(v);
            EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
            EXPECT_EQ(packer.HasWritten(), previous != value);
            ASSERT_EQ(next.size(), 1u);
            EXPECT_EQ(next[0], value ? 1 : 0);
        }
}

TEST(StatePacker, DeltaRoundTripAndAStreamThatEndsEarly)
{
    Sample before{false, 1, 2, 3.0f, NetworkViewID{2, 40, 1}};
    Sample after{true, 1, 99, 3.0f, NetworkViewID::Allocated(5000)};
    std::vector<uint8_t> senderState, receiverState;
    {
        NetBitStream stream;
        StatePacker packer(stream, &senderState, nullptr, 0, false);
        SerializeSample(packer, before);
        Sample got;
        StatePacker reader(stream, &receiverState, nullptr, 0, true);
        SerializeSample(reader, got);
        EXPECT_TRUE(reader.IsOk());
        EXPECT_EQ(receiverState, senderState);
    }
    NetBitStream stream;
    std::vector<uint8_t> nextSender;
    StatePacker packer(stream, &nextSender, senderState.data(), static_cast<int32_t>(senderState.size()), false);
    SerializeSample(packer, after);
    ASSERT_TRUE(packer.HasWritten());

    Sample got;
    std::vector<uint8_t> nextReceiver;
    StatePacker reader(stream, &nextReceiver, receiverState.data(), static_cast<int32_t>(receiverState.size()), true);
    SerializeSample(reader, got);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(got.flag, true);
    EXPECT_EQ(got.byte, 1);
    EXPECT_EQ(got.number, 99);
    EXPECT_EQ(got.value, 3.0f);
    EXPECT_EQ(got.id, NetworkViewID::Allocated(5000));
    EXPECT_EQ(nextReceiver, nextSender);

    // Only the bool is there: the rest keep the stored values and ok is cleared.
    NetBitStream cut;
    cut.WriteBit(true);
    Sample partial{false, 0, 0, 0.0f, NetworkViewID()};
    std::vector<uint8_t> ignored;
    StatePacker shortReader(cut, &ignored, receiverState.data(), static_cast<int32_t>(receiverState.size()), true);
    SerializeSample(shortReader, partial);
    EXPECT_FALSE(shortReader.IsOk());
    EXPECT_EQ(partial.number, 2);
    EXPECT_EQ(partial.value, 3.0f);
    EXPECT_EQ(partial.id, (NetworkViewID{2, 40, 1}));
}

TEST(StatePacker, PlainPackingOfVectorsAndQuaternions)
{
    Vector3f position(1.0f, -2.0f, 3.5f);
    Quaternionf rotation(0.0f, 0.5f, 0.0f, 0.5f);
    NetBitStream stream;
    StatePacker packer(stream, false);
    packer.Serialize(position, 0.0f);
    packer.Serialize(rotation, 0.0f);
    EXPECT_TRUE(packer.HasWritten());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 7u * 32u);
    EXPECT_EQ(stream.GetData()[0], 0x3F); // 1.0f big-endian
    Vector3f p2;
    Quaternionf r2;
    StatePacker reader(stream, true);
    reader.Serialize(p2, 0.0f);
    reader.Serialize(r2, 0.0f);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(p2.y, -2.0f);
    EXPECT_EQ(r2.w, 0.5f);
    reader.Serialize(p2.x, 0.0f);
    EXPECT_FALSE(reader.IsOk());
}
