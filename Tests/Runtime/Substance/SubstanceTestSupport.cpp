#include "Tests/Runtime/Substance/SubstanceTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Threads/Thread.h"

substancekit::PackageOutput SubstanceTestOutput(uint32_t uid, uint8_t pattern, uint16_t size, uint16_t param)
{
    substancekit::PackageOutput output;
    output.uid = uid;
    output.usage = 1;
    output.width = size;
    output.height = size;
    output.pattern = pattern;
    output.param = param;
    const uint8_t first[4] = {230, 70, 40, 255}, second[4] = {250, 225, 120, 255};
    std::memcpy(output.first, first, 4);
    std::memcpy(output.second, second, 4);
    return output;
}

void SubstanceFixture::SetUp()
{
    ASSERT_NE(GetSubstanceSystem(), nullptr);
    SetGfxDevice(&m_Device);
}

void SubstanceFixture::TearDown()
{
    // Materials first: a texture's destructor forgets its owner, which must still be alive.
    std::stable_sort(m_Objects.begin(), m_Objects.end(), [](Object* a, Object* b) {
        return a->GetClassID() == ProceduralMaterial::kClassID && b->GetClassID() != ProceduralMaterial::kClassID;
    });
    for (Object* object : m_Objects)
        DeleteObjectImmediately(object);
    m_Objects.clear();
    Texture::SetMasterTextureLimit(0, false);
    SetGfxDevice(nullptr);
}

void SubstanceFixture::Destroy(Object* object)
{
    m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), object), m_Objects.end());
    DeleteObjectImmediately(object);
}

SubstanceArchive* SubstanceFixture::MakePackage()
{
    substancekit::Package package;
    package.graphs.push_back({"Checker", {SubstanceTestOutput(1, substancekit::kPatternChecker, 64, 8)}, {}});
    package.graphs.push_back({"Ramp", {SubstanceTestOutput(2, substancekit::kPatternGradient, 4, 1)}, {}});
    SubstanceArchive* archive = Make<SubstanceArchive>();
    archive->SetPackageData(substancekit::WritePackage(package));
    return archive;
}

SubstanceArchive* SubstanceFixture::MakeInputPackage(uint8_t imageFormat)
{
    using namespace substancekit;
    substancekit::Package package;
    const PackageInput time{20, SubstanceTestInputKind(0, kRoleTime), {0, 0, 0, 0}};
    const PackageInput seed{21, SubstanceTestInputKind(4, kRoleRandomSeed), {1, 0, 0, 0}};
    const PackageInput image{22, SubstanceTestInputKind(5, kRoleImage), {2, 2, float(imageFormat), 0}};
    package.graphs.push_back({"Rings", {SubstanceTestOutput(10, kPatternRings, 16, 2)}, {time}});
    package.graphs.push_back({"Noise", {SubstanceTestOutput(11, kPatternNoise, 16, 4)}, {seed}});
    PackageOutput tint = SubstanceTestOutput(12, kPatternTint, 4, 1);
    const uint8_t white[4] = {255, 255, 255, 255};
    std::memcpy(tint.first, white, 4);
    package.graphs.push_back({"Tint", {tint}, {image}});
    SubstanceArchive* archive = Make<SubstanceArchive>();
    archive->SetPackageData(substancekit::WritePackage(package));
    return archive;
}

SubstanceInput SubstanceTestInput(const char* name, int32_t internalType, uint32_t identifier, std::set<uint32_t> altered)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.internalIdentifier = identifier;
    input.alteredTexturesUID = std::move(altered);
    return input;
}

ProceduralMaterial* SubstanceFixture::MakeMaterial(SubstanceArchive* package, const char* graph,
                                                   const std::vector<uint32_t>& outputs, int32_t behavior, uint32_t flags,
                                                   std::vector<SubstanceInput> inputs)
{
    ProceduralMaterial* material = Make<ProceduralMaterial>();
    material->SetName(graph);
    material->SetPrototypeName(graph);
    material->SetLoadingBehavior(behavior);
    material->SetFlags(flags);
    if (package != nullptr)
        material->SetPackageInstanceID(package->GetInstanceID());
    for (uint32_t uid : outputs)
    {
        ProceduralTexture* texture = Make<ProceduralTexture>();
        texture->SetFormatSetting(1);
        // Alpha from the output's own alpha, not its grey level.
        texture->SetAlphaSourceIsGrayscale(false);
        texture->SetSubstanceTextureUID(uint64_t(uid) << 32 | uid);
        texture->SetMaterialInstanceID(material->GetInstanceID());
        texture->FinishLoad(0);
        material->GetTextureReferences().push_back(PPtr<ProceduralTexture>());
        material->GetTextureReferences().back().SetInstanceID(texture->GetInstanceID());
    }
    material->GetInputs() = std::move(inputs);
    material->FinishLoad(0);
    return material;
}

void SubstanceFixture::GenerateAll()
{
    // However loaded the machine: the generation is awaited until it is done (the bound only turns a hang into a
    // failure).
    SubstanceSystem& system = *GetSubstanceSystem();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!system.IsIdle() && std::chrono::steady_clock::now() < deadline)
    {
        system.Update(false);
        Thread::Sleep(0.001);
    }
    EXPECT_TRUE(system.IsIdle()) << "the substance system is still busy after two minutes";
    system.Update(false);
    // The worker may still be in its woken round, which packs whatever is queued: the next materials a test makes
    // must wait for the next wake, so that they are packed together.
    while (system.IsWakePending() && std::chrono::steady_clock::now() < deadline)
        Thread::Sleep(0.001);
    EXPECT_FALSE(system.IsWakePending()) << "the substance worker's wake is still pending after two minutes";
}
