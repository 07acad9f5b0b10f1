#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Utilities/Log.h"

namespace Vitrail
{
namespace
{
int CurrentRendererType()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : int(kGfxRendererNone);
}

// Sizes come from shader text: negative ones count as 0, and rounding up never overflows.
int RoundUpTo16(int size)
{
    if (size <= 0)
        return 0;
    const int64_t rounded = (int64_t(size) + 15) & ~int64_t(15);
    return rounded > INT_MAX ? INT_MAX & ~15 : int(rounded);
}

// Parameter locations and units come from shader text and size the device's per-program caches: anything
// negative or past what a program can have is refused with an error, the parameter left out.
const int kMaxParameterLocation = 0xFFFF;

bool IsUsableLocation(int location, int limit, const std::string& name)
{
    if (location >= 0 && location <= limit)
        return true;
    ErrorString(("Shader parameter '" + name + "' has an invalid location " + std::to_string(location)).c_str());
    return false;
}

bool IsOrdinaryPropertyId(int id) { return id != -1 && uint32_t(id) < 0x40000000u; }

// The parameters the device found in the program text itself enter the pass's set like those of the record.
void EnterProgramParameters(ProgramParameters& table, UsedPropertyIds* properties)
{
    if (properties == nullptr)
        return;
    auto enterValues = [properties](const std::vector<ValueParameter>& values) {
        for (const ValueParameter& param : values)
            if (IsOrdinaryPropertyId(param.nameId))
                properties->Insert(param.nameId, ValueParameterBytes(param));
    };
    enterValues(table.GetValueParams());
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        enterValues(buffer.values);
    for (const TextureParameter& param : table.GetTextureParams())
        if (IsOrdinaryPropertyId(param.nameId))
            properties->Insert(param.nameId, 88);
    for (const BufferParameter& param : table.GetBufferParams())
        if (IsOrdinaryPropertyId(param.nameId))
            properties->Insert(param.nameId, 8);
}

// The variants of one keyword combination, kept apart by whether the device can run them.
struct VariantGroup
{
    ShaderKeywordMask mask = 0;
    ParserVector<SubProgram*> supported;
    ParserVector<SubProgram*> unsupported;
};
} // namespace

void CopyParsedChannelBinding(const ParsedChannelBinding& parsed, VertexChannelBinding& out)
{
    for (int target = 0; target < kVertexCompTargetCount; ++target)
    {
        const int source = parsed.source[target];
        out.sourceForTarget[target] = source >= 0 && source < 32 ? uint8_t(source) : uint8_t(0xFF);
    }
    out.targetMask = parsed.targetMask;
    out.sourceMask = parsed.sourceMask;
    out.RecomputeDirect();
}

