// Passes without programs of their own on the Metal device: the pass's texture stages are kept per unit, the
// fixed-function state becomes a key, and the key's generated programs (made once per process) draw with the
// device's built-in values in their uniform blocks.
#include <algorithm>
#include <cstring>
#include <map>

#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunction.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/Log.h"

namespace metalff
{
struct CombinerRecord
{
    int count;
    const CombinerStageDescription* descriptions;
};

// Process-wide: programs live as long as the process, a failed one is kept as null.
struct ProgramCaches
{
    std::map<FixedFunctionKey, GpuProgramMetal*, FixedFunctionVertexOrder> vertex;
    std::map<FixedFunctionKey, GpuProgramMetal*, FixedFunctionFragmentOrder> fragment;
    ProgramParameters vertexTable, fragmentTable;
    bool tablesBuilt = false;
};

ProgramCaches& Caches()
{
    static ProgramCaches* caches = new ProgramCaches();
    return *caches;
}

// Vertex inputs: 2 colour, 1..12 the fixed-function family.
const int kColorInput = 2;
// Built-in vectors: the texture-environment colours of units 0..7, then the material (emission, ambient,
// diffuse, specular, shininess).
const int kFirstTextureEnvColorVector = 102;
const int kMaterialEmissionVector = 110;
} // namespace metalff

void GfxDeviceMetal::GetFixedFunctionProgramCounts(size_t& vertex, size_t& fragment)
{
    vertex = metalff::Caches().vertex.size();
    fragment = metalff::Caches().fragment.size();
}

TextureCombinersHandle GfxDeviceMetal::CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                             const Vitrail::PropertySheet*, bool, bool)
{
    TextureCombinersHandle handle;
    if (stageCount >= 0)
        handle.object = new metalff::CombinerRecord{stageCount, stages};
    // A pass outliving the device (a built-in shader unloaded after it) still frees its record.
    handle.releaseWithoutDevice = [](void* object) { delete static_cast<metalff::CombinerRecord*>(object); };
    return handle;
}

void GfxDeviceMetal::DeleteCombinerProgram(TextureCombinersHandle& combiner)
{
    delete static_cast<metalff::CombinerRecord*>(combiner.object);
    combiner.object = nullptr;
}

void GfxDeviceMetal::ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet)
{
    const metalff::CombinerRecord* record = static_cast<const metalff::CombinerRecord*>(combiner.object);
    if (record == nullptr)
        return;
    const CombinerStageResolver resolve = GetCombinerStageResolver();
    const int count = record->descriptions != nullptr && resolve != nullptr
                          ? std::min(record->count, int(MetalTextureUnits::kUnits))
                          : 0;
    CombinerStageValues stages[MetalTextureUnits::kUnits];
    int resolved = 0;
    while (resolved < count && resolve(record->descriptions, resolved, sheet, stages[resolved]))
        ++resolved;
    ApplyResolvedCombinerStages(combiner, stages, resolved);
}

void GfxDeviceMetal::ApplyResolvedCombinerStages(TextureCombinersHandle combiner, const CombinerStageValues* stages,
                                                 int stageCount)
{
    if (combiner.object == nullptr)
        return;
    const int count = stages != nullptr ? std::clamp(stageCount, 0, int(MetalTextureUnits::kUnits)) : 0;
    MetalTextureStage units[MetalTextureUnits::kUnits];
    for (int i = 0; i < count; ++i)
    {
        const CombinerStageValues& stage = stages[i];
        MetalTextureStage& unit = units[i];
        if (stage.hasTexture)
        {
            const Vitrail::TextureStateRecord& texture = stage.texture;
            unit.texture = uint32_t(texture.texture);
            unit.dimension = int(texture.flags & Vitrail::TextureStateRecord::kFlagDimensionMask);
            unit.texGen = int(texture.flags >> Vitrail::TextureStateRecord::kFlagTexGenShift & 0xFu);
            unit.identity = (texture.flags & Vitrail::TextureStateRecord::kFlagIdentity) != 0;
            std::memcpy(unit.matrix, texture.matrix, sizeof(unit.matrix));
        }
        std::memcpy(unit.color, stage.color, sizeof(unit.color));
        unit.colorCombiner = int32_t(stage.colorCombiner);
        unit.alphaCombiner = int32_t(stage.alphaCombiner);
    }
    ApplyTextureStages(units, count);
}

