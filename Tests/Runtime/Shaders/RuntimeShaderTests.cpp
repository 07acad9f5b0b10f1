// Runtime shaders: choosing subshaders by LOD and rendering path, queue and tags, fallbacks, dependencies and
// the pruning of subshaders that cannot run.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Runtime/Shaders/RuntimeShaderTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using namespace Vitrail;

namespace
{
typedef RuntimeShaderTest RuntimeShaderSelectTest;

RuntimeShaderPtr NewShader() { return RuntimeShaderPtr(ORVEL_NEW(RuntimeShader, kMemShader)()); }

// One subshader per light mode given, LOD 0.
RuntimeShaderPtr ShaderWithPaths(std::initializer_list<const char*> lightModes)
{
    RuntimeShaderPtr shader = NewShader();
    for (const char* lightMode : lightModes)
        shader->AddSubShader(MakeTestSubShader({MakeTestPass("P", lightMode)}));
    return shader;
}
} // namespace

TEST_F(RuntimeShaderSelectTest, LODLimitChoosesTheActiveSubShader)
{
    RuntimeShaderPtr shader = NewShader();
    for (int lod : {300, 200, 100})
        shader->AddSubShader(MakeTestSubShader({MakeTestPass("P", "Vertex")}, lod));

    SetGlobalMaximumLOD(150);
    shader->SelectSubShaders();
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 2);
    EXPECT_EQ(shader->GetPathSubShaderIndex(kRenderPathVertex), 2);

    SetGlobalMaximumLOD(50);
    shader->SelectSubShaders();
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    for (int path = 0; path < kRenderPathCount; ++path)
        EXPECT_EQ(shader->GetPathSubShaderIndex(path), -1) << path;

    // The shader's own limit wins over the global one.
    shader->SetMaximumLOD(250);
    shader->SelectSubShaders();
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
}

TEST_F(RuntimeShaderSelectTest, PathChoice)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const char*> lightModes; // one subshader each
        int expected[kRenderPathCount];
    };
    const Case cases[] = {
        {"vertex first: forward gives way", {"Vertex", "ForwardBase"}, {0, -1, -1, -1}},
        {"lightmapped first: forward gives way", {"VertexLM", "ForwardBase"}, {-1, 0, -1, -1}},
        {"forward first keeps both", {"ForwardBase", "Vertex"}, {1, -1, 0, -1}},
        {"pre-pass behind forward gives way", {"ForwardBase", "PrePassBase"}, {-1, -1, 0, -1}},
        {"ALWAYS serves vertex-lit and forward", {"Always"}, {0, -1, 0, -1}},
        {"a later vertex subshader never removes forward", {"PrePassFinal", "ForwardBase", "Vertex"}, {2, -1, 1, 0}},
    };
    for (const Case& c : cases)
    {
        RuntimeShaderPtr shader = ShaderWithPaths(c.lightModes);
        shader->SelectSubShaders();
        for (int path = 0; path < kRenderPathCount; ++path)
            EXPECT_EQ(shader->GetPathSubShaderIndex(path), c.expected[path]) << c.what << ", path " << path;
        EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0) << c.what;
    }
}

TEST_F(RuntimeShaderSelectTest, QueueAndIgnoreProjectorOfTheActiveSubShader)
{
    struct Case
    {
        const char* queueText;
        int queue;
        bool error;
    };
    const Case cases[] = {
        {"Geometry+1", 2001, false}, {"geometry+1", 2001, false}, {"transparent-100", 2900, false},
        {"Overlay", 4000, false},    {"Geometry 1", 2001, false}, {"AlphaTest", 2450, false},
        {"GeometryX", 2000, true},   {nullptr, 2000, false},
    };
    for (const Case& c : cases)
    {
        RuntimeShaderPtr shader = ShaderWithPaths({"Vertex", "Vertex"});
        if (c.queueText != nullptr)
            SetSubShaderTag(shader->GetSubShader(0), "Queue", c.queueText);
        SetSubShaderTag(shader->GetSubShader(1), "Queue", "Background");
        LogCapture log;
        shader->SelectSubShaders();
        const char* text = c.queueText != nullptr ? c.queueText : "(none)";
        EXPECT_EQ(shader->GetRenderQueue(), c.queue) << text;
        EXPECT_EQ(log.Contains(std::string("Undefined Queue: '") + text + "'"), c.error) << text << log.Text();
        EXPECT_EQ(shader->GetSubShaderRenderQueue(1), 1000) << text;
        EXPECT_EQ(shader->GetSubShaderRenderQueue(0), c.queue) << text; // its own, or the shader's
    }

    RuntimeShaderPtr shader = ShaderWithPaths({"Vertex"});
    shader->SelectSubShaders();
    EXPECT_FALSE(shader->GetIgnoreProjector());
    SetSubShaderTag(shader->GetSubShader(0), "IgnoreProjector", "TRUE");
    shader->SelectSubShaders();
    EXPECT_TRUE(shader->GetIgnoreProjector());
    SetSubShaderTag(shader->GetSubShader(0), "IgnoreProjector", "yes");
    shader->SelectSubShaders();
    EXPECT_FALSE(shader->GetIgnoreProjector());
}

