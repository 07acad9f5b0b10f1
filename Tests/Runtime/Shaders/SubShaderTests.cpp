// Subshaders: dropping what cannot run under both device policies, classifying passes by light mode, and
// sharing passes between subshaders.
#include <memory>
#include <vector>

#include "Runtime/Shaders/ShaderProgram.h"
#include "Tests/Runtime/Shaders/RuntimeShaderTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using namespace Vitrail;

namespace
{
struct PassSpec
{
    const char* name;
    const char* lightMode; // null: no tag
    bool supported;
};

struct SubShaderDeleter
{
    void operator()(SubShader* subShader) const { ORVEL_DELETE(subShader, kMemShader); }
};
typedef std::unique_ptr<SubShader, SubShaderDeleter> SubShaderPtr;

SubShaderPtr Build(const std::vector<PassSpec>& specs)
{
    SubShaderPtr subShader(ORVEL_NEW(SubShader, kMemShader)());
    for (const PassSpec& spec : specs)
        subShader->AppendPass(MakeTestPass(spec.name, spec.lightMode, spec.supported));
    return subShader;
}

typedef RuntimeShaderTest SubShaderTest;
} // namespace

TEST_F(SubShaderTest, RemovalWhenPassesWithoutProgramsRun)
{
    struct Case
    {
        const char* what;
        std::vector<PassSpec> passes;
        bool canRun;
        const char* arrayAfter; // pass names in array order
        int passCount;
    };
    const Case cases[] = {
        {"an unsupported lightmapped RGBM pass goes, the ALWAYS pass stays",
         {{"LM", "vertexlmrgbm", false}, {"A", "Always", true}},
         true, "A", 1},
        {"only unsupported RGBM passes: runs with no pass left",
         {{"LM1", "VertexLMRGBM", false}, {"LM2", "VERTEXLMRGBM", false}},
         true, "", 0},
        {"an unsupported forward pass refuses the subshader", {{"F", "ForwardBase", false}}, false, "F", 1},
        {"passes removed before the refusal stay removed",
         {{"LM", "VertexLMRGBM", false}, {"F", "ForwardBase", false}, {"A", nullptr, true}},
         false, "F A", 2},
        {"an unsupported pass without a light mode refuses the subshader", {{"P", nullptr, false}}, false, "P", 1},
        {"an unsupported shadow caster stops counting and moves behind the counted passes",
         {{"SC", "ShadowCaster", false}, {"A", "Always", true}},
         true, "A SC", 1},
        {"counted and uncounted passes keep their order",
         {{"SC", "SHADOWCASTER", false}, {"A", nullptr, true}, {"COL", "ShadowCollector", false}, {"B", nullptr, true}},
         true, "A B SC COL", 2},
        {"an empty subshader runs", {}, true, "", 0},
    };
    for (const Case& c : cases)
    {
        SubShaderPtr subShader = Build(c.passes);
        LogCapture log;
        EXPECT_EQ(subShader->RemoveUnsupportedPasses(nullptr), c.canRun) << c.what;
        EXPECT_EQ(PassNames(*subShader), c.arrayAfter) << c.what;
        EXPECT_EQ(subShader->GetPassCount(), c.passCount) << c.what;
        EXPECT_FALSE(log.Contains("removed.")) << c.what;
        EXPECT_FALSE(subShader->OnlyShadowPassesLeft()) << c.what;
    }
}

TEST_F(SubShaderTest, RemovalWhenPassesNeedPrograms)
{
    GetDeviceCapabilities().runsPassesWithoutPrograms = false;
    struct Case
    {
        const char* what;
        std::vector<PassSpec> passes;
        bool canRun;
        const char* arrayAfter;
        bool onlyShadows;
        const char* message;
    };
    // Passes without programs are unsupported under this policy whatever they hold.
    const Case cases[] = {
        {"every pass removed", {{"A", nullptr, true}}, false, "", false,
         "Unsupported: 'Test/Being Built' - All passes removed\n"},
        {"two passes without programs", {{"A", nullptr, true}, {"B", "Vertex", true}}, false, "", false,
         "Unsupported: 'Test/Being Built' - All passes removed\n"},
        {"only shadow passes left", {{"A", nullptr, true}, {"SC", "ShadowCaster", false}}, true, "SC", true, nullptr},
    };
    for (const Case& c : cases)
    {
        SubShaderPtr subShader = Build(c.passes);
        LogCapture log;
        EXPECT_EQ(subShader->RemoveUnsupportedPasses(nullptr), c.canRun) << c.what;
        EXPECT_EQ(PassNames(*subShader), c.arrayAfter) << c.what;
        EXPECT_EQ(subShader->OnlyShadowPassesLeft(), c.onlyShadows) << c.what;
        EXPECT_TRUE(log.Contains("WARNING: Shader ")) << c.what;
        EXPECT_TRUE(log.Contains("Unsupported: 'Test/Being Built' - Pass 'A' removed.\n")) << c.what;
        if (c.message != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.message)) << c.what << "\n" << log.Text();
        }
    }
}

