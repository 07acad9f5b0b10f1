#pragma once
// A Metal program of a pass: the library made from the text after its "metal_vs"/"metal_fs" line and its entry
// "xlatMtlMain", with the fog variants made on first use by editing that text. Fixed-function programs are made
// from a generated library or text with their own entries.
#include <cstddef>
#include <memory>
#include <string>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VertexChannels.h"

struct RendererPropertyRecord;
struct TextureParameter;

namespace metal
{
class Device;
class Function;
class Library;
} // namespace metal

// Compiles a library; an error (or warning) is logged with the whole text. Null when nothing was made.
std::shared_ptr<metal::Library> CompileMetalLibrary(metal::Device& device, const std::string& text);

// The fog edits of a program's text (the xlat form); false, text unchanged, when a marker is missing.
bool RewriteMetalVertexTextForFog(std::string& text, int fogMode);
bool RewriteMetalFragmentTextForFog(std::string& text);

class GpuProgramMetal : public GpuProgram
{
public:
    enum
    {
        kFogModes = 4
    };
    // From a pass's program text: stage 1 for "metal_vs", else 2. Compile errors go to the log and the record;
    // the program is then marked not supported.
    GpuProgramMetal(metal::Device& device, const char* text, GpuProgramCreationRecord& record);
    // Fixed-function programs: null when the library or the entry is missing.
    static GpuProgramMetal* CreateFromLibrary(metal::Device& device, int stage,
                                              const std::shared_ptr<metal::Library>& library, const char* entry);
    static GpuProgramMetal* CreateFromText(metal::Device& device, int stage, const std::string& text, const char* entry);

    int GetStage() const { return m_Stage; }
    // The function of a fog mode, its variant made on first use; a variant that cannot be made falls back to the
    // unfogged function for good. Null for a failed program.
    const std::shared_ptr<metal::Function>& FunctionForFog(int fogMode);
    uint32_t GetFailedFogVariants() const { return m_FailedVariants; }
    // Bytes of the stage's region: the constant buffer at index 0.
    int ConstantBytes(ProgramParameters& table) const;
    // Writes the values of the table's constant buffer at index 0 into region, converted by their data type
    // (float, truncated int, boolean byte, half, truncated 16-bit int); a value past the region is skipped.
    // Answers where the texture records follow (null without values).
    const uint8_t* WriteConstants(ProgramParameters& table, const uint8_t* values, uint8_t* region, int regionBytes) const;
    // A renderer's own values for a stage: each record named like a value of the table's constant buffer at
    // index 0 is written there (a matrix as 16 components, a vector with its missing components 0, cut to the
    // value's components, both converted by its data type); each texture record named like a texture of the
    // table is handed to bind.
    typedef void (*RendererTextureBinder)(void* context, const TextureParameter& param, uint32_t texture);
    static void WriteRendererProperties(ProgramParameters& table, const RendererPropertyRecord* records, size_t recordCount,
                                        const uint32_t* values, size_t valueCount, uint8_t* region, int regionBytes,
                                        RendererTextureBinder bind, void* context);
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
    // The mesh channels a vertex program reads, from its input names; immediate draws feed these.
    const VertexChannelBinding& GetChannels() const { return m_Channels; }

private:
    GpuProgramMetal(metal::Device& device, int stage);
    bool TakeEntry(const std::shared_ptr<metal::Library>& library, const char* entry, int fogMode);

    metal::Device* m_Device = nullptr;
    int m_Stage = 1;
    std::string m_Source; // the whole text received, kept for the fog variants
    std::shared_ptr<metal::Function> m_Functions[kFogModes];
    uint32_t m_FailedVariants = 0;
    VertexChannelBinding m_Channels;
};
