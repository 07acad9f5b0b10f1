// Avatars: the humanoid name tables, the stored layout and its defaults, the human index rebuild, and the
// load check that refuses a constant the evaluation could not index safely.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/HumanNames.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

using namespace Torsade;

namespace
{
struct AvatarDeleter
{
    void operator()(Avatar* avatar) const { DeleteObjectImmediately(avatar); }
};
typedef std::unique_ptr<Avatar, AvatarDeleter> AvatarPtr;

AvatarPtr NewAvatar()
{
    return AvatarPtr(
        static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault)));
}

// A root, hips, a spine and a head; three of them human bones.
const char* const kHumanRig = "name Checked\n"
                              "node - -1\n"
                              "node Hips 0\nt 0 1 0\nbone Hips\n"
                              "node Spine 1\nlimit -1 -1 -1 1 1 1\nbone Spine\n"
                              "node Head 2\nbone Head\n";

AvatarPtr FromText(const char* text)
{
    AvatarPtr avatar = NewAvatar();
    std::string error;
    EXPECT_TRUE(BuildAvatarFromText(text, *avatar, error)) << error;
    return avatar;
}

AvatarPtr RoundTrip(Avatar& source)
{
    AvatarPtr back = NewAvatar();
    animtest::ReadObject(*back, animtest::WriteObject(source));
    return back;
}

TEST(HumanNames, TheTablesNameEveryBoneAndMuscleInOrder)
{
    InitializeHumanNameTables();
    const std::vector<std::string>& bones = GetHumanBoneNames();
    const std::vector<std::string>& muscles = GetHumanMuscleNames();
    ASSERT_EQ(bones.size(), 54u);
    ASSERT_EQ(muscles.size(), 92u);
    const std::pair<size_t, const char*> boneCases[] = {
        {0, "Hips"}, {23, "Jaw"}, {24, "Left Thumb Proximal"}, {38, "Left Little Distal"}, {39, "Right Thumb Proximal"}};
    for (const auto& [index, name] : boneCases)
        EXPECT_EQ(bones[index], name) << index;
    const std::pair<size_t, const char*> muscleCases[] = {{0, "Spine Front-Back"}, {51, "Right Hand In-Out"},
                                                          {52, "Left Thumb 1 Stretched"}, {53, "Left Thumb Spread"},
                                                          {72, "Right Thumb 1 Stretched"}, {91, "Right Little 3 Stretched"}};
    for (const auto& [index, name] : muscleCases)
        EXPECT_EQ(muscles[index], name) << index;
    CleanupHumanNameTables();
    EXPECT_TRUE(GetHumanBoneNames().empty());
    InitializeHumanNameTables();  // the module's own tables stay for the other tests
}

// Registered when the animation module starts, before any asset is read.
TEST(Avatar, TheOldNamesOfConstantFieldsAreRegisteredAtModuleStart)
{
    const char* const renames[][3] = {{"AvatarConstant", "m_AvatarSkeleton", "m_Skeleton"},
                                      {"AvatarConstant", "m_AvatarSkeletonPose", "m_SkeletonPose"},
                                      {"ControllerConstant", "m_LayerCount", "m_HumanLayerCount"},
                                      {"ControllerConstant", "m_LayerArray", "m_HumanLayerArray"},
                                      {"StateConstant", "m_PathID", "m_ID"}};
    for (const auto& rename : renames)
    {
        const OldFieldNames* old = GetFieldRenames(rename[0], rename[1]);
        ASSERT_NE(old, nullptr) << rename[1];
        EXPECT_EQ(old->count(rename[2]), 1u) << rename[1];
    }
}

