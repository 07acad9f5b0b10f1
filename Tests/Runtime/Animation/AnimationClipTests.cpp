// Animation clips: range and length, events between two times, the stored layout with compressed rotation
// curves and the muscle clip, old field names, reference remapping, the orders of destruction and the module's classes.
#include <cmath>
#include <functional>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace
{
struct ClipDeleter
{
    void operator()(AnimationClip* clip) const { DeleteObjectImmediately(clip); }
};
typedef std::unique_ptr<AnimationClip, ClipDeleter> ClipPtr;

ClipPtr NewClip()
{
    return ClipPtr(static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault)));
}

ClipPtr ClipFromText(const std::string& text)
{
    ClipPtr clip = NewClip();
    std::string error;
    EXPECT_TRUE(BuildAnimationClipFromText(text, *clip, error)) << error;
    return clip;
}

// Written and read into a new clip, then finished as a load finishes it.
ClipPtr RoundTrip(AnimationClip& clip)
{
    ClipPtr back = NewClip();
    animtest::ReadObject(*back, animtest::WriteObject(clip));
    back->FinishLoad(0);
    return back;
}

const char kGenericClip[] = R"(
name Swim
type 2
range 0 1
loop 1
streamed Body m_LocalRotation.y
cubic 0 0 0 1 0
cubic 0.5 0 0 -1 0.5
dense Body m_LocalPosition.y
sample 0 0.1 0.2 0.1 0
constant Body m_LocalScale.x 1
constant Body m_LocalScale.y 1
constant Body m_LocalScale.z 1
)";

