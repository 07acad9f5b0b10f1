// Package linking: pushes per package and graph with renumbered copies, shared linked data kept by the
// package, inputs that cannot be found, linker format codes, the shuffle records of each texture layout, and
// PVRTC outputs that decode back to their pattern.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Runtime/Image/BlockDecoders.h"
#include "Tests/Runtime/Substance/SubstanceTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class PackSubstancesTest : public SubstanceFixture
{
};

TEST_F(PackSubstancesTest, OneGraphTwiceIsPushedTwiceAndRenumberedTwoGraphsOnce)
{
    struct Case
    {
        const char* first;
        const char* second;
        uint32_t secondSource; // the UID the second material's texture selects
    };
    // The copy's output 1 becomes one above the highest UID: the first texture's shuffled output took 3.
    for (const Case& c : {Case{"Checker", "Ramp", 2}, Case{"Checker", "Checker", 4}})
    {
        SubstanceArchive* package = MakePackage();
        ProceduralMaterial* a = MakeMaterial(package, c.first, {c.first[0] == 'C' ? 1u : 2u});
        ProceduralMaterial* b = MakeMaterial(package, c.second, {c.second[0] == 'C' ? 1u : 2u});
        GenerateAll();
        ASSERT_FALSE(a->HasFlag(kProceduralBroken));
        ASSERT_FALSE(b->HasFlag(kProceduralBroken));
        EXPECT_EQ(a->GetHandleHolder(), b->GetHandleHolder());
        EXPECT_EQ(a->GetResolvedTextures()[0]->GetSelectedUID(), 1u);
        EXPECT_EQ(b->GetResolvedTextures()[0]->GetSelectedUID(), c.secondSource) << c.second;
        EXPECT_EQ(b->GetResolvedTextures()[0]->GetContentState(), ProceduralTexture::kContentGenerated);
    }
}

TEST_F(PackSubstancesTest, SharedLinkedDataIsKeptByThePackageAndReusedAlone)
{
    SubstanceArchive* package = MakePackage();
    ProceduralMaterial* material = MakeMaterial(package, "Ramp", {2}, 1, kProceduralShareLinkedData);
    GenerateAll();
    ASSERT_NE(material->GetHandleHolder(), nullptr);
    ASSERT_TRUE(package->HasLinkedData("Ramp"));
    const void* stored = package->GetLinkedData("Ramp").data;
    EXPECT_EQ(material->GetHandleHolder()->linkedData, stored);

    material->ReleaseSubstanceHandle();
    EXPECT_TRUE(package->HasLinkedData("Ramp")) << "the last share leaves the package's data";
    GetSubstanceSystem()->QueuePacking(material);
    GenerateAll();
    ASSERT_NE(material->GetHandleHolder(), nullptr);
    EXPECT_EQ(material->GetHandleHolder()->linkedData, stored) << "no second link";
}

TEST_F(PackSubstancesTest, AnInputMissingFromTheHandleBreaksOnlyItsMaterial)
{
    SubstanceArchive* package = MakeInputPackage();
    SubstanceInput lost = SubstanceTestInput("lost", 0, 999);
    ProceduralMaterial* broken = MakeMaterial(package, "Rings", {10}, 1, 0, {lost});
    SubstanceInput seed = SubstanceTestInput("$randomseed", 4, 999);
    ProceduralMaterial* constant = MakeMaterial(package, "Noise", {11}, 1, kProceduralSizeAndSeedLinked, {seed});
    ProceduralMaterial* fine = MakeMaterial(package, "Rings", {10}, 1, 0, {SubstanceTestInput("$time", 0, 20)});
    LogCapture log;
    GenerateAll();
    EXPECT_TRUE(broken->HasFlag(kProceduralBroken));
    EXPECT_TRUE(log.Contains("Failed to pack substances (SubstanceInputDesc)"));
    EXPECT_FALSE(constant->HasFlag(kProceduralBroken)) << "a size or seed constant needs no index";
    EXPECT_FALSE(fine->HasFlag(kProceduralBroken));
    EXPECT_EQ(fine->GetResolvedTextures()[0]->GetContentState(), ProceduralTexture::kContentGenerated);
}

TEST_F(PackSubstancesTest, LinkerFormatCodes)
{
    const std::pair<int32_t, int> cases[] = {{10, 1}, {12, 17}, {32, 7}, {33, 7}, {34, 11}, {4, 0}, {5, 0}, {11, 0}};
    for (const auto& [format, code] : cases)
        EXPECT_EQ(GetLinkerFormatCode(format), code) << format;
}

