#pragma once
// GPU program objects made from a pass's program text, the record filled while one is created, and the
// classification of program text by its prefix.
#include <cstdint>
#include <memory>
#include <string>

class ProgramParameters;
struct VertexChannelBinding;
namespace Vitrail
{
class ShaderDiagnostics;
}

// Filled by the device while it creates a program; read by the sub-program builder. Owns what it holds.
struct GpuProgramCreationRecord
{
    int32_t word = 0;
    std::unique_ptr<ProgramParameters> parameters;
    std::unique_ptr<Vitrail::ShaderDiagnostics> diagnostics; // made on the first error
    std::unique_ptr<VertexChannelBinding> channels;

    GpuProgramCreationRecord();
    ~GpuProgramCreationRecord();
    void AddError(const std::string& message, int line = -1);
};

class GpuProgram
{
public:
    GpuProgram() = default;
    virtual ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // The device-specific upload of constant values and texture bindings from a packed values buffer.
    virtual void ApplyParameters(ProgramParameters& table, const uint8_t* values) = 0;
    virtual bool IsUsable() const { return !m_NotSupported; }
    // Marks a program the device cannot run after all (for example more textures than image units).
    void SetNotSupported() { m_NotSupported = true; }

    int GetType() const { return m_Type; }

protected:
    int32_t m_Type = -1;
    bool m_NotSupported = false;
    bool m_SecondFlag = false;
    uint64_t m_Word = 0;
};

class GpuProgramGL : public GpuProgram
{
protected:
    std::string m_Source;
    uint64_t m_Words[2] = {};
};

// Whether a device of the renderer type can use the program text (any text on the null renderer).
bool IsProgramSourceSupported(const char* text, int rendererType);
// The program object for the text on a device of the renderer type, or null: text for another API gives
// none silently, "!!error" logs that the subshader is disabled, and empty or unrecognised text adds an
// error to the record's diagnostics.
GpuProgram* CreateProgramFromSource(const char* text, int rendererType, GpuProgramCreationRecord& record);

// The shader module's own destruction of a sub-program (its GPU program goes back through the device first);
// the device's DeleteSubProgram carries it out. The shader module sets it whenever it makes a sub-program.
typedef void (*SubProgramDestroyFunction)(void* subProgram);
void SetSubProgramDestroyFunction(SubProgramDestroyFunction function);
SubProgramDestroyFunction GetSubProgramDestroyFunction();
