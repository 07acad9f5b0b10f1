// Skeleton poses: copies, the whole-pose pass and the four chain conversions, in place and into a separate
// pose, on a branching skeleton and on a chain far deeper than any rig.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

using namespace Torsade;
using namespace humanoidtest;

namespace
{
// Every node of the humanoid given a distinct local transform with a non-uniform scale.
std::unique_ptr<TestPose> TwistedPose(const TestHumanoid& rig)
{
    std::unique_ptr<TestPose> pose = rig.ReferencePose();
    for (size_t i = 0; i < rig.NodeCount(); ++i)
    {
        const float k = float(i) + 1.0f;
        (*pose)[i].q = AxisAngle(0.6f, 0.0f, 0.8f, 0.1f * k);
        (*pose)[i].s = float4(1.0f + 0.01f * k, 1.0f - 0.01f * k, 1.0f, 1.0f);
        (*pose)[i].t.z += 0.01f * k;
    }
    return pose;
}

void ExpectNear(const xform& a, const xform& b, float tolerance, const char* what)
{
    EXPECT_LT(Distance(a.t, b.t), tolerance) << what << " t " << Text(a.t) << " " << Text(b.t);
    EXPECT_LT(AngleBetween(a.q, b.q), tolerance * 10.0f) << what;
    EXPECT_LT(Distance(a.s, b.s), tolerance) << what;
}

void ExpectSame(TestPose& a, TestPose& b, size_t count, const char* what)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_TRUE(a[i] == b[i]) << what << " node " << i;
}
} // namespace

TEST(SkeletonPoseCopy, CopiesWhatBothHoldAndIndexedCopiesPlaceEachTransform)
{
    TestPose three(3), five(5);
    for (size_t i = 0; i < 3; ++i)
        three[i].t = float4(float(i) + 1.0f, 0, 0, 0);
    five[4].t = float4(9, 9, 9, 0);
    CopyPose(three.pose, five.pose);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(five[i].t.x, float(i) + 1.0f);
    EXPECT_EQ(five[3].t.x, 0.0f);
    EXPECT_EQ(five[4].t.x, 9.0f);

    TestPose into(5);
    const int32_t indices[3] = {4, 0, 2};
    CopyPoseToIndices(three.pose, into.pose, 3, indices);
    EXPECT_EQ(into[4].t.x, 1.0f);
    EXPECT_EQ(into[0].t.x, 2.0f);
    EXPECT_EQ(into[2].t.x, 3.0f);
    EXPECT_EQ(into[1].t.x, 0.0f);
}

TEST(SkeletonPoseChains, NodeEqualToStopUsesItsParentsCurrentGlobalAndARootCopiesItsLocal)
{
    TestHumanoid rig;
    std::unique_ptr<TestPose> local = TwistedPose(rig), global = rig.NewPose();
    const int32_t hand = rig.NodeOf(kLeftHand), forearm = rig.NodeOf(kLeftLowerArm);
    (*global)[size_t(forearm)].t = float4(5, 0, 0, 0);
    ChainToGlobal(rig.skeleton, local->pose, global->pose, hand, hand);
    const xform expected = xformMul((*global)[size_t(forearm)], (*local)[size_t(hand)]);
    EXPECT_TRUE((*global)[size_t(hand)] == expected);
    EXPECT_EQ((*global)[size_t(forearm)].t.x, 5.0f) << "the stop's parent is read, not written";

    ChainToGlobal(rig.skeleton, local->pose, global->pose, 0, hand);
    EXPECT_TRUE((*global)[0] == (*local)[0]);

    // The local chain stops after the stop node: its parent keeps its old local value.
    std::unique_ptr<TestPose> back = rig.NewPose();
    PoseToGlobal(rig.skeleton, local->pose, global->pose);
    ChainToLocal(rig.skeleton, global->pose, back->pose, hand, forearm);
    EXPECT_TRUE((*back)[size_t(rig.NodeOf(kLeftUpperArm))] == xform());
}

