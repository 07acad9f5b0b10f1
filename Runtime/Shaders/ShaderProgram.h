#pragma once
// A pass's program block at run time: the compiled variants, one per keyword combination, each a sub-program
// owning the device's GPU program and its parameter tables, and the choice of the variant for a keyword mask.
#include <cstdint>

#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"
#include "Runtime/Utilities/DynamicArray.h"

class GpuProgram;
class ProgramParameters;

namespace Vitrail
{
class PropertySheet;
class ShaderDiagnostics;
class ProgramVariantCache;

class SubProgram
{
public:
    // An empty sub-program: no GPU program, no tables.
    SubProgram();
    // Takes ownership of the GPU program (may be null).
    explicit SubProgram(GpuProgram* gpuProgram);
    // Creates the GPU program from the variant's text on the current device; the program's parameters go into
    // the first table, its errors (if any) replace the shader's diagnostics.
    SubProgram(const char* source, ShaderDiagnostics* shaderDiagnostics);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    void AllocateParameterTables(bool separate);
    // Destructs in place; the memory itself is freed by the caller.
    void Destroy() { this->~SubProgram(); }

    // The texture-coordinate inputs the program's texture parameters need, by their texgen modes in the sheet.
    void AddTextureChannels(VertexChannelBinding& binding, const PropertySheet* sheet) const;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    ProgramParameters* GetParameters(int fogMode) const
    {
        return fogMode >= 0 && fogMode < 4 ? m_ParameterTables[fogMode] : nullptr;
    }
    const VertexChannelBinding& GetChannels() const { return m_Channels; }
    VertexChannelBinding& GetChannels() { return m_Channels; }
    // Whether the GPU program reported its own uniforms and their locations (a linked GLSL program does);
    // locations declared beside its text are then not its own.
    bool ReportsOwnParameters() const { return m_ReportsOwnParameters; }

private:
    void DestroyTables();

    ProgramParameters* m_ParameterTables[4] = {};
    VertexChannelBinding m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    bool m_ReportsOwnParameters = false;
};

class Program : public ThreadSharedObject
{
public:
    enum Kind { kVertex = 1, kFragment = 2, kGeometry = 3, kHull = 4, kDomain = 5 };

    Program(int expectedVariantCount, int kind);
    ~Program() override;

    // Takes ownership of the sub-program; null changes nothing. An unusable one is dropped and marks errors.
    void AddVariant(SubProgram* subProgram, ShaderKeywordMask mask);
    // Sets the shadow-variants flag and answers the union of the variants' vertex channel source masks.
    uint32_t FinishVariants();
    bool IsValid() const { return (m_HasVariants || m_GpuProgramId != -1) && !m_HadErrors; }

    // Every variant's texture-coordinate needs added to a pass's binding.
    void AddVariantChannels(VertexChannelBinding& binding, const PropertySheet* sheet) const;

    // The variant for the mask, remembered per mask after the first request.
    SubProgram* GetSubProgram(ShaderKeywordMask wanted);
    // The variant sharing most keywords with the mask, heavily penalising keywords the mask lacks; ties go to
    // the earlier variant.
    SubProgram* FindBestVariant(ShaderKeywordMask wanted) const;

    int GetVariantCount() const { return int(m_Variants.Size()); }
    SubProgram* GetVariant(int i) const { return m_Variants[size_t(i)]; }
    ShaderKeywordMask GetVariantKeywords(int i) const { return m_VariantKeywords[size_t(i)]; }
    int GetGpuProgramId() const { return m_GpuProgramId; }
    void SetGpuProgramId(int id) { m_GpuProgramId = id; }
    int GetKind() const { return m_Kind; }
    bool HasVariants() const { return m_HasVariants != 0; }
    bool HadErrors() const { return m_HadErrors != 0; }
    bool HasShadowVariants() const { return m_HasShadowVariants != 0; }
    // The number of variant searches done (cache misses and uncached masks), for diagnostics and tests.
    int GetSearchCount() const { return m_SearchCount; }

private:
    DynamicArray<SubProgram*> m_Variants;
    DynamicArray<ShaderKeywordMask> m_VariantKeywords;
    ProgramVariantCache* m_Cache;
    int m_GpuProgramId = -1;
    int m_Kind;
    uint8_t m_HasVariants = 0;
    uint8_t m_HadErrors = 0;
    uint8_t m_HasShadowVariants = 0;
    mutable int m_SearchCount = 0;
    // The last mask answered from the cache and its variant (the cache never forgets an answer).
    ShaderKeywordMask m_LastMask = 0;
    SubProgram* m_LastVariant = nullptr;
    bool m_HasLast = false;
};

} // namespace Vitrail
