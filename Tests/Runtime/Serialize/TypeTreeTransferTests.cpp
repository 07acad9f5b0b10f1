#include <gtest/gtest.h>

#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Serialize/SerializeTestFixtures.h"

namespace
{
template <class T>
void BuildTree(T& object, TypeTree& tree, UInt32 flags = 0)
{
    TypeTreeTransfer transfer(tree, flags, &object, sizeof(T));
    transfer.BeginTransfer("Base", T::GetTypeString(), &object, 0);
    object.Transfer(transfer);
    transfer.EndTransfer();
    EXPECT_EQ(transfer.GetActiveNode(), nullptr);
}

struct Named
{
    DECLARE_SERIALIZE(Named)
    std::string m_Name;
    int m_Layer = 0;
};
template <class T>
void Named::Transfer(T& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
    TRANSFER(m_Layer);
}

struct Holder
{
    DECLARE_SERIALIZE(Holder)
    Named m_Named;
    IntAndFloat m_Pair;
    FakePPtr m_Target;
    std::vector<IntAndFloat> m_List;
    std::map<int, FakePPtr> m_Map;
    bool m_Flag = false;
};
template <class T>
void Holder::Transfer(T& transfer)
{
    TRANSFER(m_Named);
    TRANSFER(m_Pair);
    transfer.Transfer(m_Target, "m_Target", kStrongPPtrMask);
    TRANSFER(m_List);
    TRANSFER(m_Map);
    TRANSFER(m_Flag);
    transfer.Align();
    SInt32 size = 0;
    transfer.TransferTypeless(&size, "m_Raw");
    transfer.TransferTypelessData(size, nullptr);
}

struct Filtered
{
    static const char* GetTypeString() { return "Filtered"; }
    int a = 0, hidden = 0, b = 0;
    template <class T>
    void Transfer(T& t)
    {
        t.Transfer(a, "a");
        t.Transfer(hidden, "hidden", kIgnoreInNumbering);
        t.Transfer(b, "b");
    }
};
} // namespace

TEST(TypeTreeTransfer, NodesSizesFlagsAndNumbering)
{
    Holder holder;
    TypeTree tree;
    BuildTree(holder, tree);
    EXPECT_EQ(DescribeTypeTree(tree),
              "Base Holder -1 0 0x8000\n"
              "  m_Named Named -1 1 0x8000 v2\n"
              "    m_Name string -1 2 0x8001\n"
              "      Array Array -1 3 0x4001 array\n"
              "        size int 4 4 0x1\n"
              "        data char 1 5 0x1\n"
              "    m_Layer int 4 6 0x0\n"
              "  m_Pair IntAndFloat 8 7 0x0\n"
              "    m_Count int 4 8 0x0\n"
              "    m_Scale float 4 9 0x0\n"
              "  m_Target PPtr<GameObject> 8 10 0x40\n"
              "    m_FileID int 4 11 0x40\n"
              "    m_PathID int 4 12 0x40\n"
              "  m_List vector -1 13 0x0\n"
              "    Array Array -1 14 0x0 array\n"
              "      size int 4 15 0x0\n"
              "      data IntAndFloat 8 16 0x0\n"
              "        m_Count int 4 17 0x0\n"
              "        m_Scale float 4 18 0x0\n"
              "  m_Map map -1 19 0x0\n"
              "    Array Array -1 20 0x0 array\n"
              "      size int 4 21 0x0\n"
              "      data pair 12 22 0x0\n"
              "        first int 4 23 0x0\n"
              "        second PPtr<GameObject> 8 24 0x0\n"
              "          m_FileID int 4 25 0x0\n"
              "          m_PathID int 4 26 0x0\n"
              "  m_Flag bool 1 27 0x4000\n"
              "  m_Raw TypelessData -1 28 0x4000 array\n"
              "    size int 4 29 0x0\n"
              "    data UInt8 1 30 0x0\n");
}

