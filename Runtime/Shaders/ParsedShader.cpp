#include "Runtime/Shaders/ParsedShader.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Utilities/Word.h"

namespace Vitrail
{
int TruncateParsedNumber(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return int(value);
}

// ---- Channel bindings

void ParsedChannelBinding::Reset()
{
    for (int& entry : source)
        entry = -1;
    targetMask = 0;
    sourceMask = 0;
}

bool ValidateChannelBinding(int source, int target, ShaderDiagnostics* errors)
{
    const bool valid = target == 0 || (target >= 13 && target <= 28) || (source == 0 && target == 1) ||
                       (source == 1 && target == 3) || (source == 2 && target == 2) ||
                       (source >= 3 && source <= 5 && target >= 4 && target <= 12);
    if (!valid && errors != nullptr)
    {
        char message[64];
        snprintf(message, sizeof(message), "Invalid channel binding (%d to %d)", source, target);
        errors->AddError(message, 0, false);
    }
    return valid;
}

void ParsedChannelBinding::Bind(int channel, int target, bool validate, ShaderDiagnostics* errors)
{
    if (validate && !ValidateChannelBinding(channel, target, errors))
        return;
    // An unknown channel (-1) or a target outside the table binds nothing.
    if (channel < 0 || channel >= 32 || target < 0 || target >= kParsedChannelTargetCount)
        return;
    if (target != 0)
    {
        source[target] = channel;
        targetMask |= 1u << target;
    }
    sourceMask |= 1u << channel;
}

void ParsedChannelBinding::Merge(const ParsedChannelBinding& other)
{
    for (int target = 0; target < kParsedChannelTargetCount; ++target)
        if (other.source[target] != -1)
            Bind(other.source[target], target, false, nullptr);
    // A binding to target 0 lives only in the source mask.
    sourceMask |= other.sourceMask;
}

// ---- Render state

ParserPassState::ParserPassState()
{
    const ParserValue unset = {0, -1};
    const ParserColor noColor = {unset, unset, unset, unset, -1};
    zTest = zWrite = alphaTestFunc = alphaTestRef = shininess = cull = offsetFactor = offsetUnits = unset;
    lighting = 0;
    alphaToMask = blendSrcRGB = blendDstRGB = blendSrcAlpha = blendDstAlpha = blendOpRGB = blendOpAlpha = colorMask =
        unset;
    color = diffuse = ambient = specular = emission = noColor;
    separateSpecular = 0;
    for (auto& set : stencilOp)
        for (ParserValue& value : set)
            value = unset;
    stencilReadMask = stencilWriteMask = stencilRef = unset;
    fogStart = fogEnd = fogDensity = unset;
    fogColor = noColor;
    fogMode = 0;
    gpuProgramId = 0;
    colorMaterial = 0;
    LOD = 0;
}

// ---- Program records

void SetProgramKeywords(ParsedProgramRecord& record, const ParserStringList& keywords)
{
    ShaderKeywordMask mask = 0;
    for (const std::string& keyword : keywords)
        EnableKeyword(mask, KeywordRegistry::GetKeywordIndex(keyword.c_str()));
    record.keywordMask = mask;
}

void AddConstantBuffer(ParsedProgramRecord& record, const std::string& name, int size)
{
    ParsedConstantBuffer buffer;
    buffer.name = name;
    buffer.size = size;
    record.constantBuffers.push_back(std::move(buffer));
}

void AddConstantBufferBinding(ParsedProgramRecord& record, const std::string& name, int bindIndex)
{
    record.constantBufferBindings.push_back(ParsedConstantBufferBinding{name, bindIndex});
}

void AddVectorParameter(ParsedProgramRecord& record, int type, int index, int dimension, const std::string& name)
{
    ParsedValueParam param{name, type, index, dimension};
    if (record.constantBuffers.empty())
        record.valueParams.push_back(std::move(param));
    else
        record.constantBuffers.back().valueParams.push_back(std::move(param));
}

void AddMatrixParameter(ParsedProgramRecord& record, int type, int index, const std::string& name, int rows)
{
    ParsedMatrixParam param{name, type, index, rows};
    if (record.constantBuffers.empty())
        record.matrixParams.push_back(std::move(param));
    else
        record.constantBuffers.back().matrixParams.push_back(std::move(param));
}

void AddTextureParameter(ParsedProgramRecord& record, int index, const std::string& name, int dimension,
                         int samplerIndex)
{
    record.textureParams.push_back(ParsedTextureParam{name, index, dimension, samplerIndex});
}

void AddBufferParameter(ParsedProgramRecord& record, int index, const std::string& name)
{
    record.bufferParams.push_back(ParsedBufferParam{name, index});
}

ParserProgram::~ParserProgram()
{
    for (ParsedProgramRecord* record : subPrograms)
        ORVEL_DELETE(record, kMemShader);
}

void DestroyParserProgram(ParserProgram* program) { ORVEL_DELETE(program, kMemShader); }

// ---- Property declarations

ParserProperty MakePropertyDeclaration(const std::string& name, const std::string& description, int type,
                                       const ParserStringList& attributes)
{
    ParserProperty property;
    property.name = name;
    property.description = description;
    property.type = type;
    property.texture = NewTextureDeclaration();
    for (const std::string& attribute : attributes)
    {
        if (StrICmp(attribute.c_str(), "HideInInspector") == 0)
            property.flags |= kParserPropertyHideInInspector;
        else if (StrICmp(attribute.c_str(), "PerRendererData") == 0)
            property.flags |= kParserPropertyPerRendererData;
        else
            property.attributes.push_back(attribute);
    }
    return property;
}

void AddFloatPropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                 const ParserStringList& attributes, float value)
{
    ParserProperty property = MakePropertyDeclaration(name, description, kParserPropertyFloat, attributes);
    property.value[0] = value;
    list.push_back(std::move(property));
}

