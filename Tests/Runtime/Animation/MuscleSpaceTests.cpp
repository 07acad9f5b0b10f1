// Muscle space: the half-angle ratios of a node without axes, the limit mapping both ways, the signs, the
// half-turn guard, the Euler poles, round trips for the swing and twist types, and the bone-axis alignment.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

using namespace Torsade;
using namespace humanoidtest;

namespace
{
// One node with axes (type and limits as given) under a root without.
class OneJoint
{
public:
    explicit OneJoint(uint32_t type) : chain(2, 1), pose(2)
    {
        Axes& a = axes();
        a.m_Type = type;
        a.m_Limit.m_Min = float4(-2.0f, -4.0f, -8.0f, 0.0f);
        a.m_Limit.m_Max = float4(0.5f, 0.25f, 0.125f, 0.0f);
    }
    Axes& axes() { return chain.skeleton.m_AxesArray[size_t(chain.skeleton.m_Node.Get()[1].m_AxesId)]; }
    float4 Muscles(const float4& q)
    {
        pose[1].q = q;
        return RotationToMuscle(chain.skeleton, pose.pose, 1);
    }
    float4 Rotation(const float4& m)
    {
        MuscleToRotation(chain.skeleton, pose.pose, m, 1);
        return pose[1].q;
    }
    TestChain chain;
    TestPose pose;
};
} // namespace

TEST(MuscleSpace, ANodeWithoutAxesUsesHalfAngleRatiosAndNormalisesBack)
{
    TestChain chain(1);
    TestPose pose(1);
    pose[0].q = normalize(float4(0.1f, -0.2f, 0.3f, 0.9f));
    const float4 m = RotationToMuscle(chain.skeleton, pose.pose, 0);
    EXPECT_NEAR(m.x, pose[0].q.x / pose[0].q.w, 1e-6f);
    EXPECT_NEAR(m.y, pose[0].q.y / pose[0].q.w, 1e-6f);
    EXPECT_NEAR(m.z, pose[0].q.z / pose[0].q.w, 1e-6f);
    EXPECT_EQ(m.w, 0.0f);
    MuscleToRotation(chain.skeleton, pose.pose, float4(0.5f, 0.0f, 0.0f, 7.0f), 0);
    EXPECT_NEAR(pose[0].q.x, 0.5f / std::sqrt(1.25f), 1e-6f);
    EXPECT_NEAR(pose[0].q.w, 1.0f / std::sqrt(1.25f), 1e-6f);
    pose[0].q = float4(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(RotationToMuscle(chain.skeleton, pose.pose, 0).x)) << "half turn without axes";
}

TEST(MuscleSpace, LimitsSignsAndTheHalfTurnGuardPerType)
{
    struct Case
    {
        uint32_t type;
        float angle;
        float sign;
        float expected;
    };
    const Case cases[] = {
        {0, 0.3f, 1, 0.6f},  {1, 0.3f, 1, 0.6f},  {2, 0.3f, 1, 0.6f},  {3, 0.3f, 1, 0.6f},
        {0, -0.6f, 1, -0.3f}, {1, -0.6f, 1, -0.3f}, {2, -0.6f, 1, -0.3f}, {3, -0.6f, 1, -0.3f},
        // A negative sign mirrors the axis for types 0 to 2 and is ignored by the Euler type.
        {0, 0.3f, -1, -0.15f}, {1, 0.3f, -1, -0.15f}, {2, 0.3f, -1, -0.15f}, {3, 0.3f, -1, 0.6f},
    };
    for (const Case& c : cases)
    {
        OneJoint joint(c.type);
        joint.axes().m_Sgn.x = c.sign;
        const float4 m = joint.Muscles(AxisAngle(1, 0, 0, c.angle));
        EXPECT_NEAR(m.x, c.expected, 1e-5f) << "type " << c.type << " angle " << c.angle << " sign " << c.sign;
        EXPECT_NEAR(m.y, 0.0f, 1e-6f);
        EXPECT_NEAR(m.z, 0.0f, 1e-6f);
    }
    // A zero limit maps its side to 0 both ways; a limit of the wrong sign passes the angle through.
    OneJoint joint(1);
    joint.axes().m_Limit.m_Max.x = 0.0f;
    joint.axes().m_Limit.m_Min.y = 0.5f;
    EXPECT_EQ(joint.Muscles(AxisAngle(1, 0, 0, 0.4f)).x, 0.0f);
    EXPECT_NEAR(joint.Muscles(AxisAngle(0, 1, 0, -0.4f)).y, -0.4f, 1e-5f);
    EXPECT_NEAR(joint.Rotation(float4(0.7f, 0, 0, 0)).w, 1.0f, 1e-7f);

    // Exactly half a turn (w 0) stays finite, about π before the limit mapping.
    OneJoint wide(1);
    wide.axes().m_Limit.m_Min = float4(-1, -1, -1, 0);
    wide.axes().m_Limit.m_Max = float4(1, 1, 1, 0);
    const float4 half = wide.Muscles(float4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(half.x));
    EXPECT_NEAR(std::fabs(half.x), 3.14159f, 1e-3f);
}