TEST_F(PackSubstancesTest, ShuffleRecordsFollowTheTextureLayout)
{
    ProceduralMaterial* material = MakeMaterial(MakePackage(), "Checker", {1});
    ProceduralTexture& texture = *material->GetResolvedTextures()[0];
    GenerateAll();
    texture.SetSelectedUID(7);
    struct Expected
    {
        uint32_t uid, channel;
        float low, high;
    };
    auto check = [](const substancekit::ShuffleDesc& desc, const Expected (&expected)[4], int useLevels, const char* what) {
        EXPECT_EQ(desc.useLevels, useLevels) << what;
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(desc.channels[c].sourceUID, expected[c].uid) << what << " " << c;
            EXPECT_EQ(desc.channels[c].sourceChannel, expected[c].channel) << what << " " << c;
            if (useLevels != 0)
            {
                EXPECT_EQ(desc.channels[c].levelLow, expected[c].low) << what << " " << c;
                EXPECT_EQ(desc.channels[c].levelHigh, expected[c].high) << what << " " << c;
            }
        }
    };
    texture.SetLightmapFormat(3);
    check(MakeShuffleDesc(texture, kTexFormatRGBA32), {{7, 1, 1, 0}, {7, 1, 1, 0}, {7, 1, 1, 0}, {7, 0, 0, 1}}, 1, "lightmap 3");
    texture.SetLightmapFormat(4);
    check(MakeShuffleDesc(texture, kTexFormatRGBA32), {{7, 0, 0, 1}, {7, 1, 1, 0}, {7, 2, 0, 1}, {7, 3, 0, 1}}, 1, "lightmap 4");
    texture.SetLightmapFormat(0);
    texture.SetAlphaSource(1);
    texture.SetAlphaSourceUID(uint64_t(9) << 32 | 9);
    texture.SetAlphaSourceIsGrayscale(true);
    check(MakeShuffleDesc(texture, kTexFormatRGBA32), {{7, 0}, {7, 1}, {7, 2}, {9, 0}}, 0, "grey alpha source");
    texture.SetAlphaSourceUID(uint64_t(9) << 32);
    texture.SetAlphaSourceIsGrayscale(false);
    check(MakeShuffleDesc(texture, kTexFormatRGBA32), {{7, 0}, {7, 1}, {7, 2}, {7, 3}}, 0, "an alpha source not linked");
}

TEST_F(PackSubstancesTest, ARGB32TexturesStoreAlphaFirst)
{
    ProceduralMaterial* material = MakeMaterial(MakePackage(), "Checker", {1});
    GenerateAll();
    ProceduralTexture& texture = *material->GetResolvedTextures()[0];
    texture.SetSelectedUID(7);
    const substancekit::ShuffleDesc desc = MakeShuffleDesc(texture, kTexFormatARGB32);
    const uint32_t channels[4] = {3, 0, 1, 2};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(desc.channels[c].sourceChannel, channels[c]) << c;
}

TEST_F(PackSubstancesTest, PVRTCOutputsDecodeBackToTheirPatternWithinTolerance)
{
    substancekit::Package package;
    const substancekit::PackageOutput rings = SubstanceTestOutput(1, substancekit::kPatternRings, 64, 8);
    const substancekit::PackageOutput gradient = SubstanceTestOutput(2, substancekit::kPatternGradient, 64, 1);
    package.graphs.push_back({"Rings", {rings}, {}});
    package.graphs.push_back({"Gradient", {gradient}, {}});
    SubstanceArchive* archive = Make<SubstanceArchive>();
    archive->SetPackageData(substancekit::WritePackage(package));
    for (const substancekit::PackageOutput& output : {rings, gradient})
    {
        ProceduralMaterial* material = MakeMaterial(archive, output.uid == 1 ? "Rings" : "Gradient", {output.uid});
        ProceduralTexture& texture = *material->GetResolvedTextures()[0];
        texture.SetFormatSetting(0);
        texture.ComputeDeviceFormat();
        ASSERT_EQ(texture.GetDeviceFormat(), kTexFormatPVRTC_RGBA4);
        GenerateAll();
        ASSERT_FALSE(material->HasFlag(kProceduralBroken));
        const UploadRecordingDevice::Upload& upload = m_Device.uploads.back();
        ASSERT_EQ(upload.format, kTexFormatPVRTC_RGBA4);
        ASSERT_EQ(upload.bytes.size(), 64u * 64u / 2u);
        std::vector<uint8_t> decoded(64 * 64 * 4), expected(64 * 64 * 4);
        DecodePVRTC(upload.bytes.data(), 64, 64, false, 64, decoded.data());
        substancekit::GeneratePattern(output, 1, expected.data());
        double error = 0;
        for (size_t i = 0; i < decoded.size(); ++i)
            error += std::abs(int(decoded[i]) - int(expected[i]));
        EXPECT_LE(error / double(decoded.size()), 8.0) << (output.uid == 1 ? "rings" : "gradient");
    }
}
} // namespace