static void AddFourComponentDeclaration(ParserPropertyList& list, int type, const std::string& name,
                                        const std::string& description, const ParserStringList& attributes,
                                        const float value[4])
{
    ParserProperty property = MakePropertyDeclaration(name, description, type, attributes);
    for (int i = 0; i < 4; ++i)
        property.value[i] = value[i];
    list.push_back(std::move(property));
}

void AddVectorPropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                  const ParserStringList& attributes, const float value[4])
{
    AddFourComponentDeclaration(list, kParserPropertyVector, name, description, attributes, value);
}

void AddColorPropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                 const ParserStringList& attributes, const float value[4])
{
    AddFourComponentDeclaration(list, kParserPropertyColor, name, description, attributes, value);
}

void AddRangePropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                 const ParserStringList& attributes, float value, float minimum, float maximum)
{
    const float values[4] = {value, minimum, maximum, 0};
    AddFourComponentDeclaration(list, kParserPropertyRange, name, description, attributes, values);
}

void AddTexturePropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                   const ParserStringList& attributes, const ParserTextureDefault& texture)
{
    ParserProperty property = MakePropertyDeclaration(name, description, kParserPropertyTexture, attributes);
    property.texture = texture;
    list.push_back(std::move(property));
}

ParserTextureDefault NewTextureDeclaration() { return ParserTextureDefault(); }

// ---- Passes, subshaders, shader

ParserPass::~ParserPass()
{
    for (ParserProgram*& program : programs)
    {
        DestroyParserProgram(program);
        program = nullptr;
    }
}

void DestroyParserPass(ParserBasePass* pass) { ORVEL_DELETE(pass, kMemShader); }

void DestroyParserPassList(ParserPassList* passes)
{
    if (passes == nullptr)
        return;
    for (ParserBasePass* pass : *passes)
        DestroyParserPass(pass);
    ORVEL_DELETE(passes, kMemShader);
}

ParserSubShader::~ParserSubShader()
{
    for (ParserBasePass* pass : passes)
        DestroyParserPass(pass);
}

void DestroyParsedShader(ParserShader* shader)
{
    if (shader == nullptr)
        return;
    for (ParserSubShader* subShader : shader->subShaders)
        ORVEL_DELETE(subShader, kMemShader);
    ORVEL_DELETE(shader, kMemShader);
}

// ---- Sub-program device filter

int IsSubProgramForOtherDevice(int deviceType, const char* name)
{
    struct DeviceText
    {
        int deviceType;
        const char* text;
    };
    // "gles " and "glesdesktop " end in a blank so that one is not found inside the other.
    static const DeviceText kTable[] = {{0, "opengl"}, {1, "d3d9"},         {2, "d3d11"}, {3, "ps3"},
                                        {6, "xbox360"}, {8, "gles "},       {9, "flash"}, {10, "glesdesktop "},
                                        {12, "psp2"},   {13, "ps4"},        {14, "xboxone"}};
    if (name == nullptr)
        return 0;
    for (const DeviceText& entry : kTable)
        if (entry.deviceType == deviceType)
            return strstr(name, entry.text) == nullptr ? 1 : 0;
    return 0;
}
} // namespace Vitrail
