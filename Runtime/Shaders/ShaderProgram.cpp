#include "Runtime/Shaders/ShaderProgram.h"

#include <bit>
#include <google/dense_hash_map>
#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace Vitrail
{
namespace
{
struct KeywordMaskHash
{
    size_t operator()(ShaderKeywordMask key) const
    {
        uint64_t h = key + (key << 12) + 0x7ED55D16u;
        h = h ^ (h >> 19);
        h = h ^ 0xC761C23Cu;
        h = h + (h << 5) + 0x165667B1u;
        return size_t(h);
    }
};

// The empty key of the cache; a mask equal to it is never stored.
const ShaderKeywordMask kEmptyCacheKey = ~ShaderKeywordMask(0);

int RendererType()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : int(kGfxRendererNone);
}

void DestroySubProgram(void* subProgram) { ORVEL_DELETE(static_cast<SubProgram*>(subProgram), kMemShader); }

// Sub-programs and their GPU programs come from the device and go back to it; without a device (tests of the
// shader module alone) the module makes and frees them itself.
GpuProgram* CreateGpuProgram(const char* source, GpuProgramCreationRecord& record)
{
    SetSubProgramDestroyFunction(&DestroySubProgram);
    if (IsGfxDeviceCreated())
        return GetGfxDevice().CreateProgramFromSource(source, &record);
    return CreateProgramFromSource(source, kGfxRendererNone, record);
}

void DeleteGpuProgram(GpuProgram* program)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteGpuProgram(program);
    else
        ORVEL_DELETE(program, kMemShader);
}

void DeleteSubProgram(SubProgram* subProgram)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteSubProgram(subProgram);
    else
        DestroySubProgram(subProgram);
}
} // namespace

class ProgramVariantCache
{
public:
    ProgramVariantCache() { map.set_empty_key(kEmptyCacheKey); }
    google::dense_hash_map<ShaderKeywordMask, SubProgram*, KeywordMaskHash> map;
};

// ---- SubProgram

SubProgram::SubProgram() { SetSubProgramDestroyFunction(&DestroySubProgram); }

SubProgram::SubProgram(GpuProgram* gpuProgram) : m_GpuProgram(gpuProgram)
{
    SetSubProgramDestroyFunction(&DestroySubProgram);
}

SubProgram::SubProgram(const char* source, ShaderDiagnostics* shaderDiagnostics)
{
    GpuProgramCreationRecord record;
    m_GpuProgram = CreateGpuProgram(source != nullptr ? source : "", record);
    AllocateParameterTables(record.word != 0);
    if (record.parameters)
    {
        *m_ParameterTables[0] = *record.parameters;
        m_ReportsOwnParameters = true;
    }
    if (record.channels)
        m_Channels = *record.channels;
    if (record.diagnostics && !record.diagnostics->IsEmpty() && shaderDiagnostics != nullptr)
        *shaderDiagnostics = *record.diagnostics;
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram != nullptr)
        DeleteGpuProgram(m_GpuProgram);
    m_GpuProgram = nullptr;
    DestroyTables();
}

void SubProgram::DestroyTables()
{
    ProgramParameters* first = m_ParameterTables[0];
    for (int i = 0; i < 4; ++i)
    {
        ProgramParameters* table = m_ParameterTables[i];
        m_ParameterTables[i] = nullptr;
        if (table != nullptr && (i == 0 || table != first))
            ORVEL_DELETE(table, kMemShader);
    }
}

void SubProgram::AllocateParameterTables(bool separate)
{
    DestroyTables();
    if (separate)
    {
        for (int i = 0; i < 4; ++i)
            m_ParameterTables[i] = ORVEL_NEW(ProgramParameters, kMemShader)();
    }
    else
    {
        ProgramParameters* shared = ORVEL_NEW(ProgramParameters, kMemShader)();
        for (int i = 0; i < 4; ++i)
            m_ParameterTables[i] = shared;
    }
}

