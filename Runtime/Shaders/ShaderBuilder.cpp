#include "Runtime/Shaders/ShaderBuilder.h"

#include <algorithm>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/UsePass.h"

namespace Vitrail
{
namespace
{
ClearShaderDependenciesFunction g_ClearShaderDependencies = nullptr;

bool BuilderIsOrdinaryPropertyId(int id) { return id != -1 && id <= 0x3FFFFFFF; }

StateValue ToStateValue(const ParserValue& value) { return StateValue{value.value, value.propertyId}; }

StateColor ToStateColor(const ParserColor& color)
{
    return StateColor{ToStateValue(color.r), ToStateValue(color.g), ToStateValue(color.b), ToStateValue(color.a),
                      color.colorPropertyId};
}

// The parse tree holds a stencil set as pass, fail, zFail, comp; the runtime set puts the comparison first.
StencilOperationSet ToStencilSet(const ParserValue (&parsed)[4])
{
    return StencilOperationSet{ToStateValue(parsed[kParserStencilComp]), ToStateValue(parsed[kParserStencilPass]),
                               ToStateValue(parsed[kParserStencilFail]), ToStateValue(parsed[kParserStencilZFail])};
}

// A whole colour property counts 16 bytes; components bound one by one count 4 each.
void CollectVectorPropertyUse(const StateColor& color, UsedPropertyIds& passProperties,
                              DynamicArray<int>& subShaderProperties)
{
    if (color.colorPropertyId != -1)
    {
        CollectPropertyUse(color.colorPropertyId, 16, passProperties, subShaderProperties);
        return;
    }
    for (const StateValue* component : {&color.r, &color.g, &color.b, &color.a})
        CollectPropertyUse(component->propertyId, 4, passProperties, subShaderProperties);
}

template <class TagMapOut>
void CopyTags(const ParserTagMap& parsed, TagMapOut& out)
{
    for (const auto& tag : parsed)
        out[tag.first] = tag.second;
}

PropertySheet* BuildDefaultProperties(const ParserPropertyList& declarations)
{
    PropertySheet* sheet = ORVEL_NEW(PropertySheet, kMemShader)();
    for (const ParserProperty& declaration : declarations)
    {
        const int id = FastPropertyName(declaration.name.c_str()).index;
        const float* v = declaration.value;
        switch (declaration.type)
        {
        case kParserPropertyColor:
            sheet->AddColorProperty(id);
            sheet->SetVectorComponents(id, v[0], v[1], v[2], v[3]);
            break;
        case kParserPropertyVector: sheet->SetVectorComponents(id, v[0], v[1], v[2], v[3]); break;
        case kParserPropertyFloat:
        case kParserPropertyRange: sheet->SetFloat(id, v[0]); break;
        case kParserPropertyTexture: sheet->GetOrCreateTexEnv(id).InitFromDeclaration(declaration.texture); break;
        default: break;
        }
    }
    return sheet;
}
} // namespace

ClearShaderDependenciesFunction SetClearShaderDependenciesHook(ClearShaderDependenciesFunction hook)
{
    ClearShaderDependenciesFunction previous = g_ClearShaderDependencies;
    g_ClearShaderDependencies = hook;
    return previous;
}

void CollectPropertyUse(int id, int bytes, UsedPropertyIds& passProperties, DynamicArray<int>& subShaderProperties)
{
    if (!BuilderIsOrdinaryPropertyId(id))
        return;
    passProperties.Insert(id, bytes);
    if (std::find(subShaderProperties.begin(), subShaderProperties.end(), id) == subShaderProperties.end())
        subShaderProperties.PushBack(id);
}

void BuildPassState(const ParserPassState& parsed, PassState& state, DynamicArray<int>& subShaderProperties,
                    UsedPropertyIds& passProperties)
{
    PassFixedFields fixed;
    state.zTest = ToStateValue(parsed.zTest);
    state.zWrite = ToStateValue(parsed.zWrite);
    state.alphaTestFunc = ToStateValue(parsed.alphaTestFunc);
    fixed.alphaTestRef = ToStateValue(parsed.alphaTestRef);
    fixed.shininess = ToStateValue(parsed.shininess);
    state.cull = ToStateValue(parsed.cull);
    state.offsetFactor = ToStateValue(parsed.offsetFactor);
    state.offsetUnits = ToStateValue(parsed.offsetUnits);
    state.alphaToMask = ToStateValue(parsed.alphaToMask);
    state.blendSrcRGB = ToStateValue(parsed.blendSrcRGB);
    state.blendDstRGB = ToStateValue(parsed.blendDstRGB);
    state.blendSrcAlpha = ToStateValue(parsed.blendSrcAlpha);
    state.blendDstAlpha = ToStateValue(parsed.blendDstAlpha);
    state.blendOpRGB = ToStateValue(parsed.blendOpRGB);
    state.blendOpAlpha = ToStateValue(parsed.blendOpAlpha);
    state.colorMask = ToStateValue(parsed.colorMask);
    state.stencilReadMask = ToStateValue(parsed.stencilReadMask);
    state.stencilWriteMask = ToStateValue(parsed.stencilWriteMask);
    fixed.stencilRef = ToStateValue(parsed.stencilRef);
    fixed.fogStart = ToStateValue(parsed.fogStart);
    fixed.fogEnd = ToStateValue(parsed.fogEnd);
    fixed.fogDensity = ToStateValue(parsed.fogDensity);

    fixed.color = ToStateColor(parsed.color);
    fixed.diffuse = ToStateColor(parsed.diffuse);
    fixed.ambient = ToStateColor(parsed.ambient);
    fixed.specular = ToStateColor(parsed.specular);
    fixed.emission = ToStateColor(parsed.emission);
    fixed.fogColor = ToStateColor(parsed.fogColor);

    for (int set = 0; set < 3; ++set)
        state.stencilSets[set] = ToStencilSet(parsed.stencilOp[set]);

    fixed.lighting = parsed.lighting;
    fixed.separateSpecular = parsed.separateSpecular;
    fixed.fogMode = parsed.fogMode;
    fixed.colorMaterial = parsed.colorMaterial;
    state.SetFixedFields(fixed);

    // Only the fixed-function values are entered: blend, depth, raster and stencil values reach the device
    // through state objects made per property-values key.
    for (const StateValue* value :
         {&fixed.alphaTestRef, &fixed.shininess, &fixed.stencilRef, &fixed.fogStart, &fixed.fogEnd, &fixed.fogDensity})
        CollectPropertyUse(value->propertyId, 4, passProperties, subShaderProperties);
    for (const StateColor* color :
         {&fixed.color, &fixed.diffuse, &fixed.ambient, &fixed.specular, &fixed.emission, &fixed.fogColor})
        CollectVectorPropertyUse(*color, passProperties, subShaderProperties);

    if (state.FindCacheEntry(0) == nullptr)
        state.MakeDeviceStates(0, GetGlobalProperties());
}

Pass* BuildPass(const ParserPass& parsed, ShaderDiagnostics* errors, DynamicArray<int>& subShaderProperties)
{
    Pass* pass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
    UsedPropertyIds properties;
    BuildPassState(parsed.state, pass->GetState(), subShaderProperties, properties);

    CopyParsedChannelBinding(parsed.state.channels, pass->GetChannels());
    CopyTags(parsed.state.tags, pass->GetTags());
    pass->SetName(parsed.state.name);

    for (int kind = 0; kind < kParserProgramKindCount; ++kind)
    {
        const ParserProgram* programs = parsed.programs[kind];
        if (programs == nullptr)
            continue;
        Program* program = BuildProgram(*programs, kind, parsed.state.gpuProgramId, errors, &properties);
        pass->SetProgram(kind, program); // the state takes its own reference
        program->Release();
    }

    const size_t stageCount = parsed.textureStages.size();
    if (stageCount > 0)
    {
        ParserVector<TextureStage> stages(stageCount);
        for (size_t i = 0; i < stageCount; ++i)
        {
            const ParserTextureStage& from = parsed.textureStages[i];
            TextureStage& to = stages[i];
            to.textureId = from.textureId;
            CollectPropertyUse(from.textureId, 88, properties, subShaderProperties);
            to.matrixId = from.matrixId;
            CollectPropertyUse(from.matrixId, 64, properties, subShaderProperties);
            to.colorCombiner = from.colorCombiner;
            to.alphaCombiner = from.alphaCombiner;
            if (from.hasConstantColor)
            {
                const StateColor constant = ToStateColor(ParserColor{from.constantColor[0], from.constantColor[1],
                                                                     from.constantColor[2], from.constantColor[3],
                                                                     from.constantColorId});
                to.constantColor[0] = constant.r;
                to.constantColor[1] = constant.g;
                to.constantColor[2] = constant.b;
                to.constantColor[3] = constant.a;
                to.constantColorId = constant.colorPropertyId;
                to.hasConstantColor = 1;
                CollectVectorPropertyUse(constant, properties, subShaderProperties);
            }
        }
        pass->SetTextureStages(stages.data(), int(stageCount));
    }

    Pass::PropertyIdList& referenced = pass->GetReferencedProperties();
    referenced.assign(properties.ids.begin(), properties.ids.end());
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = ORVEL_NEW(Pass, kMemShader)(kPassGrab);
    pass->SetName(parsed.name);
    CopyTags(parsed.tags, pass->GetTags());
    if (!parsed.textureName.empty())
        pass->SetGrabTextureName(FastPropertyName(parsed.textureName.c_str()).index);
    return pass;
}

SubShader* BuildSubShader(const ParserSubShader& parsed, const ShaderLookupContext& context,
                          ShaderDiagnostics* errors)
{
    SubShader* subShader = ORVEL_NEW(SubShader, kMemShader)();
    for (const ParserBasePass* parsedPass : parsed.passes)
    {
        if (parsedPass == nullptr)
            continue;
        switch (parsedPass->kind)
        {
        case kParserPassNormal:
            subShader->AppendPass(
                BuildPass(static_cast<const ParserPass&>(*parsedPass), errors, subShader->GetPropertyList()));
            break;
        case kParserPassGrab:
            subShader->AppendPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*parsedPass)));
            break;
        case kParserPassUse:
            // A reference that adds no pass drops the whole subshader; its remaining passes are not built.
            if (!AppendUsedPasses(*subShader, static_cast<const ParserUsePass&>(*parsedPass).passName, context,
                                  errors))
            {
                ORVEL_DELETE(subShader, kMemShader);
                return nullptr;
            }
            break;
        default: break;
        }
    }
    CopyTags(parsed.tags, subShader->GetTags());
    subShader->SetLOD(parsed.LOD);
    return subShader;
}

RuntimeShader* BuildShader(const ParserShader& tree, const ShaderLookupContext& context, ShaderDiagnostics* errors)
{
    if (!context.isBaked && context.shader != nullptr && g_ClearShaderDependencies != nullptr)
        g_ClearShaderDependencies(context.shader);

    RuntimeShader* shader = ORVEL_NEW(RuntimeShader, kMemShader)();
    if (tree.fallbackName == tree.name)
    {
        if (errors != nullptr && !tree.fallbackName.empty())
            errors->AddError("can't fallback to the same shader name '" + tree.name + "'", 0, true);
    }
    else
        shader->SetFallbackName(tree.fallbackName.c_str());
    shader->SetCustomEditorName(tree.customEditor.c_str());
    for (const auto& dependency : tree.dependencies)
        shader->AddDependency(dependency.first.c_str(), dependency.second.c_str());

    shader->SetDefaultProperties(BuildDefaultProperties(tree.properties));

    for (const ParserSubShader* parsed : tree.subShaders)
        if (parsed != nullptr)
            shader->AddSubShader(BuildSubShader(*parsed, context, errors));

    shader->AppendFallback(context);
    shader->ResolveDependencies(context);
    return shader;
}
} // namespace Vitrail