TEST(Avatar, ANeverLoadedAvatarWritesACompleteDefaultConstant)
{
    AvatarPtr fresh = NewAvatar();
    EXPECT_EQ(fresh->GetAvatarConstant(), nullptr);
    EXPECT_FALSE(fresh->IsHuman());
    animtest::LogRecorder log;
    AvatarPtr back = RoundTrip(*fresh);
    EXPECT_TRUE(log.Entries().empty());
    const AvatarConstant* constant = back->GetAvatarConstant();
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(constant->m_RootMotionBoneX, xform());
    ASSERT_NE(constant->m_AvatarSkeleton.Get(), nullptr);
    EXPECT_EQ(constant->m_AvatarSkeleton->m_Count, 0u);
    const Human* human = constant->m_Human.Get();
    ASSERT_NE(human, nullptr);
    ASSERT_NE(human->m_LeftHand.Get(), nullptr);
    ASSERT_NE(human->m_RightHand.Get(), nullptr);
    for (size_t i = 0; i < Hand::kBoneCount; ++i)
        EXPECT_EQ(human->m_LeftHand->m_HandBoneIndex[i] + human->m_RightHand->m_HandBoneIndex[i], -2) << i;
    float sum = 0.0f;
    for (size_t i = 0; i < Human::kBoneCount; ++i)
    {
        sum += human->m_HumanBoneMass[i];
        EXPECT_FLOAT_EQ(human->m_HumanBoneMass[i], Human::kBoneMassTable[i] / 82.5f) << i;
        EXPECT_EQ(human->m_HumanBoneIndex[i], -1);
        EXPECT_EQ(human->m_ColliderIndex[i], -1);
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    EXPECT_EQ(human->m_Scale, 1.0f);
    EXPECT_EQ(human->m_LegTwist, 0.5f);
    EXPECT_EQ(human->m_ArmStretch, 0.05f);
    EXPECT_FALSE(back->IsHuman());
    // Writing again gives the same bytes: the defaults are complete.
    EXPECT_EQ(animtest::WriteObject(*back), animtest::WriteObject(*fresh));
}

TEST(Avatar, AGenericRigIsNotHumanAndItsConsistencyCheckLeavesIt)
{
    AvatarPtr rig = FromText("name Fish\nnode - -1\nnode Body 0\n");
    AvatarPtr back = RoundTrip(*rig);
    ASSERT_NE(back->GetAvatarConstant(), nullptr);
    EXPECT_FALSE(back->IsHuman());
    const std::vector<UInt8> before = animtest::WriteObject(*back);
    back->CheckConsistency();
    EXPECT_EQ(animtest::WriteObject(*back), before);
    EXPECT_EQ(back->GetAvatarConstant()->m_AvatarSkeleton->m_ID.Get()[1], CRC32::Hash("Body"));
    EXPECT_EQ(back->GetAvatarConstant()->m_AvatarSkeleton->m_ID.Get()[0], 0u);
}

TEST(Avatar, AnEmptyHumanIndexArrayIsRebuiltByNodeID)
{
    AvatarPtr rig = FromText(kHumanRig);
    AvatarConstant& constant = *rig->EditAvatarConstant();
    constant.m_HumanSkeletonIndexArray.Clear();
    // The human skeleton's last node gets an ID the avatar skeleton lacks.
    constant.m_Human->m_Skeleton->m_ID.Get()[3] = 12345u;
    AvatarPtr back = RoundTrip(*rig);
    ASSERT_TRUE(back->IsHuman());
    EXPECT_EQ(back->GetAvatarConstant()->m_HumanSkeletonIndexArray.size, 0u);
    back->FinishLoad(0);
    const BlobArray<int32_t>& indices = back->GetAvatarConstant()->m_HumanSkeletonIndexArray;
    ASSERT_EQ(indices.size, 4u);
    const int32_t expected[] = {0, 1, 2, -1};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(indices[i], expected[i]) << i;
}

TEST(Avatar, AStoredSizeBeyondTheBytesLeftReservesNoMoreThanTheyHold)
{
    AvatarPtr rig = FromText(kHumanRig);
    rig->SetAvatarSize(0xFFFFFFFFu);
    const std::vector<UInt8> bytes = animtest::WriteObject(*rig);
    AvatarPtr back = NewAvatar();
    animtest::ReadObject(*back, bytes);
    ASSERT_TRUE(back->IsHuman());
    EXPECT_LE(back->GetBlobAllocator().GetBlockCapacity(0), bytes.size());
}

TEST(Avatar, ARepeatedPathKeyKeepsTheFirstPath)
{
    AvatarPtr fresh = NewAvatar();
    std::vector<UInt8> bytes = animtest::WriteObject(*fresh);
    ASSERT_GE(bytes.size(), 4u);
    bytes.resize(bytes.size() - 4);  // the empty table's count
    animtest::Words table;
    table.Int(2).UInt(7).Int(4).Raw("Body", 4).UInt(7).Int(3).Raw("Fin", 3).Raw("\0", 1);
    bytes.insert(bytes.end(), table.data.begin(), table.data.end());
    AvatarPtr back = NewAvatar();
    animtest::ReadObject(*back, bytes);
    ASSERT_EQ(back->GetPathTable().size(), 1u);
    EXPECT_EQ(back->GetPathTable().at(7), "Body");
}

TEST(Avatar, TheSkeletonStoresItsIDsWithTheirOwnCountAndTwoCountsThatDifferAreRefused)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton skeleton;
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    AllocateBlobArray(allocator, nodes, 2);
    AllocateBlobArray(allocator, ids, 2);
    nodes[1].m_ParentId = 0;
    ids[1] = 9;
    skeleton.m_Count = 2;
    skeleton.m_Node.Set(nodes.begin());
    skeleton.m_ID.Set(ids.begin());
    const std::vector<UInt8> bytes = animtest::WriteRecord(skeleton, &allocator);
    animtest::Words expected;
    expected.Int(2).Int(-1).Int(-1).Int(0).Int(-1).Int(2).UInt(0).UInt(9).Int(0);
    EXPECT_EQ(bytes, expected.data);
    std::vector<UInt8> unequal = bytes;
    unequal[20] = 1;  // the IDs' count: the axes count read next cannot be there either
    Skeleton back;
    memory::ChainedAllocator readAllocator(4096);
    {
        animtest::LogRecorder log;
        animtest::ReadRecord(back, unequal, &readAllocator);
    }
    AvatarConstant constant;
    constant.m_AvatarSkeleton.Set(&back);
    EXPECT_NE(CheckAvatarConstant(constant).find("m_AvatarSkeleton stores different counts"), std::string::npos)
        << CheckAvatarConstant(constant);
}