TEST(SkeletonPoseChains, InPlaceEqualsSeparateForTheWholePassAndEveryChainOperation)
{
    TestHumanoid rig;
    std::unique_ptr<TestPose> local = TwistedPose(rig);
    const size_t count = rig.NodeCount();
    const int32_t hand = rig.NodeOf(kRightHand), spine = rig.NodeOf(kSpine);

    std::unique_ptr<TestPose> separate = rig.NewPose(), inPlace = TwistedPose(rig);
    PoseToGlobal(rig.skeleton, local->pose, separate->pose);
    PoseToGlobal(rig.skeleton, inPlace->pose, inPlace->pose);
    ExpectSame(*separate, *inPlace, count, "whole pass");

    std::unique_ptr<TestPose> global = rig.NewPose();
    PoseToGlobal(rig.skeleton, local->pose, global->pose);
    struct Case
    {
        const char* name;
        void (*run)(const Skeleton&, const SkeletonPose&, SkeletonPose&, int32_t, int32_t);
        bool fromGlobal;
    };
    const Case cases[] = {{"ChainToGlobal", ChainToGlobal, false},
                          {"ChainToGlobalRotation", ChainToGlobalRotation, false},
                          {"ChainToLocal", ChainToLocal, true},
                          {"ChainToLocalRotation", ChainToLocalRotation, true}};
    for (const Case& c : cases)
    {
        // The global ancestors above the stop hold their values in both runs.
        std::unique_ptr<TestPose> source = c.fromGlobal ? rig.NewPose() : TwistedPose(rig);
        std::unique_ptr<TestPose> out = rig.NewPose(), same = rig.NewPose();
        for (size_t i = 0; i < count; ++i)
        {
            if (c.fromGlobal)
                (*source)[i] = (*global)[i];
            (*out)[i] = (*global)[i];
            (*same)[i] = c.fromGlobal ? (*global)[i] : (*source)[i];
        }
        if (!c.fromGlobal)
            for (int32_t above = rig.skeleton.m_Node.Get()[spine].m_ParentId; above >= 0;
                 above = rig.skeleton.m_Node.Get()[above].m_ParentId)
                (*same)[size_t(above)] = (*global)[size_t(above)];
        c.run(rig.skeleton, source->pose, out->pose, hand, spine);
        c.run(rig.skeleton, same->pose, same->pose, hand, spine);
        for (int32_t node = hand;; node = rig.skeleton.m_Node.Get()[node].m_ParentId)
        {
            EXPECT_TRUE((*out)[size_t(node)].q == (*same)[size_t(node)].q) << c.name << " node " << node;
            if (c.run != ChainToGlobalRotation && c.run != ChainToLocalRotation)
                EXPECT_TRUE((*out)[size_t(node)] == (*same)[size_t(node)]) << c.name << " node " << node;
            if (node == spine)
                break;
        }
    }
}

TEST(SkeletonPoseChains, GlobalThenLocalFromALeafToTheRootGivesBackEveryLocal)
{
    TestHumanoid rig;
    std::unique_ptr<TestPose> local = TwistedPose(rig), global = rig.NewPose(), back = rig.NewPose();
    PoseToGlobal(rig.skeleton, local->pose, global->pose);
    const int32_t toes = rig.NodeOf(kLeftToes);
    ChainToLocal(rig.skeleton, global->pose, back->pose, toes, 0);
    for (int32_t node = toes; node >= 0; node = rig.skeleton.m_Node.Get()[node].m_ParentId)
        ExpectNear((*back)[size_t(node)], (*local)[size_t(node)], 2e-5f, "round trip");
}

TEST(SkeletonPoseChains, AZeroScaleGivesFiniteLocalsThroughTheClampedReciprocal)
{
    EXPECT_EQ(rcpClamped(0.0f), FLT_MAX);
    EXPECT_NEAR(rcpClamped(4.0f), 0.25f, 1e-7f);
    TestChain chain(3);
    TestPose local(3), global(3), back(3);
    local[1].s = float4(0.0f, 1.0f, 1.0f, 1.0f);
    local[2].t = float4(1.0f, 2.0f, 3.0f, 0.0f);
    PoseToGlobal(chain.skeleton, local.pose, global.pose);
    ChainToLocal(chain.skeleton, global.pose, back.pose, 2, 0);
    for (size_t i = 0; i < 3; ++i)
        for (float lane : {back[i].t.x, back[i].t.y, back[i].t.z, back[i].s.x, back[i].q.w})
            EXPECT_TRUE(std::isfinite(lane)) << "node " << i;
}

TEST(SkeletonPoseChains, AHundredThousandNodeChainConvertsWithoutRecursion)
{
    const size_t count = 100000;
    TestChain chain(count);
    TestPose local(count), global(count);
    for (size_t i = 1; i < count; ++i)
        local[i].t = float4(0.001f, 0.0f, 0.0f, 0.0f);
    ChainToGlobal(chain.skeleton, local.pose, global.pose, int32_t(count - 1), 0);
    EXPECT_NEAR(global[count - 1].t.x, 99.999f, 0.05f);
    ChainToGlobalRotation(chain.skeleton, local.pose, global.pose, int32_t(count - 1), -1);
    EXPECT_EQ(global[count - 1].q.w, 1.0f);
    TestPose back(count);
    ChainToLocal(chain.skeleton, global.pose, back.pose, int32_t(count - 1), 0);
    EXPECT_NEAR(back[count - 1].t.x, 0.001f, 1e-4f);
}
