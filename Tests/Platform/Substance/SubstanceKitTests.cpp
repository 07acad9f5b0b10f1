// Our procedural-texture kit: package reading against hostile bytes, the patterns it draws, the linker's
// renumbering and selection, and a handle's synchronous generation through its callbacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstancePackage.h"

namespace
{
using namespace substancekit;

PackageOutput KitOutput(uint32_t uid, uint8_t pattern, uint16_t size, uint16_t param = 8)
{
    PackageOutput output;
    output.uid = uid;
    output.usage = 1;
    output.width = size;
    output.height = size;
    output.pattern = pattern;
    output.param = param;
    const uint8_t first[4] = {200, 40, 30, 255}, second[4] = {10, 220, 90, 255};
    std::memcpy(output.first, first, 4);
    std::memcpy(output.second, second, 4);
    return output;
}

std::vector<uint8_t> KitPackage(std::vector<PackageGraph> graphs)
{
    Package package;
    package.graphs = std::move(graphs);
    return WritePackage(package);
}

TEST(SubstanceKitPackage, ReadsBackWhatItWrites)
{
    PackageGraph graph{"Checker", {KitOutput(1, kPatternChecker, 64)}, {{7, 0, {0.5f, 0, 0, 0}}}};
    const std::vector<uint8_t> bytes = KitPackage({graph});
    Package read;
    std::string error;
    ASSERT_TRUE(ReadPackage(bytes.data(), bytes.size(), read, error)) << error;
    ASSERT_EQ(read.graphs.size(), 1u);
    EXPECT_EQ(read.graphs[0].name, "Checker");
    ASSERT_EQ(read.graphs[0].outputs.size(), 1u);
    EXPECT_EQ(read.graphs[0].outputs[0].width, 64);
    EXPECT_EQ(read.graphs[0].outputs[0].param, 8);
    ASSERT_EQ(read.graphs[0].inputs.size(), 1u);
    EXPECT_FLOAT_EQ(read.graphs[0].inputs[0].defaultValue[0], 0.5f);
}

TEST(SubstanceKitPackage, RefusesMalformedBytesWithAReason)
{
    const std::vector<uint8_t> good = KitPackage({{"G", {KitOutput(1, kPatternSolid, 4)}, {}}});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)});
    std::vector<uint8_t> hugeCount = good;
    hugeCount[8] = 0xFF, hugeCount[9] = 0xFF, hugeCount[10] = 0xFF, hugeCount[11] = 0x7F;
    cases.push_back({"graph count past the end", hugeCount});
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    cases.push_back({"trailing byte", trailing});
    PackageOutput tooManyLevels = KitOutput(1, kPatternSolid, 4);
    tooManyLevels.levels = 4; // 4 x 4 has 3
    cases.push_back({"levels", KitPackage({{"G", {tooManyLevels}, {}}})});
    PackageOutput badPattern = KitOutput(1, kPatternSolid, 4);
    badPattern.pattern = 9;
    cases.push_back({"pattern", KitPackage({{"G", {badPattern}, {}}})});
    PackageOutput zeroSize = KitOutput(1, kPatternSolid, 4);
    zeroSize.width = 0;
    cases.push_back({"size", KitPackage({{"G", {zeroSize}, {}}})});
    for (const Case& c : cases)
    {
        Package read;
        std::string error;
        EXPECT_FALSE(ReadPackage(c.bytes.data(), c.bytes.size(), read, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(SubstanceKitPatterns, CheckerCellsAndGradientEnds)
{
    const PackageOutput checker = KitOutput(1, kPatternChecker, 64, 8);
    std::vector<uint8_t> pixels(ChainBytes(64, 64, 1));
    GeneratePattern(checker, 1, pixels.data());
    auto at = [&](int x, int y) { return pixels.data() + (size_t(y) * 64 + x) * 4; };
    EXPECT_EQ(std::memcmp(at(0, 0), checker.first, 4), 0);
    EXPECT_EQ(std::memcmp(at(7, 7), checker.first, 4), 0);
    EXPECT_EQ(std::memcmp(at(8, 0), checker.second, 4), 0);
    EXPECT_EQ(std::memcmp(at(8, 8), checker.first, 4), 0);
    EXPECT_EQ(std::memcmp(at(63, 0), checker.second, 4), 0);

    const PackageOutput gradient = KitOutput(2, kPatternGradient, 4);
    std::vector<uint8_t> ramp(ChainBytes(4, 4, 1));
    GeneratePattern(gradient, 1, ramp.data());
    EXPECT_EQ(std::memcmp(ramp.data(), gradient.first, 4), 0);
    EXPECT_EQ(std::memcmp(ramp.data() + 12, gradient.second, 4), 0);

    // A full chain of 8 x 8 has 4 levels; the 1 x 1 level of a checker is the average of both colours.
    EXPECT_EQ(FullChainLevels(8, 8), 4);
    EXPECT_EQ(FullChainLevels(256, 128), 9);
    const PackageOutput small = KitOutput(3, kPatternChecker, 8, 1);
    std::vector<uint8_t> chain(ChainBytes(8, 8, 4));
    GeneratePattern(small, 4, chain.data());
    EXPECT_EQ(chain.size(), (64u + 16u + 4u + 1u) * 4u);
    EXPECT_NEAR(chain[chain.size() - 4], (200 + 10) / 2, 1);
}

struct KitRecorder
{
    static inline std::vector<uint32_t> completed;
    static inline int allocations = 0;
    static inline int frees = 0;
    static inline int exceeded = 0;
    static void* Malloc(size_t size, size_t) { ++allocations; return std::malloc(size); }
    static void Free(void* block) { ++frees; std::free(block); }
    static void Completed(Handle*, uint32_t index) { completed.push_back(index); }
    static void Exceeded() { ++exceeded; }
    static void Reset() { completed.clear(), allocations = frees = exceeded = 0; }
};

struct KitLinked
{
    std::vector<uint8_t> bytes;
    std::vector<std::pair<uint32_t, uint32_t>> renumbered;
};

KitLinked KitLink(const std::vector<std::vector<uint8_t>>& packages, const std::vector<uint32_t>& selected)
{
    static std::vector<std::pair<uint32_t, uint32_t>>* s_Renumbered = nullptr;
    KitLinked linked;
    s_Renumbered = &linked.renumbered;
    LinkerContext* context = nullptr;
    LinkerHandle* handle = nullptr;
    EXPECT_EQ(LinkerContextInit(&context, 0x10001, 19), 0);
    LinkerUIDCollisionCallback collision = [](int kind, uint32_t previous, uint32_t renumbered) {
        if (kind == 0)
            s_Renumbered->push_back({previous, renumbered});
    };
    EXPECT_EQ(LinkerSetCallback(context, kLinkerCallbackUIDCollision, reinterpret_cast<void*>(collision)), 0);
    EXPECT_EQ(LinkerHandleInit(&handle, context), 0);
    for (const std::vector<uint8_t>& package : packages)
        EXPECT_EQ(LinkerHandlePushAssemblyMemory(handle, package.data(), package.size()), 0);
    EXPECT_EQ(LinkerHandleSelectOutputs(handle, kLinkerSelectClear, 0), 0);
    for (uint32_t uid : selected)
        EXPECT_EQ(LinkerHandleSelectOutputs(handle, kLinkerSelectSelect, uid), 0);
    const void* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(LinkerHandleLink(handle, &data, &size), 0);
    linked.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    LinkerHandleRelease(handle);
    LinkerContextRelease(context);
    return linked;
}

TEST(SubstanceKitLinker, APackagePushedTwiceIsRenumberedAndSelectionKeepsOnlyChosenOutputs)
{
    const std::vector<uint8_t> package =
        KitPackage({{"A", {KitOutput(1, kPatternSolid, 4)}, {}}, {"B", {KitOutput(2, kPatternSolid, 4)}, {}}});
    const KitLinked twice = KitLink({package, package}, {1, 3});
    // The second copy's outputs 1 and 2 become 3 and 4.
    ASSERT_EQ(twice.renumbered.size(), 2u);
    EXPECT_EQ(twice.renumbered[0], (std::pair<uint32_t, uint32_t>(1, 3)));
    EXPECT_EQ(twice.renumbered[1], (std::pair<uint32_t, uint32_t>(2, 4)));
    LinkedData linked;
    std::string error;
    ASSERT_TRUE(ReadLinkedData(twice.bytes.data(), twice.bytes.size(), linked, error)) << error;
    ASSERT_EQ(linked.outputs.size(), 2u);
    EXPECT_EQ(linked.outputs[0].uid, 1u);
    EXPECT_EQ(linked.outputs[1].uid, 3u);

    LinkerContext* context = nullptr;
    LinkerHandle* handle = nullptr;
    LinkerContextInit(&context, 0, 0);
    LinkerHandleInit(&handle, context);
    EXPECT_NE(LinkerHandlePushAssemblyMemory(handle, package.data(), package.size() - 1), 0);
    EXPECT_NE(LinkerHandleSelectOutputs(handle, kLinkerSelectSelect, 1), 0);
    LinkerHandleRelease(handle);
    LinkerContextRelease(context);
}

TEST(SubstanceKitHandle, GeneratesPushedOutputsThroughTheCallbacksBeforeStartReturns)
{
    KitRecorder::Reset();
    const KitLinked linked =
        KitLink({KitPackage({{"G", {KitOutput(5, kPatternChecker, 16, 4), KitOutput(6, kPatternSolid, 8)}, {}}})}, {});
    Context* context = nullptr;
    ASSERT_EQ(ContextInit(&context, nullptr, kApiVersion, 0), 0);
    ContextSetCallback(context, kCallbackMalloc, reinterpret_cast<void*>(&KitRecorder::Malloc));
    ContextSetCallback(context, kCallbackFree, reinterpret_cast<void*>(&KitRecorder::Free));
    ContextSetCallback(context, kCallbackOutputCompleted, reinterpret_cast<void*>(&KitRecorder::Completed));
    ContextSetCallback(context, kCallbackMemoryBudgetExceeded, reinterpret_cast<void*>(&KitRecorder::Exceeded));
    Handle* handle = nullptr;
    ASSERT_EQ(HandleInit(&handle, context, linked.bytes.data(), linked.bytes.size(), nullptr), 0);

    const uint32_t both[2] = {6, 5};
    ASSERT_EQ(HandlePushOutputs(handle, 2, both, 2), 0);
    const uint32_t unknown = 99;
    EXPECT_NE(HandlePushOutputs(handle, 2, &unknown, 1), 0);
    // A 1-byte budget is exceeded a few times for each output; the outputs are computed all the same.
    ResourceLimits limits = {};
    const uint64_t budget = 1;
    std::memcpy(limits.bytes + 72, &budget, 8);
    ASSERT_EQ(HandleSwitchResources(handle, 0, &limits, nullptr, 0), 0);
    ASSERT_EQ(HandleStart(handle, 0), 0);
    EXPECT_EQ(KitRecorder::completed, (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(KitRecorder::exceeded, 6);

    OutputTexture record = {};
    ASSERT_EQ(HandleGetOutputs(handle, 2, 5, 1, &record), 0);
    EXPECT_EQ(record.width, 16);
    EXPECT_EQ(record.mipCount, 1);
    EXPECT_NE(HandleGetOutputs(handle, 2, 5, 1, &record), 0) << "a retrieved output belongs to the caller";
    KitRecorder::Free(record.pixels);
    // The unretrieved output is freed by the flush; a second start computes nothing.
    EXPECT_EQ(HandleFlush(handle), 0);
    EXPECT_EQ(KitRecorder::allocations, KitRecorder::frees);
    KitRecorder::completed.clear();
    EXPECT_EQ(HandleStart(handle, 0), 0);
    EXPECT_TRUE(KitRecorder::completed.empty());
    HandleRelease(handle);
    Handle* refused = nullptr;
    EXPECT_NE(HandleInit(&refused, context, linked.bytes.data(), linked.bytes.size() - 1, nullptr), 0);
    ContextRelease(context);
}
} // namespace