TEST(AnimationClipRange, ComesFromKeysAndEventsOrIsZeroToOne)
{
    ClipPtr empty = NewClip();
    empty->FinishLoad(0);
    EXPECT_EQ(empty->GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(empty->GetLength(), 1.0f);

    ClipPtr keyed = ClipFromText("position Body\nkey 0.5 0 0 0\nkey 2 0 1 0\n");
    keyed->FinishLoad(0);
    EXPECT_EQ(keyed->GetRange(), std::make_pair(0.5f, 2.0f));
    EXPECT_EQ(keyed->GetLength(), 2.0f);

    // An object-reference curve holds its last key for one frame.
    ClipPtr pptr = NewClip();
    pptr->SetSampleRate(30.0f);
    pptr->GetPPtrCurves().emplace_back();
    pptr->GetPPtrCurves().back().curve.push_back({0.0f, {}});
    pptr->GetPPtrCurves().back().curve.push_back({1.0f, {}});
    pptr->FinishLoad(0);
    EXPECT_FLOAT_EQ(pptr->GetRange().second, 1.0f + 1.0f / 30.0f);

    ClipPtr events = ClipFromText("event 0.25 Hit\nevent 3 Done\nposition Body\nkey 1 0 0 0\n");
    events->FinishLoad(0);
    EXPECT_EQ(events->GetRange(), std::make_pair(0.25f, 3.0f));
}

TEST(AnimationClipRange, IsCachedUntilTheNextFinishLoad)
{
    ClipPtr never = ClipFromText("position Body\nkey 0 0 0 0\nkey 2 0 0 0\n");
    EXPECT_EQ(never->GetRange(), std::make_pair(0.0f, 0.0f));  // constructed, never loaded
    ClipPtr clip = ClipFromText("position Body\nkey 0 0 0 0\nkey 2 0 0 0\n");
    clip->FinishLoad(0);
    EXPECT_EQ(clip->GetRange().second, 2.0f);
    clip->GetPositionCurves().back().curve.AddKey(KeyframeTpl<Vector3f>(5.0f, Vector3f()));
    EXPECT_EQ(clip->GetRange().second, 2.0f);
    clip->FinishLoad(0);
    EXPECT_EQ(clip->GetRange().second, 5.0f);
}

TEST(AnimationClipLength, OfAMuscleClipIsItsStopMinusStart)
{
    ClipPtr clip = ClipFromText(std::string(kGenericClip) + "range 0.25 1.5\n");
    EXPECT_EQ(clip->GetLength(), 1.25f);
    EXPECT_TRUE(clip->UsesMuscleClip());
    ClipPtr back = RoundTrip(*clip);
    EXPECT_EQ(back->GetLength(), 1.25f);
    ASSERT_NE(back->GetMuscleClip(), nullptr);
    const Torsade::Clip& data = *back->GetMuscleClip()->m_Clip;
    EXPECT_EQ(data.m_StreamedClip.curveCount, 1u);
    EXPECT_EQ(data.m_DenseClip.m_CurveCount, 1u);
    EXPECT_EQ(data.m_ConstantClip.data.size, 3u);
    // The rotation's y and the position's y bind alone; the scale's three components make one binding.
    ASSERT_EQ(back->GetBindingConstant().genericBindings.size(), 3u);
    EXPECT_EQ(back->GetBindingConstant().genericBindings[2].attribute, 3u);
}

std::vector<float> Fired(AnimationClip& clip, float last, float now)
{
    static std::vector<float>* s_Fired;
    std::vector<float> fired;
    s_Fired = &fired;
    AnimationEventSlots saved = GetAnimationEventSlots();
    GetAnimationEventSlots().fire = [](const AnimationEvent& event, AnimationState*, Orvel::Component*) {
        s_Fired->push_back(event.time);
    };
    clip.FireAnimationEvents(nullptr, last, now);
    GetAnimationEventSlots() = saved;
    return fired;
}

TEST(AnimationClipEvents, FireByTheForwardAndWrappedRules)
{
    ClipPtr atZero = ClipFromText("event 0 A\nevent 0 B\nevent 0.5 C\n");
    EXPECT_TRUE(atZero->HasAnimationEvents());
    EXPECT_EQ(Fired(*atZero, 0.0f, 0.5f), (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(Fired(*atZero, 0.5f, 0.5f), std::vector<float>());

    ClipPtr wrapped = ClipFromText("event 0.1 A\nevent 0.5 B\nevent 0.95 C\n");
    EXPECT_EQ(Fired(*wrapped, 0.9f, 0.1f), (std::vector<float>{0.95f}));
    EXPECT_EQ(Fired(*wrapped, 0.9f, 0.2f), (std::vector<float>{0.95f, 0.1f}));

    ClipPtr edges = ClipFromText("event 0.2 A\nevent 0.5 B\n");
    EXPECT_EQ(Fired(*edges, 0.2f, 0.5f), (std::vector<float>{0.5f}));
    EXPECT_FALSE(NewClip()->HasAnimationEvents());
}

TEST(AnimationClipCompression, RoundTripKeepsKeysInHundredthsAndLogsNegativeTimesOnce)
{
    ClipPtr clip = ClipFromText(R"(
name Turn
compressed 1
rotation Body
key -0.2 0 0 0 1
key 0.333 0 0.7071 0 0.7071
rotation Tail
key -0.5 0 0 0 1
)");
    animtest::LogRecorder log;
    ClipPtr back = RoundTrip(*clip);
    EXPECT_EQ(log.Count("Animation Clip Turn contains negative time keys"), 1u);
    ASSERT_EQ(back->GetRotationCurves().size(), 2u);
    const AnimationCurveQuat& curve = back->GetRotationCurves()[0].curve;
    EXPECT_EQ(back->GetRotationCurves()[0].path, "Body");
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).time, 0.53f);
    EXPECT_NEAR(curve.GetKey(1).value.y, 0.7071f, 0.01f);
}

TEST(AnimationClipCompression, ARecordWhoseCountsDisagreeLeavesAnEmptyCurveWithItsPath)
{
    ClipPtr clip = ClipFromText("name Bad\nrotation Good\nkey 0 0 0 0 1\nkey 1 0 0 0 1\n");
    std::vector<CompressedRotationCurve> compressed;
    clip->CompressRotationCurves(compressed);
    compressed.push_back(compressed[0]);
    compressed[1].m_Path = "Broken";
    compressed[1].m_Values.m_NumItems = 5;
    animtest::LogRecorder log;
    clip->DecompressRotationCurves(compressed);
    ASSERT_EQ(clip->GetRotationCurves().size(), 2u);
    EXPECT_EQ(clip->GetRotationCurves()[0].curve.GetKeyCount(), 2);
    EXPECT_EQ(clip->GetRotationCurves()[1].path, "Broken");
    EXPECT_EQ(clip->GetRotationCurves()[1].curve.GetKeyCount(), 0);
    EXPECT_EQ(log.Count("'Broken' does not decode"), 1u);
}

TEST(AnimationClipLoad, AnUnknownAnimationTypeLoadsAsALegacyClipWithoutMuscleClip)
{
    ClipPtr clip = ClipFromText(kGenericClip);
    clip->SetAnimationType(7);
    ClipPtr back = NewClip();
    animtest::ReadObject(*back, animtest::WriteObject(*clip));
    back->FinishLoad(0);
    EXPECT_EQ(back->GetAnimationType(), 1);
    EXPECT_EQ(back->GetMuscleClip(), nullptr);
    EXPECT_EQ(back->GetMuscleClipSize(), 0u);
    EXPECT_TRUE(back->GetBindingConstant().genericBindings.empty());
    EXPECT_EQ(back->GetBlobAllocator().GetBlockCount(), 0u);
}

TEST(AnimationClipLoad, CountsBeyondTheDataEmptyTheirFieldAndReserveNoMore)
{
    // Five bindings after the muscle clip: its constants on three objects make one binding each.
    std::string text = kGenericClip;
    text.replace(text.find("Body m_LocalScale.y"), 4, "Fins");
    text.replace(text.find("Body m_LocalScale.z"), 4, "Tail");
    ClipPtr clip = ClipFromText(text);
    clip->SetMuscleClipSize(0xFFFFFFFFu);
    std::vector<UInt8> bytes = animtest::WriteObject(*clip);
    ClipPtr back = NewClip();
    animtest::ReadObject(*back, bytes);
    ASSERT_EQ(back->GetBlobAllocator().GetBlockCount(), 1u);
    EXPECT_LE(back->GetBlobAllocator().GetBlockCapacity(0), bytes.size());
    ASSERT_NE(back->GetMuscleClip(), nullptr);

    // The position-curve count (after the name, type, flags and the two empty rotation lists) made huge.
    ClipPtr legacy = ClipFromText("name P\nposition Body\nkey 0 0 0 0\n");
    bytes = animtest::WriteObject(*legacy);
    const int32_t huge = 0x7FFFFFFF;
    std::memcpy(bytes.data() + 8 + 4 + 4 + 4 + 4, &huge, 4);
    ClipPtr damaged = NewClip();
    animtest::ReadObject(*damaged, bytes);
    EXPECT_TRUE(damaged->GetPositionCurves().empty());
}

TEST(AnimationClipLoad, OldFieldNamesAreRegistered)
{
    const OldFieldNames* compressed = GetFieldRenames("AnimationClip", "m_Compressed");
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(compressed->count("m_UseCompression"), 1u);
    const OldFieldNames* settings = GetFieldRenames("AnimationClip", "m_AnimationClipSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->count("m_MuscleClipInfo"), 1u);
}

TEST(AnimationClipLayout, TypeTreeHasTheStoredOrder)
{
    ClipPtr clip = NewClip();
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    transfer.BeginTransfer("Base", "AnimationClip", nullptr, 0);
    clip->TransferTypeTree(transfer);
    transfer.EndTransfer();
    EXPECT_EQ(root.m_Version, 4);
    std::vector<std::string> names;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
        names.push_back(root.GetChild(i).m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_AnimationType", "m_Compressed", "m_UseHighQualityCurve",
                                               "m_RotationCurves", "m_CompressedRotationCurves", "m_PositionCurves",
                                               "m_ScaleCurves", "m_FloatCurves", "m_PPtrCurves", "m_SampleRate",
                                               "m_WrapMode", "m_Bounds", "m_MuscleClipSize", "m_MuscleClip",
                                               "m_ClipBindingConstant", "m_Events"}));
    EXPECT_NE(root.GetChild(3).m_MetaFlag & kAlignBytesFlag, 0u);
    EXPECT_EQ(root.GetChild(14).m_Type, "ClipMuscleConstant");
    EXPECT_EQ(root.GetChild(12).GetChild(0).m_MetaFlag & 0x200000u, 0x200000u);
}

