#include "Runtime/Shaders/ShaderSystem.h"

#include <climits>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderParserState.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace Vitrail
{
namespace
{
enum { kDefaultTexEnvCount = 6 };

// Main thread only, like everything that reads them.
bool gInitialized = false;
int gGlobalMaximumLOD = INT_MAX;
// One block with its element count in front, index = dimension.
struct DefaultTexEnvs
{
    int32_t count = kDefaultTexEnvCount;
    TexEnv entries[kDefaultTexEnvCount];
};
DefaultTexEnvs* gDefaultTexEnvs = nullptr;
// The built-in default textures as texture environments, made fresh for each device (the generation it was made
// in) and handed out by the property lookups.
struct BuiltinTexEnvs
{
    uint32_t deviceGeneration = 0;
    TexEnv entries[kBuiltinTextureCount];
};
BuiltinTexEnvs* gBuiltinTexEnvs = nullptr;

void FreeBuiltinTexEnvs()
{
    ORVEL_DELETE(gBuiltinTexEnvs, kMemShader);
    gBuiltinTexEnvs = nullptr;
}

void NothingToInitialize() {}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(NothingToInitialize, ShaderSystemCleanupHook, 0);

// The global property sheet and the default texture environments exist before any shader or material.
const bool s_DeviceStartedSlotInstalled = [] {
    SetGraphicsDeviceStartedSlot(&InitializeShaderSystem);
    return true;
}();

BuiltinShaderValues* DeviceValues()
{
    return IsGfxDeviceCreated() ? &GetRealGfxDeviceOrCurrent().GetBuiltinValues() : nullptr;
}
} // namespace

void InitializeShaderSystem()
{
    if (gInitialized)
        return;
    gInitialized = true;
    gGlobalMaximumLOD = INT_MAX;
    ShaderSystemState::g_GlobalProperties = ORVEL_NEW(PropertySheet, kMemShader)();
    gDefaultTexEnvs = ORVEL_NEW(DefaultTexEnvs, kMemShader)();
    for (int dimension = 0; dimension < kDefaultTexEnvCount; ++dimension)
        gDefaultTexEnvs->entries[dimension].Reset(dimension, dimension);
}

void CleanupShaderSystem()
{
    if (ShaderSystemState::g_GlobalProperties != nullptr)
        ShaderSystemState::g_GlobalProperties->Release(kMemShader);
    ShaderSystemState::g_GlobalProperties = nullptr;
    if (gDefaultTexEnvs != nullptr)
    {
        for (TexEnv& env : gDefaultTexEnvs->entries)
            env.DetachFromTexture();
        ORVEL_DELETE(gDefaultTexEnvs, kMemShader);
        gDefaultTexEnvs = nullptr;
    }
    FreeBuiltinTexEnvs();
    gInitialized = false;
    ShaderSystemCleanupHook();
    ClearParsedShaderName();
    ClearParserStateStack();
}

void ShaderSystemCleanupHook()
{
    FastPropertyName::Cleanup();
    ClearShaderTags();
    KeywordRegistry::Destroy();
}

PropertySheet* ShaderSystemState::g_GlobalProperties = nullptr;

TexEnv& GetDefaultTexEnv(int dimension)
{
    InitializeShaderSystem();
    if (dimension < 0 || dimension >= kDefaultTexEnvCount)
        dimension = kTexEnvDim2D;
    return gDefaultTexEnvs->entries[dimension];
}

int GetGlobalMaximumLOD() { return gGlobalMaximumLOD; }
void SetGlobalMaximumLOD(int lod) { gGlobalMaximumLOD = lod; }

TexEnv* GetBuiltinTexEnv(int index)
{
    if (!IsGfxDeviceCreated() || index < 0 || index >= kBuiltinTextureCount)
        return nullptr;
    const uint32_t generation = GetApiGfxDevice().GetGeneration();
    if (gBuiltinTexEnvs == nullptr || gBuiltinTexEnvs->deviceGeneration != generation)
    {
        FreeBuiltinTexEnvs();
        gBuiltinTexEnvs = ORVEL_NEW(BuiltinTexEnvs, kMemShader)();
        gBuiltinTexEnvs->deviceGeneration = generation;
    }
    return &gBuiltinTexEnvs->entries[index];
}

float* GetBuiltinVector(int index)
{
    BuiltinShaderValues* values = DeviceValues();
    return values != nullptr && index >= 0 && index < kBuiltinVectorCount ? values->vectors[index] : nullptr;
}

const float* GetBuiltinMatrix(int index)
{
    BuiltinShaderValues* values = DeviceValues();
    return values != nullptr && index >= 0 && index < kBuiltinMatrixCount ? values->matrices[index] : nullptr;
}
} // namespace Vitrail
