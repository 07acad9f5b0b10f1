#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderParse.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

using shadertests::Id;
using shadertests::Tree;
using shadertests::Built;

namespace
{

// Runtime shaders other texts may name (fallbacks, used passes), by shader name.
std::map<std::string, RuntimeShader*>& KnownShaders()
{
    static std::map<std::string, RuntimeShader*> known;
    return known;
}
ReferencedShader FindKnownShader(const std::string& name, const ShaderLookupContext&)
{
    ReferencedShader found;
    auto at = KnownShaders().find(name);
    if (at != KnownShaders().end())
        found.runtimeShader = at->second;
    return found;
}

// The null renderer: every program is kept; combiners are made.
class NullRendererDevice : public RecordingGfxDevice
{
public:
    NullRendererDevice() { m_Renderer = kGfxRendererNone; }
};

class ShaderBuilderTests : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().hasRenderToTexture = true; // grab passes can run
        GetDeviceCapabilities().npotRenderTextures = 1;
        m_PreviousLookup = SetReferencedShaderLookup(&FindKnownShader);
    }
    void TearDown() override
    {
        SetReferencedShaderLookup(m_PreviousLookup);
        KnownShaders().clear();
        GetDeviceCapabilities() = m_SavedCaps;
        SetGfxDevice(nullptr);
    }

    // Parses and builds a text (null device type 4: every program is kept); the tree must parse.
    Built Build(const std::string& text)
    {
        Tree tree(ParseShaderText(text.data(), text.size(), 4, &errors));
        EXPECT_TRUE(tree) << text;
        if (!tree)
            return Built();
        return Built(BuildShader(*tree, ShaderLookupContext(), &errors));
    }

    NullRendererDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    ShaderDiagnostics errors;
    ReferencedShaderLookup m_PreviousLookup = nullptr;
};

bool Has(const Pass::PropertyIdList& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
bool Has(const DynamicArray<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
} // namespace

TEST_F(ShaderBuilderTests, DefaultSheetFromTheDeclarations)
{
    Built shader = Build("Shader \"B/Props\" { Properties {"
                         " _BTint (\"Tint\", Color) = (1, 0.5, 0, 1)"
                         " _BDir (\"Dir\", Vector) = (1, 2, 3, 4)"
                         " _BRange (\"Range\", Range (0, 10)) = 3"
                         " _BScalar (\"Scalar\", Float) = 2"
                         " _BMain (\"Main\", 2D) = \"white\" { TexGen SphereMap }"
                         " } SubShader { Pass { } } }");
    ASSERT_TRUE(shader);
    const PropertySheet* sheet = shader->GetDefaultProperties();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsColorProperty(Id("_BTint")));
    EXPECT_FALSE(sheet->IsColorProperty(Id("_BDir")));
    ASSERT_NE(sheet->GetVectorPointer(Id("_BTint")), nullptr);
    EXPECT_EQ(sheet->GetVectorPointer(Id("_BTint"))->y, 0.5f);
    ASSERT_NE(sheet->GetVectorPointer(Id("_BDir")), nullptr);
    EXPECT_EQ(sheet->GetVectorPointer(Id("_BDir"))->w, 4.0f);
    ASSERT_NE(sheet->GetFloatPointer(Id("_BRange")), nullptr);
    EXPECT_EQ(*sheet->GetFloatPointer(Id("_BRange")), 3.0f); // the default, not the minimum or maximum
    EXPECT_EQ(*sheet->GetFloatPointer(Id("_BScalar")), 2.0f);
    TexEnv* env = sheet->FindTexEnvPointer(Id("_BMain"));
    ASSERT_NE(env, nullptr);
    EXPECT_NE(env->GetTexGenMode(), 0); // from the declaration's block
    EXPECT_NE(sheet->GetVectorPointer(Id("_BMain_ST")), nullptr);
}

