// The procedural-texture system: the budget table and resource record, forgetting, and the package asset's
// linked-data store and stored form.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Substance/SubstanceTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class SubstanceSystemTest : public SubstanceFixture
{
};

TEST_F(SubstanceSystemTest, BudgetsByStepAndTheResourceRecordUseOneCore)
{
    const struct
    {
        int32_t step;
        uint64_t budget;
    } table[] = {{0, 0x4000000}, {1, 0x8000000}, {2, 0x10000000}, {3, 0}, {4, 1}, {-1, 1}, {64, 1}};
    for (const auto& row : table)
        EXPECT_EQ(SubstanceBudgetOfStep(row.step), row.budget) << row.step;
    const substancekit::ResourceLimits limits = MakeSubstanceResourceLimits(0x8000000);
    int usable = 0;
    for (int core = 0; core < 32; ++core)
        usable += limits.bytes[4 + core] == 9;
    EXPECT_EQ(usable, 1);
    EXPECT_EQ(limits.bytes[4], 9);
    uint64_t budget = 0;
    std::memcpy(&budget, limits.bytes + 72, 8);
    EXPECT_EQ(budget, 0x8000000u);
}

TEST_F(SubstanceSystemTest, ExhaustionsRaiseTheStepUpToThreeAndTheHolderKeepsItsBudget)
{
    SubstanceArchive* package = MakePackage();
    ProceduralMaterial* material = MakeMaterial(package, "Checker", {1});
    GenerateAll();
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    SubstanceSystem& system = *GetSubstanceSystem();
    for (int i = 0; i < 3; ++i)
        system.SetMemoryBudget(material, true, true);
    EXPECT_EQ(material->GetMemoryBudgetStep(), 3);
    material->SetMemoryBudgetStep(9);
    LogCapture log;
    system.SetMemoryBudget(material, true, false);
    system.SetMemoryBudget(material, false, false);
    EXPECT_FALSE(log.Contains("Failed")) << log.Text();
}

TEST_F(SubstanceSystemTest, ForgettingIsDoneOnceAndDropsTheRequests)
{
    SubstanceArchive* package = MakePackage();
    ProceduralMaterial* material = MakeMaterial(package, "Checker", {1});
    EXPECT_FALSE(GetSubstanceSystem()->IsIdle());
    GetSubstanceSystem()->ForgetMaterial(material);
    EXPECT_TRUE(material->HasFlag(kProceduralRemoved));
    EXPECT_TRUE(GetSubstanceSystem()->IsIdle());
    GetSubstanceSystem()->ForgetMaterial(material);
    EXPECT_TRUE(GetSubstanceSystem()->IsIdle());
}

TEST_F(SubstanceSystemTest, DestroyingAPackageDropsTheRequestsOfItsMaterials)
{
    SubstanceArchive* package = MakePackage();
    MakeMaterial(package, "Checker", {1});
    MakeMaterial(package, "Ramp", {2});
    EXPECT_FALSE(GetSubstanceSystem()->IsIdle());
    Destroy(package);
    EXPECT_TRUE(GetSubstanceSystem()->IsIdle());
}

TEST_F(SubstanceSystemTest, LinkedDataIsSavedOnceUnderAName)
{
    SubstanceArchive* package = MakePackage();
    const uint8_t first[3] = {1, 2, 3}, second[2] = {9, 9};
    EXPECT_TRUE(package->SaveLinkedData("Checker", first, 3));
    LogCapture log;
    EXPECT_FALSE(package->SaveLinkedData("Checker", second, 2));
    EXPECT_TRUE(log.Contains("Trying to save linked substance data to a package that already has it"));
    ASSERT_TRUE(package->HasLinkedData("Checker"));
    EXPECT_EQ(package->GetLinkedData("Checker").byteCount, 3u);
    EXPECT_EQ(std::memcmp(package->GetLinkedData("Checker").data, first, 3), 0);
}

TEST_F(SubstanceSystemTest, AnEmptyPackageStoresACountOfZero)
{
    SubstanceArchive* package = Make<SubstanceArchive>();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*package, bytes, 0);
    // An empty name (a zero length), then the zero byte count.
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes, std::vector<UInt8>(8, 0));
    SubstanceArchive* read = Make<SubstanceArchive>();
    ReadObjectFromMemory(*read, bytes, 0);
    EXPECT_EQ(read->GetPackageSize(), 0u);
}
} // namespace

namespace
{
class SubstanceLifeTest : public SubstanceFixture
{
};

// A material, its texture and their package destroyed while the worker generates another material of the same
// handle: each destructor waits for the worker, and nothing is touched after it is freed.
TEST_F(SubstanceLifeTest, DestroyingWhileTheWorkerGeneratesASiblingWaitsForIt)
{
    substancekit::Package bytes;
    bytes.graphs.push_back({"Big", {SubstanceTestOutput(1, substancekit::kPatternRings, 2048, 16)}, {}});
    bytes.graphs.push_back({"Small", {SubstanceTestOutput(2, substancekit::kPatternSolid, 4, 1)}, {}});
    SubstanceArchive* package = Make<SubstanceArchive>();
    package->SetPackageData(substancekit::WritePackage(bytes));
    ProceduralMaterial* big = MakeMaterial(package, "Big", {1});
    ProceduralMaterial* small = MakeMaterial(package, "Small", {2});
    ProceduralTexture* smallTexture = small->GetResolvedTextures()[0];

    SubstanceSystem& system = *GetSubstanceSystem();
    bool generating = false;
    for (int i = 0; i < 2000 && !generating; ++i)
    {
        system.Update(false);
        generating = system.IsGenerating();
        if (!generating)
            Thread::Sleep(0.0005);
    }
    ASSERT_TRUE(generating);
    ASSERT_EQ(small->GetHandleHolder(), big->GetHandleHolder());
    Destroy(small);
    Destroy(smallTexture);
    Destroy(package);
    GenerateAll();
    EXPECT_TRUE(system.IsIdle());
}
} // namespace