void SubProgram::AddTextureChannels(VertexChannelBinding& binding, const PropertySheet* sheet) const
{
    const ProgramParameters* table = m_ParameterTables[0];
    if (table == nullptr)
        return;
    const auto& textures = table->GetTextureParams();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        int dimension = -1, texGenMode = -1;
        PropertySheet::GetTexEnvDimensionAndTexGen(sheet, textures[i].nameId, dimension, texGenMode);
        if (texGenMode == 1 || texGenMode == 4 || texGenMode == 5)
            binding.Bind(kShaderChannelNormal, 3);
        else if (texGenMode != 2)
        {
            // Texture parameter i reads the first texture coordinate at target i + 5; parameters past the
            // last target bind nothing.
            const size_t target = i + 5;
            if (target < size_t(kVertexCompTargetCount))
                binding.Bind(kShaderChannelTexCoord0, int(target));
        }
    }
}

// ---- Program

Program::Program(int expectedVariantCount, int kind)
    : m_Variants(kMemDynamicArray), m_VariantKeywords(kMemDynamicArray),
      m_Cache(ORVEL_NEW(ProgramVariantCache, kMemSTL)()), m_Kind(kind)
{
    if (expectedVariantCount > 0)
    {
        m_Variants.Reserve(size_t(expectedVariantCount));
        m_VariantKeywords.Reserve(size_t(expectedVariantCount));
    }
}

Program::~Program()
{
    for (SubProgram* variant : m_Variants)
        DeleteSubProgram(variant);
    ORVEL_DELETE(m_Cache, kMemSTL);
}

void Program::AddVariant(SubProgram* subProgram, ShaderKeywordMask mask)
{
    if (subProgram == nullptr)
        return;
    m_HasVariants = 1;
    GpuProgram* gpu = subProgram->GetGpuProgram();
    const bool usable = (gpu != nullptr && gpu->IsUsable()) || RendererType() == kGfxRendererNone;
    const size_t count = m_Variants.Size() + 1;
    if (usable && m_Variants.Reserve(count) && m_VariantKeywords.Reserve(count))
    {
        m_Variants.PushBack(subProgram);
        m_VariantKeywords.PushBack(mask);
    }
    else
    {
        m_HadErrors = 1;
        DeleteSubProgram(subProgram);
    }
}

uint32_t Program::FinishVariants()
{
    static const int shadowIndices[3] = {KeywordRegistry::GetKeywordIndex("SHADOWS_DEPTH"),
                                         KeywordRegistry::GetKeywordIndex("SHADOWS_SCREEN"),
                                         KeywordRegistry::GetKeywordIndex("SHADOWS_CUBE")};
    ShaderKeywordMask shadowMask = 0;
    for (int index : shadowIndices)
        EnableKeyword(shadowMask, index);

    m_HasShadowVariants = 0;
    uint32_t channels = 0;
    for (size_t i = 0; i < m_Variants.Size(); ++i)
    {
        if ((m_VariantKeywords[i] & shadowMask) != 0)
            m_HasShadowVariants = 1;
        channels |= m_Variants[i]->GetChannels().sourceMask;
    }
    return channels;
}

void Program::AddVariantChannels(VertexChannelBinding& binding, const PropertySheet* sheet) const
{
    for (const SubProgram* variant : m_Variants)
        variant->AddTextureChannels(binding, sheet);
}

SubProgram* Program::FindBestVariant(ShaderKeywordMask wanted) const
{
    ++m_SearchCount;
    SubProgram* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < m_Variants.Size(); ++i)
    {
        const ShaderKeywordMask have = m_VariantKeywords[i];
        const int score = std::popcount(wanted & have) - 16 * std::popcount(have & ~wanted);
        if (best == nullptr || score > bestScore)
        {
            best = m_Variants[i];
            bestScore = score;
        }
    }
    return best;
}

SubProgram* Program::GetSubProgram(ShaderKeywordMask wanted)
{
    if (m_GpuProgramId == -1 && m_Variants.Empty())
        return nullptr;
    // The all-ones mask is the cache's empty key and cannot be stored: answer it by searching.
    if (wanted == kEmptyCacheKey)
        return FindBestVariant(wanted);
    if (m_HasLast && wanted == m_LastMask)
        return m_LastVariant;
    auto found = m_Cache->map.find(wanted);
    SubProgram* result = nullptr;
    if (found != m_Cache->map.end())
        result = found->second;
    else
    {
        result = FindBestVariant(wanted);
        m_Cache->map.insert(std::make_pair(wanted, result));
    }
    m_LastMask = wanted;
    m_LastVariant = result;
    m_HasLast = true;
    return result;
}

} // namespace Vitrail
