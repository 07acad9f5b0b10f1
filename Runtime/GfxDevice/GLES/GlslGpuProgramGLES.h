#pragma once
// A GLSL ES program object: one program text split into vertex and fragment sources, compiled and linked
// with the standard attribute locations, its uniforms reflected into a parameter table, per-location value
// caches, fog variants built on first use, and linked binaries kept in the program-binary cache.
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/UniformValueCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"

class ProgramParameters;
struct GpuProgramCreationRecord;
struct VertexChannelBinding;

// The type of every GlslGpuProgramGLES (GpuProgram::GetType), and of no other program.
enum { kGlslProgramTypeGLES = 6 };

class GlslGpuProgramGLES : public GpuProgramGL
{
public:
    enum { kFogVariantCount = 4 };
    struct Variant
    {
        unsigned program = 0, vertexShader = 0, fragmentShader = 0;
        UniformValueCache cache;
        int fogParamsLocation = -1, fogColorLocation = -1;
        bool failed = false;
    };

    // The text after the "!!GLES"/"!!GLES3" prefix. The record receives the parameter table and the vertex
    // channel binding.
    GlslGpuProgramGLES(const char* text, GpuProgramCreationRecord& record);
    ~GlslGpuProgramGLES() override;
    GlslGpuProgramGLES(const GlslGpuProgramGLES&) = delete;
    GlslGpuProgramGLES& operator=(const GlslGpuProgramGLES&) = delete;

    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}

    bool CreateFromText(const std::string& text, VertexChannelBinding& channels);
    bool CompileProgramVariant(int variant, const std::string& vertexText, const std::string& fragmentText,
                               VertexChannelBinding& channels);
    // The fog mode whose variant is usable (0 when none): built and linked on first request, never retried
    // after a failure.
    int BuildFogVariant(int fogMode, ProgramParameters& table, VertexChannelBinding& channels);
    // Uses the variant of the device's fog mode (variant 0 when that one is not built), uploads the packed
    // values and textures and, with fog, the fog colour and parameters; answers the variant used.
    int ApplyGpuProgram(ProgramParameters& table, const uint8_t* packed, size_t packedSize);

    Variant& GetVariant(int variant) { return m_Variants[variant]; }
    const std::string& GetVertexText() const { return m_VertexText; }
    const std::string& GetFragmentText() const { return m_FragmentText; }
    // Whether the last link of a variant came from the program-binary cache.
    bool LoadedFromBinaryCache(int variant) const { return m_FromBinary[variant]; }

    // After a lost context: every live program drops its GL names without deleting them (they died with the
    // context and may already name objects of the new one).
    static void ForgetAllNames();

private:
    bool LinkFromBinaryCache(int variant, const std::string& path, const AttributeBindings& bindings);
    void StoreBinary(int variant, const std::string& path);

    Variant m_Variants[kFogVariantCount];
    bool m_FromBinary[kFogVariantCount] = {};
    std::string m_VertexText, m_FragmentText;
};

// Property-block values of the OpenGL ES 3.0 device go to the program applied last: vectors of 1 to 4
// components through its value cache (uploaded directly when no program was applied), 4x4 matrices
// straight to GL.
UniformValueCache* GetCurrentUniformCacheGLES();
void SetPropertyVectorGLES(int location, int components, bool integer, const float* values);
void SetPropertyMatrixGLES(int location, const float matrix[16]);

// The fog parameters programs receive: (density × 1.2011224, density × 1.442695, -1/(end − start),
// end/(end − start)); the last two are 0 unless the mode is linear with end and start apart.
void ComputeFogParams(int fogMode, float density, float start, float end, float out[4]);
