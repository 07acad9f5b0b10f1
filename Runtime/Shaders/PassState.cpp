#include "Runtime/Shaders/PassState.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Vitrail
{
PassState::PassState() : stateCache(kMemDynamicArray), readProperties(kMemDynamicArray) {}
PassState::~PassState() {}
uint32_t PassState::SetProgram(int, Program*) { return 0; }
void PassState::ReleasePrograms() {}
bool PassState::HasShadowVariants() const { return false; }
void PassState::CollectReadProperties(const PropertySheet*, DynamicArray<int>*) {}
void PassState::MakeDeviceStates(int, const PropertySheet*) {}
bool PassState::IsSupported(const DeviceCapabilities&) const { return true; }
void PassState::ChooseSubPrograms(Shader*, SubProgram* out[kPassProgramSlotCount]) const
{
    for (int i = 0; i < kPassProgramSlotCount; ++i)
        out[i] = nullptr;
}
const VertexChannelBinding* PassState::Apply(int, const PropertySheet*, Shader*) { return nullptr; }
void PassState::ResolveBlend(const PropertySheet*, GfxBlendState&) const {}
void PassState::ResolveDepth(const PropertySheet*, GfxDepthState&) const {}
void PassState::ResolveRaster(const PropertySheet*, GfxRasterState&) const {}
void PassState::ResolveStencil(const PropertySheet*, const GfxRasterState&, GfxStencilState&) const {}
const PassStateCacheEntry* PassState::FindCacheEntry(int) const { return nullptr; }
bool StencilOperationSet::IsDefault() const { return true; }
float ResolveStateValue(const StateValue& value, const PropertySheet*) { return value.value; }
void ResolveStateColor(const StateColor&, const PropertySheet*, float out[4]) { out[0] = out[1] = out[2] = out[3] = 0; }
void SetErrorShaderHooks(ErrorShaderPassFunction, QueueShaderForUnloadFunction) {}
} // namespace Vitrail