TEST(Avatar, AHandStoredWithMoreThanFifteenBonesKeepsFifteenAndReadsOnInPlace)
{
    animtest::Words stored;
    stored.Int(20);
    for (int i = 0; i < 20; ++i)
        stored.Int(i);
    stored.Int(77);
    Hand hand;
    memory::ChainedAllocator allocator(4096);
    EXPECT_EQ(animtest::ReadRecord(hand, stored.data, &allocator), 84u);
    EXPECT_EQ(hand.m_HandBoneIndex[14], 14);
}

TEST(Avatar, FindIndexOfARepeatedIDAnswersTheLowerNode)
{
    uint32_t ids[] = {5, 8, 8, 3};
    Node nodes[4];
    Skeleton skeleton;
    skeleton.m_Count = 4;
    skeleton.m_ID.Set(ids);
    skeleton.m_Node.Set(nodes);
    EXPECT_EQ(FindIndex(skeleton, 8), 1);
    EXPECT_EQ(FindIndex(skeleton, 4), -1);
}

struct AvatarMutation
{
    const char* what;
    const char* field;
    std::function<void(AvatarConstant&)> apply;
};

TEST(AvatarCheck, RefusesEachUnsafeFieldAndDropsTheConstant)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AvatarMutation mutations[] = {
        {"the root has a parent", "m_AvatarSkeleton node 0", [](AvatarConstant& a) { a.m_AvatarSkeleton->m_Node.Get()[0].m_ParentId = 1; }},
        {"a parent after its node", "m_AvatarSkeleton node 1", [](AvatarConstant& a) { a.m_AvatarSkeleton->m_Node.Get()[1].m_ParentId = 3; }},
        {"a node its own parent", "m_AvatarSkeleton node 2", [](AvatarConstant& a) { a.m_AvatarSkeleton->m_Node.Get()[2].m_ParentId = 2; }},
        {"axes past the axes", "m_AxesId", [](AvatarConstant& a) { a.m_AvatarSkeleton->m_Node.Get()[2].m_AxesId = 1; }},
        {"a pose shorter than its skeleton", "m_AvatarSkeletonPose", [](AvatarConstant& a) { a.m_AvatarSkeletonPose->m_X.size = 3; }},
        {"a default pose shorter", "m_DefaultPose", [](AvatarConstant& a) { a.m_DefaultPose->m_X.size = 1; }},
        {"a zero scale", "scale", [](AvatarConstant& a) { a.m_DefaultPose->m_X[1].s.y = 0.0f; }},
        {"a NaN rotation", "rotation", [nan](AvatarConstant& a) { a.m_AvatarSkeletonPose->m_X[2].q.x = nan; }},
        {"an infinite scale", "scale", [](AvatarConstant& a) { a.m_Human->m_SkeletonPose->m_X[0].s.z = INFINITY; }},
        {"names not one per node", "m_SkeletonNameIDArray", [](AvatarConstant& a) { a.m_SkeletonNameIDArray.size = 2; }},
        {"a human index past the avatar", "m_HumanSkeletonIndexArray", [](AvatarConstant& a) { a.m_HumanSkeletonIndexArray[1] = 4; }},
        {"a reverse index below -1", "m_HumanSkeletonReverseIndexArray", [](AvatarConstant& a) { a.m_HumanSkeletonReverseIndexArray[0] = -2; }},
        {"a human bone past the human skeleton", "m_HumanBoneIndex", [](AvatarConstant& a) { a.m_Human->m_HumanBoneIndex[10] = 4; }},
        {"a collider that is not there", "m_ColliderIndex", [](AvatarConstant& a) { a.m_Human->m_ColliderIndex[0] = 0; }},
        {"a hand bone past the human skeleton", "m_LeftHand", [](AvatarConstant& a) { a.m_Human->m_LeftHand->m_HandBoneIndex[3] = 9; }},
        {"a root-motion bone past the nodes", "m_RootMotionBoneIndex", [](AvatarConstant& a) { a.m_RootMotionBoneIndex = 4; }},
        {"a human parent after its node", "m_Human.m_Skeleton", [](AvatarConstant& a) { a.m_Human->m_Skeleton->m_Node.Get()[1].m_ParentId = 2; }},
    };
    {
        AvatarPtr valid = FromText(kHumanRig);
        animtest::LogRecorder log;
        AvatarPtr back = RoundTrip(*valid);
        EXPECT_TRUE(back->IsHuman());
        EXPECT_TRUE(log.Entries().empty());
    }
    for (const AvatarMutation& mutation : mutations)
    {
        AvatarPtr source = FromText(kHumanRig);
        mutation.apply(*source->EditAvatarConstant());
        animtest::LogRecorder log;
        AvatarPtr back = RoundTrip(*source);
        EXPECT_EQ(back->GetAvatarConstant(), nullptr) << mutation.what;
        EXPECT_FALSE(back->IsHuman()) << mutation.what;
        EXPECT_EQ(back->GetAvatarSize(), 0u) << mutation.what;
        EXPECT_EQ(back->GetBlobAllocator().GetBlockCount(), 0u) << mutation.what;
        ASSERT_EQ(log.Entries().size(), 1u) << mutation.what;
        EXPECT_EQ(log.Entries()[0].instanceID, back->GetInstanceID()) << mutation.what;
        const std::string& message = log.Entries()[0].message;
        EXPECT_EQ(message.rfind("Avatar 'Checked': its avatar constant is refused: ", 0), 0u) << message;
        EXPECT_NE(message.find(mutation.field), std::string::npos) << mutation.what << ": " << message;
        back->FinishLoad(0);  // usable, as an avatar without a skeleton
    }
}

