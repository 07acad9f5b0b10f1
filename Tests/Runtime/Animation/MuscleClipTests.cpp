// Muscle clips: their defaults through a round trip, curve numbering, the streamed frame layout, and the
// check that refuses a read muscle clip the evaluation could not index safely.
#include <cmath>
#include <functional>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Objects/Object.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

using namespace Torsade;

namespace
{
TEST(MuscleClip, AFreshOneComesBackWithItsDefaults)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant fresh;
    const std::vector<UInt8> bytes = animtest::WriteRecord(fresh, &allocator);
    ClipMuscleConstant back;
    memory::ChainedAllocator readAllocator(4096);
    EXPECT_EQ(animtest::ReadRecord(back, bytes, &readAllocator), bytes.size());
    const xform identity;
    EXPECT_EQ(back.m_StartX, identity);
    EXPECT_EQ(back.m_MotionStopX, identity);
    EXPECT_EQ(back.m_DeltaPose.m_RootX, identity);
    EXPECT_EQ(back.m_DeltaPose.m_LeftHandPose.m_GrabX, identity);
    EXPECT_EQ(back.m_DeltaPose.m_GoalArray[3].m_X.q.w, 1.0f);
    EXPECT_EQ(back.m_StartTime, 0.0f);
    EXPECT_EQ(back.m_StopTime, 1.0f);
    for (int32_t index : back.m_IndexArray)
        EXPECT_EQ(index, -1);
    const bool flags[] = {back.m_Mirror, back.m_LoopTime, back.m_LoopBlend, back.m_LoopBlendOrientation,
                          back.m_LoopBlendPositionY, back.m_LoopBlendPositionXZ, back.m_KeepOriginalOrientation,
                          back.m_KeepOriginalPositionY, back.m_KeepOriginalPositionXZ, back.m_HeightFromFeet};
    for (size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(flags[i], i == 7) << i;
    ASSERT_NE(back.m_Clip.Get(), nullptr);
    EXPECT_EQ(back.m_Clip->GetCurveCount(), 0u);
    ASSERT_NE(back.m_Clip->m_Binding.Get(), nullptr);
    EXPECT_EQ(back.m_Clip->m_Binding->m_ValueArray.size, 0u);
    EXPECT_FALSE(back.HasRootMotion());
    EXPECT_EQ(CheckClipMuscleConstant(back), "");
}

TEST(MuscleClip, ConstantCurvesAreNumberedAfterStreamedAndDense)
{
    Clip clip;
    clip.m_StreamedClip.curveCount = 2;
    clip.m_DenseClip.m_CurveCount = 3;
    EXPECT_EQ(clip.GetFirstConstantCurve(), 5u);
}

TEST(MuscleClip, AStreamedFrameWithoutKeysTakesTwoWords)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant muscle;
    Clip& clip = *EnsureBlobRecord(allocator, muscle.m_Clip);
    uint32_t* words = AllocateBlobArray(allocator, clip.m_StreamedClip.data, 4);
    const float times[] = {0.0f, std::numeric_limits<float>::infinity()};
    std::memcpy(&words[0], &times[0], 4);
    words[1] = 0;
    std::memcpy(&words[2], &times[1], 4);
    words[3] = 0;
    EXPECT_EQ(CheckClipMuscleConstant(muscle), "");
    clip.m_StreamedClip.data.size = 3;  // the second frame cut inside
    EXPECT_NE(CheckClipMuscleConstant(muscle), "");
}

const char kValidClip[] = R"(
name Checked
type 2
range 0 1
streamed Body m_LocalRotation.y
cubic 0 0 0 1 0
cubic 0.5 0 0 -1 0.5
dense Body m_LocalPosition.y
sample 0 0.5
constant Body m_LocalScale.x 1
)";

struct Mutation
{
    const char* what;
    std::function<void(ClipMuscleConstant&, memory::Allocator&)> apply;
};

float* Word(ClipMuscleConstant& muscle, size_t index)
{
    return reinterpret_cast<float*>(&muscle.m_Clip->m_StreamedClip.data[index]);
}

TEST(MuscleClipCheck, RefusesEachUnsafeFieldAndKeepsTheClipUsable)
{
    // The fixture's streamed words: frame 0 (time, 1 key: curve, 4 coefficients), frame 0.5 (likewise), the
    // end frame (time, 0 keys): 16 words.
    const Mutation mutations[] = {
        {"a frame runs past the words", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_StreamedClip.data[8] = 2; }},
        {"the words end inside a frame", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_StreamedClip.data.size = 15; }},
        {"a key names a curve past the streamed count", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_StreamedClip.data[2] = 1; }},
        {"frame times go back", [](ClipMuscleConstant& m, memory::Allocator&) { *Word(m, 7) = -1.0f; }},
        {"a frame time is NaN", [](ClipMuscleConstant& m, memory::Allocator&) { *Word(m, 0) = std::nanf(""); }},
        {"samples do not fill the frames", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_DenseClip.m_FrameCount = 3; }},
        {"a negative frame count", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_DenseClip.m_FrameCount = -2; }},
        {"a channel names a curve past the total", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_IndexArray[3] = 3; }},
        {"a channel below -1", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_IndexArray[0] = -2; }},
        {"a value's index outside its type", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_Binding->m_ValueArray[1].m_Index = 3; }},
        {"fewer deltas than curves", [](ClipMuscleConstant& m, memory::Allocator&) { m.m_ValueArrayDelta.size = 2; }},
    };
    auto newClip = [] {
        return static_cast<AnimationClip*>(
            Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    };
    {
        AnimationClip* valid = newClip();
        std::string error;
        ASSERT_TRUE(BuildAnimationClipFromText(kValidClip, *valid, error)) << error;
        ASSERT_EQ(valid->GetMuscleClip()->m_Clip->m_StreamedClip.data.size, 16u);
        AnimationClip* back = newClip();
        animtest::LogRecorder log;
        animtest::ReadObject(*back, animtest::WriteObject(*valid));
        EXPECT_NE(back->GetMuscleClip(), nullptr);
        EXPECT_TRUE(log.Entries().empty());
        DeleteObjectImmediately(back);
        DeleteObjectImmediately(valid);
    }
    for (const Mutation& mutation : mutations)
    {
        AnimationClip* source = newClip();
        std::string error;
        ASSERT_TRUE(BuildAnimationClipFromText(kValidClip, *source, error)) << error;
        mutation.apply(source->EditMuscleClip(), source->GetBlobAllocator());
        AnimationClip* back = newClip();
        animtest::LogRecorder log;
        animtest::ReadObject(*back, animtest::WriteObject(*source));
        EXPECT_EQ(back->GetMuscleClip(), nullptr) << mutation.what;
        EXPECT_EQ(back->GetMuscleClipSize(), 0u) << mutation.what;
        EXPECT_EQ(back->GetBlobAllocator().GetBlockCount(), 0u) << mutation.what;
        ASSERT_EQ(log.Entries().size(), 1u) << mutation.what;
        EXPECT_EQ(log.Entries()[0].instanceID, back->GetInstanceID()) << mutation.what;
        EXPECT_NE(log.Entries()[0].message.find("'Checked'"), std::string::npos) << log.Entries()[0].message;
        back->FinishLoad(0);
        EXPECT_EQ(back->GetLength(), 1.0f) << mutation.what;  // usable, as a clip without curves
        DeleteObjectImmediately(back);
        DeleteObjectImmediately(source);
    }
}
} // namespace