void GfxDeviceMetal::ApplyTextureStages(const void* stages, int stageCount)
{
    const MetalTextureStage* stage = static_cast<const MetalTextureStage*>(stages);
    m_RendererTexturesSaved = false; // the pass's own textures follow
    const int units = stage == nullptr ? 0 : std::clamp(stageCount, 0, int(MetalTextureUnits::kUnits));
    m_ImmediateUnitCount = units;
    for (int i = 0; i < units; ++i)
    {
        BindTexture(2, i, i, TextureID(stage[i].texture), stage[i].dimension, 0.0f);
        SetTexCoordTransform(i, stage[i].dimension, stage[i].texGen, stage[i].identity, stage[i].matrix);
        MetalUnitCombiner& unit = m_UnitCombiners[i];
        std::memcpy(unit.color, stage[i].color, sizeof(unit.color));
        unit.colorCombiner = stage[i].colorCombiner;
        unit.alphaCombiner = stage[i].alphaCombiner;
        unit.dimension = stage[i].dimension;
    }
    m_TextureUnits.ClearTexGenFrom(units);
}

FixedFunctionKey GfxDeviceMetal::MakeFixedFunctionKey(const VertexChannelBinding& binding)
{
    FixedFunctionKey key;
    std::memset(&key, 0, sizeof(key));
    if (m_LightingOn)
    {
        key.flags |= kFFLighting;
        key.lightCount = uint8_t(std::clamp(m_LightCount, 0, 8));
        bool allDirectional = true;
        for (int i = 0; i < key.lightCount; ++i)
        {
            key.lightTypes |= uint32_t(m_LightTypes[i] & 0xF) << (4 * i);
            allDirectional = allDirectional && m_LightTypes[i] == 1;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (m_SeparateSpecular)
            key.flags |= kFFSpecular;
    }
    if (m_ColorMaterial == 1)
        key.flags |= kFFColorMaterialEmission;
    else if (m_ColorMaterial == 2)
        key.flags |= kFFColorMaterialAmbientDiffuse;
    else if (m_ColorMaterial != 0 && !m_ReportedColorMaterial)
    {
        m_ReportedColorMaterial = true;
        ErrorString("Unsupported color material mode");
    }
    key.unitCount = uint8_t(std::min(m_ImmediateUnitCount, 8));
    for (int i = 0; i < key.unitCount; ++i)
    {
        const MetalTextureUnit& unit = m_TextureUnits.Get(i);
        key.colorCombiner[i] = m_UnitCombiners[i].colorCombiner;
        key.alphaCombiner[i] = m_UnitCombiners[i].alphaCombiner;
        key.texGen[i] = unit.texGen;
        if (m_UnitCombiners[i].dimension == 4)
            key.cubeBits |= uint8_t(1u << i);
        const bool texGenOn = unit.texGen != 0 && unit.texGen != 0xFF;
        if (!unit.identity || texGenOn)
            key.texMatrixBits |= 1u << (2 * i);
        if (unit.projective)
            key.texMatrixBits |= 2u << (2 * i);
    }
    key.fogMode = int8_t(m_Fog.mode > 0 && m_Fog.mode < GpuProgramMetal::kFogModes ? m_Fog.mode : 0);
    const DeviceBlendState* blend = m_State.GetBlendState();
    const int alphaTest = blend != nullptr ? int(blend->source.alphaTest) : 0;
    key.alphaTestFunc = uint8_t(alphaTest > 0 && alphaTest < 8 ? alphaTest : 0);
    const bool colorFed = (binding.targetMask >> metalff::kColorInput & 1u) != 0 &&
                          binding.sourceForTarget[metalff::kColorInput] == kShaderChannelColor;
    if (!colorFed)
        key.flags |= kFFNoVertexColor;
    for (int input = 1; input <= 12; ++input)
        if ((binding.targetMask >> input & 1u) != 0 && binding.sourceForTarget[input] == kShaderChannelNormal)
            key.flags |= kFFNormals;
    return key;
}

bool GfxDeviceMetal::PrepareFixedFunction(const MetalVertexLayoutEntry* entry, const VertexChannelBinding& binding)
{
    metalff::ProgramCaches& caches = metalff::Caches();
    const FixedFunctionKey key = MakeFixedFunctionKey(binding);
    auto vertex = caches.vertex.find(key);
    auto fragment = caches.fragment.find(key);
    if (vertex == caches.vertex.end() && fragment == caches.fragment.end())
    {
        const std::shared_ptr<metal::Library> library =
            CompileMetalLibrary(*m_Device, MetalFixedFunction::GenerateSource(key));
        vertex = caches.vertex.emplace(key, GpuProgramMetal::CreateFromLibrary(*m_Device, 1, library, "ffpMtlVProgMain")).first;
        fragment =
            caches.fragment.emplace(key, GpuProgramMetal::CreateFromLibrary(*m_Device, 2, library, "ffpMtlFShaderMain")).first;
    }
    else if (vertex == caches.vertex.end())
        vertex = caches.vertex
                     .emplace(key, GpuProgramMetal::CreateFromText(*m_Device, 1, MetalFixedFunction::GenerateVertexSource(key),
                                                                   "ffpMtlVProgMain"))
                     .first;
    else if (fragment == caches.fragment.end())
        fragment = caches.fragment
                       .emplace(key, GpuProgramMetal::CreateFromText(*m_Device, 2, MetalFixedFunction::GenerateFragmentSource(key),
                                                                     "ffpMtlFShaderMain"))
                       .first;
    if (vertex->second == nullptr || fragment->second == nullptr)
        return false; // its compile error was logged once, when the program was made
    if (!caches.tablesBuilt)
    {
        MetalFixedFunction::BuildUniformLayouts(caches.vertexTable, caches.fragmentTable);
        caches.tablesBuilt = true;
    }

    m_Constants.StartBlock();
    m_Constants.ReserveSlot(1, MetalFixedFunction::kUniformBlockSize);
    m_Constants.ReserveSlot(2, MetalFixedFunction::kUniformBlockSize);
    if (!m_Constants.FinishLayout())
        return false;
    m_BlockDrawn = false;
    m_PassSlotBytes[1] = m_PassSlotBytes[2] = MetalFixedFunction::kUniformBlockSize;

    BuiltinShaderValues& builtins = GetBuiltinValues();
    for (int unit = 0; unit < m_ImmediateUnitCount && unit < 8; ++unit)
        std::memcpy(builtins.vectors[metalff::kFirstTextureEnvColorVector + unit], m_UnitCombiners[unit].color, 16);
    if (m_LightingOn)
    {
        std::memcpy(builtins.vectors[metalff::kMaterialEmissionVector], m_MaterialEmissive, 16);
        std::memcpy(builtins.vectors[metalff::kMaterialEmissionVector + 1], m_MaterialAmbient, 16);
        std::memcpy(builtins.vectors[metalff::kMaterialEmissionVector + 2], m_MaterialDiffuse, 16);
        std::memcpy(builtins.vectors[metalff::kMaterialEmissionVector + 3], m_MaterialSpecular, 16);
        std::fill(builtins.vectors[metalff::kMaterialEmissionVector + 4], builtins.vectors[metalff::kMaterialEmissionVector + 4] + 4,
                  m_MaterialShininess);
    }
    WriteBuiltinVectors(caches.vertexTable, 1);
    WriteBuiltinVectors(caches.fragmentTable, 2);

    GpuProgramMetal* programs[3] = {nullptr, vertex->second, fragment->second};
    ProgramParameters* tables[3] = {nullptr, &caches.vertexTable, &caches.fragmentTable};
    // The generated text carries its own fog.
    return PreparePrograms(entry, programs, tables, false);
}

void GfxDeviceMetal::WriteBuiltinVectors(ProgramParameters& table, int slot)
{
    uint8_t* region = m_Constants.SlotAddress(slot);
    if (region == nullptr || table.GetConstantBuffers().empty())
        return;
    const BuiltinShaderValues& builtins = GetBuiltinValues();
    for (const ValueParameter& value : table.GetConstantBuffers()[0].values)
    {
        if ((uint32_t(value.nameId) & 0xC0000000u) != kBuiltinVectorIdBit)
            continue;
        const int index = int(uint32_t(value.nameId) & 0x3FFFFFFFu);
        if (index < kBuiltinVectorCount && value.location >= 0 && value.location + 16 <= m_PassSlotBytes[slot])
            std::memcpy(region + value.location, builtins.vectors[index], 16);
    }
}
