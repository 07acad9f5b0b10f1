#include "Runtime/Shaders/ShaderSystem.h"

#include <climits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/FastPropertyName.h"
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
PropertySheet* gGlobalProperties = nullptr;
// One block with its element count in front, index = dimension.
struct DefaultTexEnvs
{
    int32_t count = kDefaultTexEnvCount;
    TexEnv entries[kDefaultTexEnvCount];
};
DefaultTexEnvs* gDefaultTexEnvs = nullptr;

void NothingToInitialize() {}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(NothingToInitialize, ShaderSystemCleanupHook, 0);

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
    gGlobalProperties = ORVEL_NEW(PropertySheet, kMemShader)();
    gDefaultTexEnvs = ORVEL_NEW(DefaultTexEnvs, kMemShader)();
    for (int dimension = 0; dimension < kDefaultTexEnvCount; ++dimension)
        gDefaultTexEnvs->entries[dimension].Reset(dimension, dimension);
}

void CleanupShaderSystem()
{
    if (gGlobalProperties != nullptr)
        gGlobalProperties->Release(kMemShader);
    gGlobalProperties = nullptr;
    if (gDefaultTexEnvs != nullptr)
    {
        for (TexEnv& env : gDefaultTexEnvs->entries)
            env.DetachFromTexture();
        ORVEL_DELETE(gDefaultTexEnvs, kMemShader);
        gDefaultTexEnvs = nullptr;
    }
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

PropertySheet* GetGlobalProperties() { return gGlobalProperties; }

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
    BuiltinShaderValues* values = DeviceValues();
    return values != nullptr && index >= 0 && index < kBuiltinTextureCount ? &values->textures[index] : nullptr;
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
