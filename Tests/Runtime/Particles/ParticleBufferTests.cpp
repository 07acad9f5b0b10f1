#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

namespace
{
void ParticleBufferFill(ParticleBuffer& buffer, size_t i, float tag)
{
    buffer.position[i] = Vector3f(tag, 0.0f, 0.0f);
    buffer.velocity[i] = Vector3f(0.0f, tag, 0.0f);
    buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, tag);
    buffer.rotation[i] = tag;
    buffer.size[i] = tag;
    buffer.color[i] = ColorRGBA32(uint8_t(tag), 0, 0, 255);
    buffer.randomSeed[i] = uint32_t(tag);
    buffer.lifetime[i] = tag;
    buffer.startLifetime[i] = tag;
}
} // namespace

TEST(ParticleBuffer, SwitchedOffArraysAreLeftAloneAndSwitchingOneOnSizesItToTheCount)
{
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.SetParticleCount(5));
    EXPECT_EQ(buffer.GetParticleCount(), 5u);
    EXPECT_EQ(buffer.lifetime.Size(), 5u);
    EXPECT_EQ(buffer.rotationalSpeed.Size(), 0u);
    EXPECT_EQ(buffer.axisOfRotation.Size(), 0u);
    EXPECT_EQ(buffer.emitAccumulator[0].Size(), 0u);

    buffer.SetUsesAxisOfRotation();
    buffer.SetUsesRotationalSpeed();
    buffer.SetNumEmitAccumulators(5);
    EXPECT_EQ(buffer.GetNumEmitAccumulators(), 2);
    ASSERT_EQ(buffer.axisOfRotation.Size(), 5u);
    EXPECT_EQ(buffer.axisOfRotation[4], Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(buffer.rotationalSpeed[2], 0.0f);
    EXPECT_EQ(buffer.emitAccumulator[1].Size(), 5u);
    ASSERT_TRUE(buffer.SetParticleCount(7));
    EXPECT_EQ(buffer.axisOfRotation.Size(), 7u);
    EXPECT_EQ(buffer.emitAccumulator[1].Size(), 7u);
}

TEST(ParticleBuffer, CapacityNeverShrinks)
{
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.SetParticleCount(100));
    const size_t capacity = buffer.position.Capacity();
    ASSERT_TRUE(buffer.SetParticleCount(3));
    EXPECT_EQ(buffer.position.Capacity(), capacity);
}

TEST(ParticleBuffer, KillingTheLastParticleCopiesItOntoItself)
{
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.SetParticleCount(3));
    for (size_t i = 0; i < 3; ++i)
        ParticleBufferFill(buffer, i, float(i + 1));
    buffer.CopyParticle(2, 2);
    ASSERT_TRUE(buffer.SetParticleCount(2));
    EXPECT_EQ(buffer.lifetime[1], 2.0f);
    // Killing the first moves the last into its place.
    buffer.CopyParticle(0, 1);
    ASSERT_TRUE(buffer.SetParticleCount(1));
    EXPECT_EQ(buffer.position[0], Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(buffer.randomSeed[0], 2u);
}

TEST(ParticleBuffer, EightyFourBytesAParticleWhateverTheFlags)
{
    EXPECT_EQ(ParticleBuffer::GetBytesPerParticle(), 84u);
    ParticleBuffer buffer;
    buffer.SetUsesRotationalSpeed();
    EXPECT_EQ(buffer.GetBytesPerParticle(), 84u);
}

TEST(ParticleBuffer, CopyFromAndBoundMemoryKeepEveryAttribute)
{
    ParticleBuffer source;
    ASSERT_TRUE(source.SetParticleCount(2));
    ParticleBufferFill(source, 0, 7.0f);
    ParticleBufferFill(source, 1, 8.0f);
    std::vector<unsigned char> block(ParticleBuffer::GetBytesPerParticle() * 3);
    ParticleBuffer bound;
    bound.BindExternalMemory(block.data(), 3);
    EXPECT_FALSE(bound.position.OwnsData());
    bound.CopyFrom(source, 1, false, false);
    EXPECT_EQ(bound.position[2], Vector3f(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(bound.startLifetime[1], 7.0f);
    // The block holds the arrays one after the other: the lifetimes of the three particles come second to last.
    float lifetimes[3];
    memcpy(lifetimes, block.data() + 3 * (36 + 4 + 4 + 4 + 4), sizeof(lifetimes));
    EXPECT_EQ(lifetimes[2], 8.0f);
}

class ParticleCollisionEventsTests : public particletest::ParticleTest
{
};

TEST_F(ParticleCollisionEventsTests, TwoEventsOfOneTargetMakeOneMessagePairAndAGoneTargetNone)
{
    Orvel::GameObject* systemObject = NewObject("System");
    Orvel::GameObject* wall = NewObject("Wall");
    const int32_t target = wall->GetTransform()->GetInstanceID();
    ParticleCollisionEvents events;
    ParticleCollisionEvent hit{};
    hit.messageTargetInstanceID = target;
    events.AddEvent(hit);
    events.AddEvent(hit);
    hit.messageTargetInstanceID = 0x7FFFFFF0; // no such object
    events.AddEvent(hit);
    events.SortByTarget();
    events.SwapBuffers();
    EXPECT_TRUE(events.GetCurrent().Empty());
    EXPECT_EQ(events.SendMessages(*systemObject), 1);
    // The next frame's swap leaves nothing to send.
    events.SwapBuffers();
    EXPECT_EQ(events.SendMessages(*systemObject), 0);
}