TEST(MuscleSpace, EulerPolesGiveExactlyMinusAndPlusHalfPiWithZeroZ)
{
    OneJoint joint(3);
    joint.axes().m_Limit.m_Min = float4(-1, -1, -1, 0);
    joint.axes().m_Limit.m_Max = float4(1, 1, 1, 0);
    const float4 north = joint.Muscles(AxisAngle(0, 1, 0, -1.5707964f));
    EXPECT_EQ(north.y, -1.57079637f);
    EXPECT_EQ(north.z, 0.0f);
    const float4 south = joint.Muscles(AxisAngle(0, 1, 0, 1.5707964f));
    EXPECT_EQ(south.y, 1.57079637f);
    EXPECT_EQ(south.z, 0.0f);
    // Away from the poles the Euler angles come back as given (limits ±1).
    const float4 angles = joint.Muscles(joint.Rotation(float4(0.3f, -0.4f, 0.5f, 0.0f)));
    EXPECT_NEAR(angles.x, 0.3f, 1e-5f);
    EXPECT_NEAR(angles.y, -0.4f, 1e-5f);
    EXPECT_NEAR(angles.z, 0.5f, 1e-5f);
}

TEST(MuscleSpace, MusclesRoundTripForTheSwingAndTwistTypesThroughTheJointFrames)
{
    for (uint32_t type : {0u, 1u, 2u})
    {
        OneJoint joint(type);
        joint.axes().m_PreQ = AxisAngle(0, 0, 1, 0.4f);
        joint.axes().m_PostQ = AxisAngle(0, 1, 0, -0.3f);
        joint.axes().m_Sgn = float4(-1, 1, -1, 1);
        for (const float4& m : {float4(0.2f, -0.5f, 0.7f, 0), float4(-0.9f, 0.9f, -0.3f, 0), float4(0, 0, 0, 0)})
        {
            const float4 back = joint.Muscles(joint.Rotation(m));
            EXPECT_NEAR(back.x, m.x, 2e-4f) << "type " << type;
            EXPECT_NEAR(back.y, m.y, 2e-4f) << "type " << type;
            EXPECT_NEAR(back.z, m.z, 2e-4f) << "type " << type;
            EXPECT_EQ(back.w, 0.0f);
        }
    }
}

TEST(MuscleSpace, AlignBoneAxisTurnsOnlyWhenTheBoneAxesDiffer)
{
    OneJoint joint(1);
    joint.axes().m_PostQ = AxisAngle(0, 0, 1, 0.5f);
    // A twist about the bone axis keeps the axis where it is: nothing to align.
    const float4 reference = AxisAngle(0, 1, 0, 0.3f);
    float4 twisted = normalize(quatMul(quatMul(reference, joint.axes().m_PostQ),
                                       quatMul(AxisAngle(1, 0, 0, 0.7f), conj(joint.axes().m_PostQ))));
    const float4 before = twisted;
    AlignBoneAxis(joint.chain.skeleton, reference, twisted, 1);
    EXPECT_LT(AngleBetween(before, twisted), 1e-3f);

    float4 swung = AxisAngle(0, 0, 1, 1.0f);
    AlignBoneAxis(joint.chain.skeleton, reference, swung, 1);
    const float4 x{1, 0, 0, 0};
    EXPECT_LT(Distance(quatRotate(normalize(quatMul(swung, joint.axes().m_PostQ)), x),
                       quatRotate(normalize(quatMul(reference, joint.axes().m_PostQ)), x)),
              1e-5f);

    float4 untouched = AxisAngle(0, 0, 1, 1.0f);
    AlignBoneAxis(joint.chain.skeleton, reference, untouched, 0);
    EXPECT_TRUE(untouched == AxisAngle(0, 0, 1, 1.0f)) << "a node without axes is left as it is";
}