TEST_F(SubShaderTest, RemovalReportsSupportedPassesLeftNextToRemovedOnes)
{
    GetDeviceCapabilities().runsPassesWithoutPrograms = false;
    SubShaderPtr subShader = Build({{"A", nullptr, true}});
    // A pass with a vertex and a fragment program is supported under this policy.
    Pass* withPrograms = MakeTestPass("B", nullptr);
    for (int kind : {int(Program::kVertex), int(Program::kFragment)})
    {
        Program* program = new Program(0, kind);
        program->SetGpuProgramId(0);
        withPrograms->SetProgram(kind, program);
        program->Release();
    }
    subShader->AppendPass(withPrograms);
    LogCapture log;
    EXPECT_FALSE(subShader->RemoveUnsupportedPasses(nullptr));
    EXPECT_EQ(PassNames(*subShader), "B");
    EXPECT_TRUE(log.Contains("Unsupported: 'Test/Being Built' - Has unsupported passes\n")) << log.Text();
}

TEST_F(SubShaderTest, ClassificationByLightMode)
{
    struct Case
    {
        const char* what;
        std::vector<PassSpec> passes;
        uint32_t pathFlags;
        int shadowCaster, shadowCollector;
    };
    const Case cases[] = {
        {"vertex", {{"P", "Vertex", true}}, 1, -1, -1},
        {"lightmapped", {{"P", "VertexLM", true}, {"Q", "VertexLMRGBM", true}}, 2, -1, -1},
        {"forward, lower case", {{"P", "forwardbase", true}}, 4, -1, -1},
        {"pre-pass", {{"P", "PrePassBase", true}, {"Q", "PrePassFinal", true}}, 8, -1, -1},
        {"only ALWAYS serves vertex-lit and forward", {{"P", "Always", true}}, 5, -1, -1},
        {"no light mode without lighting is ALWAYS", {{"P", nullptr, true}}, 5, -1, -1},
        {"ALWAYS next to a path pass adds nothing", {{"P", "Always", true}, {"Q", "Vertex", true}}, 1, -1, -1},
        {"shadow passes", {{"B", "ForwardBase", true}, {"SC", "ShadowCaster", true}, {"C", "shadowcollector", true}},
         4, 1, 2},
    };
    for (const Case& c : cases)
    {
        SubShaderPtr subShader = Build(c.passes);
        subShader->ClassifyPasses();
        EXPECT_EQ(subShader->GetPathFlags(), c.pathFlags) << c.what;
        EXPECT_EQ(subShader->GetShadowCasterPass(), c.shadowCaster) << c.what;
        EXPECT_EQ(subShader->GetShadowCollectorPass(), c.shadowCollector) << c.what;
        EXPECT_EQ(subShader->FindPassWithLightMode(kLightModeShadowCaster), c.shadowCaster) << c.what;
        EXPECT_TRUE(subShader->CastsShadows()) << c.what;
        EXPECT_FALSE(subShader->HasForwardAddPass()) << c.what;
    }
}

TEST_F(SubShaderTest, UncountedShadowPassIsNeverChosen)
{
    SubShaderPtr subShader = Build({{"SC", "ShadowCaster", false}, {"A", "Always", true}});
    ASSERT_TRUE(subShader->RemoveUnsupportedPasses(nullptr));
    subShader->ClassifyPasses();
    EXPECT_EQ(subShader->GetPassCount(), 1);
    EXPECT_EQ(subShader->GetPass(0)->GetName(), "A");
    EXPECT_EQ(subShader->GetShadowCasterPass(), -1);
    EXPECT_EQ(subShader->GetPathFlags(), 5u);
}