struct RecordingIDs : GenerateIDFunctor
{
    std::vector<SInt32> seen;
    SInt32 GenerateInstanceID(SInt32 id, UInt32) override
    {
        seen.push_back(id);
        return id;
    }
};

TEST(AnimationClipLayout, RemapVisitsReferencesInTheirOrder)
{
    ClipPtr clip = NewClip();
    clip->GetFloatCurves().emplace_back();
    clip->GetFloatCurves().back().script.SetInstanceID(10);
    clip->GetPPtrCurves().emplace_back();
    clip->GetPPtrCurves().back().curve.push_back({0.0f, PPtr<Object>(20)});
    clip->GetPPtrCurves().back().script.SetInstanceID(30);
    clip->GetBindingConstant().genericBindings.push_back(GenericBinding{});
    clip->GetBindingConstant().genericBindings.back().script = 40;
    clip->GetBindingConstant().pptrCurveMapping.push_back(PPtr<Object>(50));
    clip->GetEvents().emplace_back();
    clip->GetEvents().back().objectReferenceParameter = PPtr<Object>(60);
    RecordingIDs ids;
    RemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&ids);
    clip->TransferRemap(remap);
    EXPECT_EQ(ids.seen, (std::vector<SInt32>{10, 20, 30, 40, 50, 60}));
}

