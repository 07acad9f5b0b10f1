#include <gtest/gtest.h>

#include "Runtime/Serialize/RemapTransfer.h"
#include "Tests/Runtime/Serialize/SerializeTestFixtures.h"

namespace
{
// Records every call and answers the ID plus 1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags) override
    {
        calls.push_back({instanceID, metaFlags});
        return instanceID + 1000;
    }
    std::vector<std::pair<SInt32, UInt32>> calls;
};

struct Target
{
    DECLARE_SERIALIZE(Target)
    FakePPtr m_Target;
    int m_Weight = 0;
};
template <class T>
void Target::Transfer(T& transfer)
{
    transfer.Transfer(m_Target, "m_Target", kHideInEditorMask);
    TRANSFER(m_Weight);
}

struct References
{
    DECLARE_SERIALIZE(References)
    FakePPtr m_Single{2};
    std::vector<Target> m_Targets{{{4}, 1}, {{6}, 2}};
    std::set<FakePPtr> m_Set{{8}};
    std::map<FakePPtr, int> m_ByKey{{{10}, 1}};
    std::string m_Name = "plain";
};
template <class T>
void References::Transfer(T& transfer)
{
    TRANSFER(m_Single);
    transfer.Transfer(m_Targets, "m_Targets", kStrongPPtrMask);
    TRANSFER(m_Set);
    TRANSFER(m_ByKey);
    TRANSFER(m_Name);
}

template <class T>
void Remap(T& object, RecordingFunctor& functor, bool writeBack, UInt32 flags = 0)
{
    RemapTransfer transfer(flags, writeBack);
    transfer.SetGenerateIDFunctor(&functor);
    object.Transfer(transfer);
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}
} // namespace

TEST(RemapTransfer, VisitsEveryReferenceWithTheEnclosingMetaFlags)
{
    References references;
    RecordingFunctor functor;
    Remap(references, functor, false);
    const std::vector<std::pair<SInt32, UInt32>> expected = {
        {2, 0}, {4, kStrongPPtrMask | kHideInEditorMask}, {6, kStrongPPtrMask | kHideInEditorMask}, {8, 0}, {10, 0}};
    EXPECT_EQ(functor.calls, expected);
}

TEST(RemapTransfer, WriteBackDecidesWhetherReferencesChange)
{
    References unchanged;
    RecordingFunctor functor;
    Remap(unchanged, functor, false);
    References original;
    EXPECT_EQ(unchanged.m_Single, original.m_Single);
    EXPECT_EQ(unchanged.m_Targets[1].m_Target.m_InstanceID, 6);
    EXPECT_EQ(unchanged.m_Set, original.m_Set);
    EXPECT_EQ(unchanged.m_ByKey, original.m_ByKey);

    References remapped;
    Remap(remapped, functor, true);
    EXPECT_EQ(remapped.m_Single.m_InstanceID, 1002);
    EXPECT_EQ(remapped.m_Targets[0].m_Target.m_InstanceID, 1004);
    EXPECT_EQ(remapped.m_Targets[1].m_Target.m_InstanceID, 1006);
    EXPECT_EQ(remapped.m_Targets[1].m_Weight, 2);
    EXPECT_EQ(remapped.m_Set, (std::set<FakePPtr>{{1008}}));
    EXPECT_EQ(remapped.m_ByKey, (std::map<FakePPtr, int>{{{1010}, 1}}));
    EXPECT_EQ(remapped.m_Name, "plain");
}

TEST(RemapTransfer, PlainValuesCallTheGeneratorNever)
{
    IntAndFloat plain;
    std::map<std::string, std::vector<int>> nested{{"a", {1, 2}}};
    RecordingFunctor functor;
    RemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    plain.Transfer(transfer);
    transfer.Transfer(nested, "nested", kStrongPPtrMask);
    EXPECT_TRUE(functor.calls.empty());
}

TEST(RemapTransfer, MetaFlagStackGrowsAndNeverPopsItsBottom)
{
    RemapTransfer transfer(0, false);
    for (UInt32 i = 0; i < 10; ++i)
        transfer.PushMetaFlag(1u << i);
    EXPECT_EQ(transfer.GetMetaFlags(), 0x3ffu);
    for (int i = 0; i < 9; ++i)
        transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x1u);
    transfer.PopMetaFlag();
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}
