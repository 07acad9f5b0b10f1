#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstring>

#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

GpuProgramCreationRecord::GpuProgramCreationRecord() = default;
GpuProgramCreationRecord::~GpuProgramCreationRecord() = default;

void GpuProgramCreationRecord::AddError(const std::string& message, int line)
{
    if (!diagnostics)
        diagnostics = std::make_unique<Vitrail::ShaderDiagnostics>();
    diagnostics->AddError(message, line, false);
}

GpuProgram::~GpuProgram() = default;

namespace
{
enum SourceKind { kSourceOther, kSourceNever, kSourceGLES3, kSourceGLES, kSourceATI, kSourceMetal };

const char* const kDesktopPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};
const char* const kOtherPlatformPrefixes[] = {
    "vs_1_1", "vs_2_0", "vs_3_0", "ps_2_0", "ps_3_0", "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11", "vs_4_0",
    "vs_5_0", "ps_dx11", "ps_4_0", "ps_5_0", "gs_4_0", "gs_5_0", "hs_5_0", "ds_5_0", "vs_360", "ps_360",
    "sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps", "sce_vp_psp2", "sce_fp_psp2", "sce_vs", "sce_ps", "sce_hs",
    "sce_ds", "sce_gs"};

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

SourceKind ClassifySource(const char* text)
{
    for (const char* prefix : kDesktopPrefixes)
        if (StartsWith(text, prefix))
            return kSourceNever;
    if (StartsWith(text, "!!GLES3"))
        return kSourceGLES3;
    if (StartsWith(text, "!!GLES"))
        return kSourceGLES;
    if (StartsWith(text, "!!ATIfs1.0"))
        return kSourceATI;
    for (const char* prefix : kOtherPlatformPrefixes)
        if (StartsWith(text, prefix))
            return kSourceNever;
    if (StartsWith(text, "metal_vs") || StartsWith(text, "metal_fs"))
        return kSourceMetal;
    return kSourceOther;
}
} // namespace

bool IsProgramSourceSupported(const char* text, int rendererType)
{
    if (rendererType == kGfxRendererNone)
        return true;
    switch (ClassifySource(text != nullptr ? text : ""))
    {
    case kSourceNever:
    case kSourceATI: return false;
    case kSourceGLES3: return rendererType == kGfxRendererOpenGLES30;
    case kSourceGLES: return rendererType == kGfxRendererOpenGLES20 || rendererType == 10;
    case kSourceMetal: return rendererType == kGfxRendererMetal;
    default: return true;
    }
}

namespace
{
SubProgramDestroyFunction s_DestroySubProgram = nullptr;
}

void SetSubProgramDestroyFunction(SubProgramDestroyFunction function) { s_DestroySubProgram = function; }
SubProgramDestroyFunction GetSubProgramDestroyFunction() { return s_DestroySubProgram; }

GpuProgram* CreateProgramFromSource(const char* text, int rendererType, GpuProgramCreationRecord& record)
{
    if (text == nullptr)
        text = "";
    switch (ClassifySource(text))
    {
    case kSourceGLES3:
        if (rendererType != kGfxRendererOpenGLES30)
            return nullptr;
        return ORVEL_NEW(GlslGpuProgramGLES, kMemShader)(text + 7, record);
    case kSourceGLES:
        if (rendererType != kGfxRendererOpenGLES20 && rendererType != 10)
            return nullptr;
        return ORVEL_NEW(GlslGpuProgramGLES, kMemShader)(text + 6, record);
    case kSourceATI:
        LogMessage("@TODO: found ATIfs1.0 shader; those are not supported anymore\n", 0, "", __LINE__,
                   LogModeError);
        return nullptr;
    case kSourceNever:
    case kSourceMetal: // the Metal program object belongs to the Metal device
        return nullptr;
    default: break;
    }
    if (strcmp(text, "!!error") == 0)
        LogMessage("Shader had programs with errors, disabling subshader\n", 0, "", __LINE__, LogModeError);
    else if (text[0] == '\0')
        record.AddError("Empty program string");
    else
        record.AddError("Unrecognized program string: " + std::string(text, strnlen(text, 10)) + " ...");
    return nullptr;
}