TEST_F(RuntimeShaderSelectTest, TagsDependenciesAndPropertySheets)
{
    RuntimeShaderPtr shader = ShaderWithPaths({"Vertex", "Vertex"});
    SetSubShaderTag(shader->GetSubShader(1), "RenderType", "Opaque");
    shader->SelectSubShaders();
    const int renderType = GetShaderTagID("RenderType");
    EXPECT_EQ(shader->GetTag(renderType, 0), GetShaderTagID("Opaque"));
    EXPECT_EQ(shader->GetTag(renderType, 1), -1); // the active subshader (0) lacks it
    EXPECT_EQ(shader->GetTag(GetShaderTagID("NeverUsedTag"), 0), -1);

    shader->AddDependency("BaseShader", "First");
    shader->AddDependency("BaseShader", "Second");
    shader->AddDependency("Other", "Third");
    EXPECT_STREQ(shader->FindDependency("BaseShader"), "First");
    EXPECT_STREQ(shader->FindDependency("Other"), "Third");
    EXPECT_EQ(shader->FindDependency("baseshader"), nullptr);

    PropertySheet* defaults = ORVEL_NEW(PropertySheet, kMemShader)();
    defaults->SetFloat(FastPropertyName("_Shininess").index, 0.5f);
    shader->SetDefaultProperties(defaults);
    PropertySheet* sheet = shader->CreatePropertySheet();
    ASSERT_NE(sheet, defaults);
    EXPECT_EQ(*sheet->GetFloatPointer(FastPropertyName("_Shininess").index), 0.5f);
    sheet->Release(kMemShader);
}

TEST_F(RuntimeShaderSelectTest, FallbackSubShadersFollowTheOwnOnesAndSharePasses)
{
    RuntimeShaderPtr fallback = ShaderWithPaths({"Vertex", "ForwardBase"});
    Table()["Fallback/Shader"] = fallback.get();

    RuntimeShaderPtr shader = ShaderWithPaths({"PrePassBase"});
    shader->SetFallbackName("Fallback/Shader");
    shader->AppendFallback(ShaderLookupContext());
    ASSERT_EQ(shader->GetSubShaderCount(), 3);
    EXPECT_EQ(shader->GetSubShader(1).GetPass(0), fallback->GetSubShader(0).GetPass(0));
    EXPECT_EQ(shader->GetSubShader(2).GetPass(0), fallback->GetSubShader(1).GetPass(0));
    EXPECT_EQ(fallback->GetSubShader(0).GetPass(0)->GetReferenceCount(), 2);

    shader->SelectSubShaders();
    EXPECT_EQ(shader->GetPathSubShaderIndex(kRenderPathPrePass), 0);
    EXPECT_EQ(shader->GetPathSubShaderIndex(kRenderPathVertex), 1);
    fallback.reset(); // the copies keep their passes
    EXPECT_EQ(shader->GetSubShader(1).GetPass(0)->GetReferenceCount(), 1);
}

