#pragma once
// A Metal program of a pass: the library made from the text after its "metal_vs"/"metal_fs" line and its entry
// "xlatMtlMain". Only the variant without fog is made here; the constant values of its parameter table are
// written into the stage's region of the device's constant block.
#include <memory>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VertexChannels.h"

namespace metal
{
class Device;
class Function;
class Library;
} // namespace metal

class GpuProgramMetal : public GpuProgram
{
public:
    // stage 1 vertex, 2 fragment (from the text's first line). Errors go to the record; the program is then
    // marked not supported.
    GpuProgramMetal(metal::Device& device, const char* text, GpuProgramCreationRecord& record);

    int GetStage() const { return m_Stage; }
    // The function of a fog mode; null for a failed program (only fog mode 0 has a function here).
    const std::shared_ptr<metal::Function>& FunctionForFog(int fogMode) const;
    // Bytes of the stage's region: the constant buffer at index 0.
    int ConstantBytes(ProgramParameters& table) const;
    // Writes the float values (data type 0) of the table's constant buffer at index 0 into region; the
    // values of other types, the main table's and the textures' are stepped over.
    void WriteConstants(ProgramParameters& table, const uint8_t* values, uint8_t* region, int regionBytes) const;
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
    // The mesh channels a vertex program reads, from its input names; immediate draws feed these.
    const VertexChannelBinding& GetChannels() const { return m_Channels; }

private:
    int m_Stage = 1;
    std::shared_ptr<metal::Library> m_Library;
    std::shared_ptr<metal::Function> m_Function;
    VertexChannelBinding m_Channels;
};