TEST(AnimationClipLifetime, DestructionTellsTheStatesFirstThenLetsGoOfThemAndOfItsUsers)
{
    // The states are told while their nodes are still in the clip's list; afterwards the list let go of them.
    static std::vector<std::string>* s_Steps;
    static LinkedUserListNode<AnimationState>* s_State;
    std::vector<std::string> steps;
    LinkedUserListNode<AnimationState> state;
    s_Steps = &steps;
    s_State = &state;
    AnimationClip::SetDidModifyClipCallback([](AnimationClip* clip, AnimationClip::StateList& states) {
        s_Steps->push_back(std::string(clip == nullptr ? "clip gone" : "clip changed") +
                           (s_State->IsLinked() && !states.IsEmpty() ? ", state linked" : ", state free"));
    });
    UserList controller(nullptr);
    {
        ClipPtr clip = ClipFromText(kGenericClip);
        clip->GetStateList().AddFront(state);
        clip->FinishLoad(0);
        clip->LinkUser(controller);
        EXPECT_EQ(controller.GetSize(), 1u);
    }
    AnimationClip::SetDidModifyClipCallback(nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"clip changed, state linked", "clip gone, state linked"}));
    EXPECT_FALSE(state.IsLinked());
    EXPECT_EQ(controller.GetSize(), 0u);
}
} // namespace

// The animation module: its eight classes register through the module's one entry, the two that live in the
// libraries above it through the slots those libraries fill.
TEST(AnimationModule, RegistersItsClassesFromOneEntryWithTheUpperLibrariesThroughItsSlots)
{
    const AnimationModuleSlots& slots = GetAnimationModuleSlots();
    EXPECT_NE(slots.registerAnimation, nullptr);
    EXPECT_NE(slots.registerAnimator, nullptr);
    const struct
    {
        const char* name;
        int32_t classID;
        int32_t baseClassID;
    } classes[] = {{"Animation", 111, 8},
                   {"AnimationClip", 74, 207},
                   {"RuntimeAnimatorController", 93, 130},
                   {"AnimatorController", 91, 93},
                   {"Animator", 95, 8},
                   {"Avatar", 90, 130},
                   {"Motion", 207, 130},
                   {"AnimatorOverrideController", 221, 93}};
    for (const auto& expected : classes)
    {
        EXPECT_EQ(Object::ClassIDOfName(expected.name), expected.classID) << expected.name;
        EXPECT_EQ(Object::GetBaseClassID(expected.classID), expected.baseClassID) << expected.name;
    }
}