SubProgram* BuildSubProgram(const ParsedProgramRecord& record, ShaderDiagnostics* errors,
                            UsedPropertyIds* properties)
{
    SubProgram* subProgram = ORVEL_NEW(SubProgram, kMemShader)(record.programText.c_str(), errors);

    VertexChannelBinding& channels = subProgram->GetChannels();
    if (channels.targetMask == 0)
    {
        CopyParsedChannelBinding(record.channels, channels);
        if (channels.targetMask == 0)
            channels.Bind(kShaderChannelVertex, 1);
    }

    ProgramParameters& table = *subProgram->GetParameters(0);
    EnterProgramParameters(table, properties);
    // A program that reported its own uniforms keeps their locations: a location declared beside its text
    // (written for another kind of program) may be missing from it or belong to another uniform, and a value
    // sent there is refused or lands in the wrong uniform.
    const bool declaredLocationsApply = !subProgram->ReportsOwnParameters();
    for (const ParsedValueParam& param : record.valueParams)
        if (declaredLocationsApply && IsUsableLocation(param.index, kMaxParameterLocation, param.name))
            table.AddVector(param.index, param.type, param.dimension, param.name.c_str(), -1, properties);
    for (const ParsedMatrixParam& param : record.matrixParams)
        if (declaredLocationsApply && IsUsableLocation(param.index, kMaxParameterLocation, param.name))
            table.AddMatrix(param.index, param.type, param.name.c_str(), param.rows, 4, -1, properties);

    for (const ParsedConstantBuffer& buffer : record.constantBuffers)
    {
        const int nameId = FastPropertyName(buffer.name.c_str()).index;
        const int size = RoundUpTo16(buffer.size);
        int bindIndex = -1;
        for (const ParsedConstantBufferBinding& binding : record.constantBufferBindings)
            if (binding.name == buffer.name)
                bindIndex = binding.bindIndex;
        const int bufferIndex = table.AddConstantBuffer(bindIndex, size);
        table.GetConstantBuffers()[size_t(bufferIndex)].nameId = nameId;
        if (IsGfxDeviceCreated())
            GetGfxDevice().DeclareUniformBuffer(nameId, size);
        // Members sit at byte offsets inside the buffer.
        for (const ParsedValueParam& param : buffer.valueParams)
            if (IsUsableLocation(param.index, size - 1, param.name))
                table.AddVector(param.index, param.type, param.dimension, param.name.c_str(), bufferIndex, properties);
        for (const ParsedMatrixParam& param : buffer.matrixParams)
            if (IsUsableLocation(param.index, size - 1, param.name))
                table.AddMatrix(param.index, param.type, param.name.c_str(), param.rows, 4, bufferIndex, properties);
    }

    table.Finalize();
    for (const ParsedTextureParam& param : record.textureParams)
        if (IsUsableLocation(param.index, kMaxParameterLocation, param.name) &&
            IsUsableLocation(param.samplerIndex, kMaxParameterLocation, param.name))
            table.AddTexture(param.index, param.samplerIndex, param.name.c_str(), param.dimension, properties);
    GpuProgram* gpuProgram = subProgram->GetGpuProgram();
    if (gpuProgram != nullptr &&
        table.GetTextureParams().size() > size_t(std::max(GetDeviceCapabilities().maxTexImageUnits, 0)))
        gpuProgram->SetNotSupported();

    for (const ParsedBufferParam& param : record.bufferParams)
        if (IsUsableLocation(param.index, kMaxParameterLocation, param.name))
            table.AddBuffer(param.index, param.name.c_str(), properties);
    return subProgram;
}

Program* BuildProgram(const ParserProgram& parsed, int kind, int programId, ShaderDiagnostics* errors,
                      UsedPropertyIds* properties)
{
    static const int shadowsNativeIndex = KeywordRegistry::GetKeywordIndex("SHADOWS_NATIVE");
    ShaderKeywordMask shadowsNative = 0;
    EnableKeyword(shadowsNative, shadowsNativeIndex);

    const int renderer = CurrentRendererType();
    const bool nativeShadows = renderer == kGfxRendererNone || GetDeviceCapabilities().hasNativeShadowMaps;

    ParserVector<VariantGroup> groups;
    for (const ParsedProgramRecord* record : parsed.subPrograms)
    {
        if (record == nullptr)
            continue;
        size_t group = 0;
        while (group < groups.size() && groups[group].mask != record->keywordMask)
            ++group;
        if (group == groups.size())
        {
            groups.emplace_back();
            groups[group].mask = record->keywordMask;
        }
        if (!nativeShadows && (record->keywordMask & shadowsNative) != 0)
            continue;
        if (!IsProgramSourceSupported(record->programText.c_str(), renderer))
            continue;
        SubProgram* subProgram = BuildSubProgram(*record, errors, properties);
        GpuProgram* gpuProgram = subProgram->GetGpuProgram();
        if (gpuProgram != nullptr && gpuProgram->IsUsable())
            groups[group].supported.push_back(subProgram);
        else
            groups[group].unsupported.push_back(subProgram);
    }

    int taken = 0;
    for (const VariantGroup& group : groups)
        taken += int(group.supported.empty() ? group.unsupported.size() : group.supported.size());

    Program* program = ORVEL_NEW(Program, kMemShader)(taken, kind);
    program->SetGpuProgramId(programId);
    for (VariantGroup& group : groups)
    {
        const bool useSupported = !group.supported.empty();
        for (SubProgram* subProgram : useSupported ? group.supported : group.unsupported)
            program->AddVariant(subProgram, group.mask);
        // The variants not taken are not needed.
        for (SubProgram* subProgram : useSupported ? group.unsupported : group.supported)
            ORVEL_DELETE(subProgram, kMemShader);
    }
    return program;
}
} // namespace Vitrail