TEST_F(RuntimeShaderSelectTest, FallbackNotFoundOrStillBeingBuilt)
{
    Table()["Being/Built"] = nullptr; // found, but its runtime shader does not exist yet
    for (const char* name : {"Missing/Shader", "Being/Built"})
    {
        RuntimeShaderPtr shader = ShaderWithPaths({"Vertex"});
        shader->SetFallbackName(name);
        LogCapture log;
        shader->AppendFallback(ShaderLookupContext());
        EXPECT_EQ(shader->GetSubShaderCount(), 1) << name;
        EXPECT_TRUE(log.Contains(std::string("Shader 'Test/Being Built': fallback shader '") + name +
                                 "' not found\n"))
            << log.Text();
    }

    RuntimeShaderPtr shader = ShaderWithPaths({"Vertex"});
    LogCapture log;
    shader->AppendFallback(ShaderLookupContext()); // no fallback name: nothing to do
    EXPECT_EQ(shader->GetSubShaderCount(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RuntimeShaderSelectTest, ResolveDependenciesPrunesAndCollectsReadProperties)
{
    RuntimeShaderPtr found = ShaderWithPaths({"Vertex"});
    Table()["Known"] = found.get();

    RuntimeShaderPtr shader = NewShader();
    // Subshader 0 runs and its blend reads a property the defaults lack; subshader 1 cannot run; subshader 2
    // runs with a state reading a declared property.
    const int srcMode = FastPropertyName("_SrcBlendMode").index;
    const int declared = FastPropertyName("_DeclaredCull").index;
    Pass* reading = MakeTestPass("R", "Vertex");
    reading->GetState().blendSrcRGB = StateValue{0, srcMode};
    shader->AddSubShader(MakeTestSubShader({reading}));
    shader->AddSubShader(MakeTestSubShader({MakeTestPass("U", "ForwardBase", false)}));
    Pass* culling = MakeTestPass("C", "Vertex");
    culling->GetState().cull = StateValue{0, declared};
    shader->AddSubShader(MakeTestSubShader({culling, MakeTestPass("SC", "ShadowCaster", false)}));
    PropertySheet* defaults = ORVEL_NEW(PropertySheet, kMemShader)();
    defaults->SetFloat(declared, 2);
    shader->SetDefaultProperties(defaults);
    shader->AddDependency("Dep", "Known");
    shader->AddDependency("Lost", "Nowhere");

    LogCapture log;
    shader->ResolveDependencies(ShaderLookupContext());
    EXPECT_TRUE(log.Contains("Shader 'Test/Being Built': dependency 'Lost' shader 'Nowhere' not found\n"))
        << log.Text();
    EXPECT_FALSE(log.Contains("'Known'"));

    ASSERT_EQ(shader->GetSubShaderCount(), 2);
    EXPECT_EQ(shader->GetSubShader(0).GetPass(0)->GetName(), "R");
    EXPECT_EQ(shader->GetSubShader(1).GetPassCount(), 1);
    EXPECT_EQ(PassNames(shader->GetSubShader(1)), "C SC");

    const DynamicArray<int>& read = shader->GetPropertiesReadByStates();
    ASSERT_EQ(read.Size(), 2u);
    EXPECT_EQ(read[0], srcMode);
    EXPECT_EQ(read[1], declared);
    EXPECT_TRUE(reading->GetState().readsUndeclaredProperties);
    EXPECT_FALSE(culling->GetState().readsUndeclaredProperties);
    ASSERT_EQ(shader->GetSubShader(0).GetPropertyList().Size(), 1u);
    EXPECT_EQ(shader->GetSubShader(0).GetPropertyList()[0], srcMode);
}

TEST_F(RuntimeShaderSelectTest, RenderStatesForCountedPassesAndDeviceObjectsGivenBack)
{
    RuntimeShaderPtr shader = NewShader();
    Pass* counted = MakeTestPass("A", "Always");
    Pass* uncounted = MakeTestPass("SC", "ShadowCaster", false);
    shader->AddSubShader(MakeTestSubShader({uncounted, counted}));
    shader->ResolveDependencies(ShaderLookupContext());
    ASSERT_EQ(shader->GetSubShader(0).GetPassCount(), 1);
    ASSERT_TRUE(counted->HasCombiner()); // made by the support check

    shader->PrepareRenderStates(77, nullptr);
    EXPECT_NE(counted->GetState().FindCacheEntry(77), nullptr);
    EXPECT_EQ(uncounted->GetState().FindCacheEntry(77), nullptr);

    shader->ReleaseGpuResources();
    EXPECT_FALSE(counted->HasCombiner());
}