TEST_F(ShaderBuilderTests, PassStateValuesStencilOrderAndPropertyUse)
{
    Built shader = Build("Shader \"B/State\" { SubShader { Tags { \"Queue\" = \"Transparent\" } LOD 250"
                         " Pass { Name \"base\" Tags { \"LightMode\" = \"Always\" }"
                         " Blend [_BSrc] [_BDst] AlphaTest Greater [_BCutoff] Color [_BColor]"
                         " Material { Diffuse ([_BR], 1, [_BB], 1) Shininess [_BShine] }"
                         " Stencil { Ref [_BRef] Comp Equal Pass Replace Fail IncrSat ZFail DecrWrap }"
                         " Offset -1, -2 } } }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    SubShader& sub = shader->GetSubShader(0);
    EXPECT_EQ(sub.GetLOD(), 250);
    EXPECT_EQ(sub.GetTags().size(), 1u);
    ASSERT_EQ(sub.GetPassCount(), 1);
    Pass& pass = *sub.GetPass(0);
    EXPECT_EQ(pass.GetName(), "BASE");
    EXPECT_EQ(pass.GetKind(), int(kPassNormal));
    EXPECT_EQ(pass.GetTags().size(), 2u); // its own and the inherited queue tag

    const PassState& state = pass.GetState();
    EXPECT_EQ(state.blendSrcRGB.propertyId, Id("_BSrc"));
    EXPECT_EQ(state.blendDstRGB.propertyId, Id("_BDst"));
    EXPECT_EQ(state.offsetUnits.value, -2.0f);
    EXPECT_EQ(state.offsetFactor.value, -1.0f);
    EXPECT_EQ(state.GetFixedFields().color.colorPropertyId, Id("_BColor"));
    EXPECT_EQ(state.GetFixedFields().diffuse.colorPropertyId, -1);
    EXPECT_EQ(state.GetFixedFields().diffuse.r.propertyId, Id("_BR"));
    EXPECT_EQ(state.GetFixedFields().diffuse.g.value, 1.0f);
    // Comparison first, then pass, fail, zFail.
    const StencilOperationSet& general = state.stencilSets[kStencilSetGeneral];
    EXPECT_EQ(general.comp.value, 3.0f);
    EXPECT_EQ(general.pass.value, 2.0f);
    EXPECT_EQ(general.fail.value, 3.0f);
    EXPECT_EQ(general.zFail.value, 7.0f);
    EXPECT_EQ(state.stencilSets[kStencilSetFront].comp.value, 8.0f);
    EXPECT_EQ(state.GetFixedFields().stencilRef.propertyId, Id("_BRef"));

    // Fixed-function values enter the pass's properties and the subshader's list; blend factors do not.
    const Pass::PropertyIdList& read = pass.GetReferencedProperties();
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
    for (const char* name : {"_BCutoff", "_BColor", "_BR", "_BB", "_BShine", "_BRef"})
    {
        EXPECT_TRUE(Has(read, Id(name))) << name;
        EXPECT_TRUE(Has(sub.GetPropertyList(), Id(name))) << name;
    }
    for (const char* name : {"_BSrc", "_BDst"})
        EXPECT_FALSE(Has(read, Id(name))) << name;
    // The root state's fog values are bound to built-in ids, which never count.
    EXPECT_EQ(read.size(), 6u);
}

TEST_F(ShaderBuilderTests, PropertyUseCountsBytesOnceAndSkipsBuiltinIds)
{
    UsedPropertyIds pass;
    DynamicArray<int> list;
    CollectPropertyUse(Id("_BOnce"), 88, pass, list);
    CollectPropertyUse(Id("_BOnce"), 64, pass, list);
    CollectPropertyUse(-1, 4, pass, list);
    CollectPropertyUse(0x40000001, 4, pass, list);
    CollectPropertyUse(Id("_BTwo"), 4, pass, list);
    EXPECT_EQ(pass.ids.size(), 2u);
    EXPECT_EQ(pass.byteCount, 92);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list[0], Id("_BOnce"));
}

TEST_F(ShaderBuilderTests, TextureStagePropertiesAndGrabPasses)
{
    Built shader = Build("Shader \"B/Stages\" { SubShader {"
                         " Pass { SetTexture [_BStageTex] { ConstantColor [_BStageTint] Matrix [_BStageMat] } }"
                         " GrabPass { Name \"g\" \"_BGrabbed\" Tags { \"a\" = \"b\" } } GrabPass { } } }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    SubShader& sub = shader->GetSubShader(0);
    ASSERT_EQ(sub.GetPassCount(), 3);
    const Pass::PropertyIdList& read = sub.GetPass(0)->GetReferencedProperties();
    for (const char* name : {"_BStageTex", "_BStageTint", "_BStageMat"})
        EXPECT_TRUE(Has(read, Id(name))) << name;
    ASSERT_EQ(sub.GetPass(0)->GetTextureStageCount(), 1);
    const TextureStage& stage = sub.GetPass(0)->GetTextureStages()[0];
    EXPECT_EQ(stage.textureId, Id("_BStageTex"));
    EXPECT_EQ(stage.matrixId, Id("_BStageMat"));
    EXPECT_EQ(stage.constantColorId, Id("_BStageTint"));
    EXPECT_EQ(stage.hasConstantColor, 1);

    Pass& named = *sub.GetPass(1);
    EXPECT_EQ(named.GetKind(), int(kPassGrab));
    EXPECT_EQ(named.GetName(), "G");
    EXPECT_EQ(named.GetGrabTextureName(), Id("_BGrabbed"));
    EXPECT_EQ(named.GetTags().size(), 1u);
    EXPECT_EQ(sub.GetPass(2)->GetGrabTextureName(), -1);
}

TEST_F(ShaderBuilderTests, FallbackToItselfWarnsAndOtherFallbacksFollowTheOwnSubshaders)
{
    Built self = Build("Shader \"B/Self\" { SubShader { Pass { } } Fallback \"B/Self\" }");
    ASSERT_TRUE(self);
    EXPECT_TRUE(errors.Contains("can't fallback to the same shader name 'B/Self'", true));
    EXPECT_FALSE(errors.Contains("can't fallback to the same shader name 'B/Self'", false));
    EXPECT_TRUE(self->GetFallbackName().empty());
    EXPECT_EQ(self->GetSubShaderCount(), 1);

    Built base = Build("Shader \"B/Base\" { SubShader { LOD 100 Pass { } Pass { } } }");
    KnownShaders()["B/Base"] = base.get();
    Built shader = Build("Shader \"B/Top\" { SubShader { LOD 300 Pass { } } Fallback \"B/Base\" }");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->GetFallbackName(), "B/Base");
    ASSERT_EQ(shader->GetSubShaderCount(), 2);
    EXPECT_EQ(shader->GetSubShader(0).GetLOD(), 300);
    EXPECT_EQ(shader->GetSubShader(1).GetLOD(), 100);
    EXPECT_EQ(shader->GetSubShader(1).GetPass(0), base->GetSubShader(0).GetPass(0)); // shared
}