TEST(AvatarCheck, AHundredThousandNodeChainIsCheckedWithoutRecursion)
{
    constexpr uint32_t kNodes = 100000;
    memory::ChainedAllocator allocator(4096);
    AvatarConstant& constant = *AllocateEmptyAvatarConstant(allocator);
    Skeleton& skeleton = *EnsureBlobRecord(allocator, constant.m_AvatarSkeleton);
    SkeletonPose& pose = *EnsureBlobRecord(allocator, constant.m_AvatarSkeletonPose);
    SkeletonPose& defaults = *EnsureBlobRecord(allocator, constant.m_DefaultPose);
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    AllocateBlobArray(allocator, nodes, kNodes);
    AllocateBlobArray(allocator, ids, kNodes);
    AllocateBlobArray(allocator, pose.m_X, kNodes);
    AllocateBlobArray(allocator, defaults.m_X, kNodes);
    AllocateBlobArray(allocator, constant.m_SkeletonNameIDArray, kNodes);
    for (uint32_t i = 0; i < kNodes; ++i)
        nodes[i].m_ParentId = int32_t(i) - 1;
    skeleton.m_Count = kNodes;
    skeleton.m_Node.Set(nodes.begin());
    skeleton.m_ID.Set(ids.begin());
    EXPECT_EQ(CheckAvatarConstant(constant), "");
    nodes[kNodes - 1].m_ParentId = int32_t(kNodes - 1);
    EXPECT_NE(CheckAvatarConstant(constant).find("node 99999 has m_ParentId 99999"), std::string::npos);
}
} // namespace
