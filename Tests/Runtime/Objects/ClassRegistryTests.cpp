#include <gtest/gtest.h>

#include "ObjectsTestSupport.h"

namespace
{
struct DerivationCase
{
    int32_t derived;
    int32_t base;
    bool expected;
};

TEST(ClassRegistry, DerivationMatrix)
{
    const DerivationCase cases[] = {
        {1, 18, true},   {1, 0, true},     {1, 1, true},     {18, 1, false},  {4, 2, true},
        {23, 25, true},  {23, 2, true},    {23, 18, true},   {25, 23, false}, {114, 8, true},
        {20, 25, false}, {129, 6, true},   {129, 9, true},   {129, 3, false}, {104, 3, true},
        {49, 130, true}, {130, 18, true},  {7, 0, false},    {0, 7, false},   {7, 7, false},
        {236, 0, false}, {0, 236, false},  {-1, 0, false},   {1, -1, false},  {4095, 4095, false},
    };
    for (const DerivationCase& c : cases)
        EXPECT_EQ(Object::IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
}

TEST(ClassRegistry, ListDerivedClassesWithAndWithoutAbstractClasses)
{
    std::vector<int32_t> concrete;
    Object::ListDerivedClasses(2, concrete, true);
    EXPECT_EQ(concrete, (std::vector<int32_t>{2, 4, 20, 23, 65, 114})); // Component itself is concrete

    std::vector<int32_t> all;
    Object::ListDerivedClasses(2, all, false);
    EXPECT_EQ(all, (std::vector<int32_t>{2, 4, 8, 20, 23, 25, 56, 65, 114}));

    std::vector<int32_t> none;
    Object::ListDerivedClasses(300, none, false);
    EXPECT_TRUE(none.empty());
}

TEST(ClassRegistry, NamesBasesAndRecords)
{
    EXPECT_EQ(Object::ClassIDOfName("MeshRenderer"), 23);
    EXPECT_EQ(Object::ClassIDOfName("GlobalGameManager"), 6);
    EXPECT_EQ(Object::ClassIDOfName("NoSuchClass"), -1);
    EXPECT_EQ(Object::ClassIDOfName(nullptr), -1);
    EXPECT_STREQ(Object::ClassNameOfID(130), "NamedObject");
    EXPECT_STREQ(Object::ClassNameOfID(7), "");
    EXPECT_STREQ(Object::ClassNameOfID(-5), "");
    EXPECT_EQ(Object::GetBaseClassID(23), 25);
    EXPECT_EQ(Object::GetBaseClassID(0), 0);
    EXPECT_EQ(Object::GetBaseClassID(7), 0);

    const ClassRecord* record = Object::GetClassRecord(3);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isAbstract);
    EXPECT_EQ(record->base->classID, 9);
    EXPECT_EQ(Object::GetClassRecord(0)->factory, nullptr);
    EXPECT_EQ(Object::GetClassRecord(0)->base, nullptr);
    EXPECT_EQ(Object::GetClassRecord(236), nullptr);
}

TEST(ClassRegistry, RefusesClassIDsOutsideTheSpace)
{
    for (int32_t classID : {236, -1, 5000})
    {
        std::string output = CaptureOutput([&] {
            EXPECT_FALSE(Object::RegisterClass(classID, 0, "Stray", 8, nullptr, true));
            RegisterClassCallbacks(classID, nullptr, nullptr, nullptr, nullptr);
        });
        EXPECT_NE(output.find("outside the class ID range 0-235"), std::string::npos) << output;
        EXPECT_EQ(Object::GetClassRecord(classID), nullptr);
    }
    EXPECT_EQ(Object::ClassIDOfName("Stray"), -1);
    // Re-registering a known ID keeps its record.
    EXPECT_TRUE(Object::RegisterClass(23, 0, "Impostor", 8, nullptr, true));
    EXPECT_STREQ(Object::ClassNameOfID(23), "MeshRenderer");
}

int s_CallOrder[3];
int s_CallCount = 0;

TEST(ClassRegistry, DuplicateCallbacksAreReportedAndCallbacksRunInClassIDOrder)
{
    // Class IDs no stand-in uses; their entries are overwritten and then removed again.
    RegisterClassCallbacks(230, nullptr, [] { s_CallOrder[s_CallCount++] = 230; }, nullptr, nullptr);
    RegisterClassCallbacks(200, nullptr, [] { s_CallOrder[s_CallCount++] = 200; }, nullptr, nullptr);
    std::string output = CaptureOutput([] {
        RegisterClassCallbacks(230, nullptr, [] { s_CallOrder[s_CallCount++] = 231; }, nullptr, nullptr);
    });
    EXPECT_NE(output.find("ClassID: 230 is already registered. ClassID's have to be unique"), std::string::npos)
        << output;

    s_CallCount = 0;
    CallInitializeClassCallbacks();
    ASSERT_EQ(s_CallCount, 2);
    EXPECT_EQ(s_CallOrder[0], 200);
    EXPECT_EQ(s_CallOrder[1], 231);

    CaptureOutput([] {
        RegisterClassCallbacks(200, nullptr, nullptr, nullptr, nullptr);
        RegisterClassCallbacks(230, nullptr, nullptr, nullptr, nullptr);
    });
}
} // namespace