TEST_F(SubShaderTest, ForwardAddShadowsShadowCastingAndQueue)
{
    SubShaderPtr subShader = Build({{"B", "ForwardBase", true}, {"ADD", "ForwardAdd", true}});
    subShader->ClassifyPasses();
    EXPECT_TRUE(subShader->HasForwardAddPass());
    EXPECT_FALSE(subShader->ForwardAddNeedsShadows());
    EXPECT_EQ(subShader->GetRenderQueue(), -1);

    subShader->GetPass(1)->GetTags()[GetShaderTagID("SHADOWSUPPORT")] = GetShaderTagID("anything");
    SetSubShaderTag(*subShader, "ForceNoShadowCasting", "TRUE");
    SetSubShaderTag(*subShader, "Queue", "Transparent+5");
    subShader->ClassifyPasses();
    EXPECT_TRUE(subShader->ForwardAddNeedsShadows());
    EXPECT_FALSE(subShader->CastsShadows());
    EXPECT_EQ(subShader->GetRenderQueue(), 3005);

    SetSubShaderTag(*subShader, "Queue", "GeometryX");
    LogCapture log;
    subShader->ClassifyPasses();
    EXPECT_EQ(subShader->GetRenderQueue(), -1);
    EXPECT_TRUE(log.Contains("Undefined Queue: 'GeometryX'")) << log.Text();
}

TEST_F(SubShaderTest, CopiesShareThePassesAndForgetDerivedFlags)
{
    SubShaderPtr original = Build({{"A", "ForwardBase", true}, {"SC", "ShadowCaster", false}, {"ADD", "ForwardAdd", true}});
    ASSERT_TRUE(original->RemoveUnsupportedPasses(nullptr));
    SetSubShaderTag(*original, "Queue", "Overlay");
    original->SetLOD(250);
    original->ClassifyPasses();
    ASSERT_EQ(original->GetPassCount(), 2);
    ASSERT_EQ(original->GetRenderQueue(), 4000);

    SubShaderPtr copy(ORVEL_NEW(SubShader, kMemShader)());
    copy->CopyFrom(*original);
    EXPECT_EQ(PassNames(*copy), "A ADD SC");
    EXPECT_EQ(copy->GetPassCount(), 3); // the uncounted pass counts in the copy
    EXPECT_EQ(copy->GetPass(0), original->GetPass(0));
    EXPECT_EQ(original->GetPass(0)->GetReferenceCount(), 2);
    EXPECT_EQ(copy->GetLOD(), 250);
    EXPECT_EQ(copy->GetTag(GetShaderTagID("QUEUE")), GetShaderTagID("Overlay"));
    EXPECT_EQ(copy->GetPathFlags(), 0u);
    EXPECT_FALSE(copy->HasForwardAddPass());
    EXPECT_EQ(copy->GetRenderQueue(), -1);

    original.reset();
    EXPECT_EQ(copy->GetPass(0)->GetReferenceCount(), 1);
    copy->ClassifyPasses();
    EXPECT_EQ(copy->GetRenderQueue(), 4000);
    EXPECT_TRUE(copy->HasForwardAddPass());
}

TEST_F(SubShaderTest, InsertAtFrontAndCollectByExactName)
{
    SubShaderPtr subShader = Build({{"BASE", "ForwardBase", true}, {"Base", nullptr, true}, {"BASE", nullptr, true}});
    Pass* front = MakeTestPass("DEFAULT", nullptr);
    subShader->InsertPassAtFront(front);
    EXPECT_EQ(front->GetReferenceCount(), 2);
    front->Release();
    EXPECT_EQ(PassNames(*subShader), "DEFAULT BASE Base BASE");
    EXPECT_EQ(subShader->GetPassCount(), 4);

    SubShader::PassArray found(kMemShader);
    EXPECT_EQ(subShader->CollectPassesNamed("BASE", found), 2);
    ASSERT_EQ(found.Size(), 2u);
    EXPECT_EQ(found[0], subShader->GetPass(1));
    EXPECT_EQ(found[1], subShader->GetPass(3));
    EXPECT_EQ(found[0]->GetReferenceCount(), 2);
    EXPECT_EQ(subShader->CollectPassesNamed("BAS", found), 0);
    EXPECT_EQ(subShader->CollectPassesNamed("base", found), 0);
    for (Pass* pass : found)
        pass->Release();
}