TEST_F(ShaderBuilderTests, UsedPassesJoinOrDropTheirSubshader)
{
    Built library = Build("Shader \"B/Lib\" { SubShader { Pass { Name \"Shared\" } Pass { Name \"Other\" } } }");
    KnownShaders()["B/Lib"] = library.get();
    Pass* sharedPass = library->GetSubShader(0).GetPass(0);

    Built user = Build("Shader \"B/User\" { SubShader { LOD 1 Pass { } UsePass \"B/Lib/SHARED\" } }");
    ASSERT_TRUE(user);
    ASSERT_EQ(user->GetSubShaderCount(), 1);
    ASSERT_EQ(user->GetSubShader(0).GetPassCount(), 2);
    EXPECT_EQ(user->GetSubShader(0).GetPass(1), sharedPass);
    EXPECT_EQ(sharedPass->GetReferenceCount(), 2);

    struct Case
    {
        const char* reference;
        const char* error; // null: dropped silently
    };
    const Case cases[] = {
        {"NoSlash", "UsePass: unable to separate shader/passname part in 'NoSlash'"},
        {"/SHARED", "UsePass: unable to separate shader/passname part in '/SHARED'"},
        {"B/Missing/SHARED", nullptr},
        {"B/Lib/shared", nullptr}, // pass names are stored upper-cased
    };
    for (const Case& c : cases)
    {
        errors.Clear();
        Built dropped = Build(std::string("Shader \"B/Drop\" { SubShader { LOD 5 Pass { } Pass { } UsePass \"") +
                              c.reference + "\" Pass { } } SubShader { LOD 6 Pass { } } }");
        ASSERT_TRUE(dropped) << c.reference;
        ASSERT_EQ(dropped->GetSubShaderCount(), 1) << c.reference;
        EXPECT_EQ(dropped->GetSubShader(0).GetLOD(), 6) << c.reference;
        if (c.error != nullptr)
            EXPECT_TRUE(errors.Contains(c.error, false)) << c.reference;
        else
            EXPECT_TRUE(errors.IsEmpty()) << c.reference;
    }
    EXPECT_EQ(sharedPass->GetReferenceCount(), 2);
}

TEST_F(ShaderBuilderTests, ProgramsAreStoredInTheirSlotsWithThePassProgramId)
{
    Built shader = Build("Shader \"B/Programs\" { SubShader { Pass { GpuProgramID 42"
                         " Program \"vp\" { SubProgram \"gles \" { Vector 0 [_BProgColor] \"!!GLES v\" }"
                         "   SubProgram \"gles \" { Keywords { \"B_KEY\" } \"!!GLES w\" } }"
                         " Program \"fp\" { SubProgram \"gles \" { SetTexture 0 [_BProgTex] 2D 0 \"!!GLES f\" } }"
                         " } } }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    Pass& pass = *shader->GetSubShader(0).GetPass(0);
    Program* vertex = pass.GetState().GetProgram(Program::kVertex);
    Program* fragment = pass.GetState().GetProgram(Program::kFragment);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(pass.GetState().GetProgram(Program::kGeometry), nullptr);
    EXPECT_EQ(vertex->GetVariantCount(), 2);
    EXPECT_EQ(vertex->GetGpuProgramId(), 42);
    EXPECT_EQ(fragment->GetKind(), int(Program::kFragment));
    EXPECT_EQ(vertex->GetRefCount(), 1); // the builder dropped its own reference
    const Pass::PropertyIdList& read = pass.GetReferencedProperties();
    EXPECT_TRUE(Has(read, Id("_BProgColor")));
    EXPECT_TRUE(Has(read, Id("_BProgTex")));
    // Program parameters enter the pass's set, not the subshader's list.
    EXPECT_FALSE(Has(shader->GetSubShader(0).GetPropertyList(), Id("_BProgColor")));
}