TEST(TypeTreeTransfer, ByteOffsetsOnlyForFieldsInsideTheObject)
{
    Holder holder;
    TypeTree tree;
    BuildTree(holder, tree);
    const TypeTree* pair = tree.FindChild("m_Pair");
    ASSERT_NE(pair, nullptr);
    const char* base = reinterpret_cast<const char*>(&holder);
    EXPECT_EQ(pair->m_ByteOffset, reinterpret_cast<const char*>(&holder.m_Pair) - base);
    EXPECT_EQ(pair->GetChild(1).m_ByteOffset, reinterpret_cast<const char*>(&holder.m_Pair.m_Scale) - base);
    EXPECT_EQ(pair->m_DirectPtr, &holder.m_Pair);
    // The element of an array is a temporary outside the object.
    const TypeTree& element = tree.FindChild("m_List")->GetChild(0).GetChild(1);
    EXPECT_EQ(element.m_Name, "data");
    EXPECT_EQ(element.m_ByteOffset, -1);
    EXPECT_EQ(tree.m_ByteOffset, 0);
}

TEST(TypeTreeTransfer, FilteredNumberingSkipsFlaggedNodes)
{
    Filtered value;
    TypeTree filtered;
    BuildTree(value, filtered, kFilterNumberingFromTypeTree);
    EXPECT_EQ(filtered.GetChild(1).m_Index, -1);
    EXPECT_EQ(filtered.GetChild(2).m_Index, 2);

    TypeTree numbered;
    BuildTree(value, numbered);
    EXPECT_EQ(numbered.GetChild(1).m_Index, 2);
    EXPECT_EQ(numbered.GetChild(2).m_Index, 3);
}

TEST(TypeTreeTransfer, AlignWithoutAChildDoesNothing)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.Align(); // no current node
    transfer.BeginTransfer("Base", "Empty", nullptr, 0);
    transfer.Align(); // no child
    transfer.EndTransfer();
    EXPECT_EQ(tree.m_MetaFlag, 0u);
    EXPECT_EQ(tree.m_ByteSize, 0);
}

TEST(FieldRenameRegistry, RegistersOnceAndAnswersOldNames)
{
    ClearFieldRenames();
    RegisterFieldRename("Test", "m_Old", "m_New");
    RegisterFieldRename("Test", "m_Old", "m_New");
    RegisterFieldRename("Test", "m_Older", "m_New");
    const OldFieldNames* renames = GetFieldRenames("Test", "m_New");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->size(), 2u);
    EXPECT_EQ(renames->count("m_Old"), 1u);
    EXPECT_EQ(GetFieldRenames("Test", "m_Old"), nullptr);

    RegisterBuiltinFieldRenames();
    renames = GetFieldRenames("PhysicMaterial", "bounciness");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(std::string(*renames->begin()), "bouncyness");
    ClearFieldRenames();
}

TEST(TypeTree, AssignCopiesTheWholeTreeAndFixesFathers)
{
    Holder holder;
    TypeTree source;
    BuildTree(holder, source);

    // A destination with more top-level children than the source, and one with fewer.
    for (size_t surplus : {size_t(0), source.GetChildCount() + 3})
    {
        TypeTree destination;
        for (size_t index = 0; index < surplus; ++index)
            destination.AddChild().AddChild();
        TypeTree::Assign(destination, source);
        EXPECT_EQ(DescribeTypeTree(destination), DescribeTypeTree(source));
        ASSERT_EQ(destination.GetChildCount(), source.GetChildCount());
        for (size_t index = 0; index < destination.GetChildCount(); ++index)
        {
            EXPECT_EQ(destination.GetChild(index).m_Father, &destination);
            for (size_t inner = 0; inner < destination.GetChild(index).GetChildCount(); ++inner)
                EXPECT_EQ(destination.GetChild(index).GetChild(inner).m_Father, &destination.GetChild(index));
        }
    }
}
