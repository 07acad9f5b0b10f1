#include "Runtime/Shaders/Pass.h"

#include "Runtime/Memory/MemoryMacros.h"

namespace Vitrail
{
const char* GetLightModeName(int) { return ""; }
Pass::Pass(int kind) : m_Kind(kind) {}
Pass::~Pass() {}
void Pass::Release()
{
    if (--m_ReferenceCount == 0)
        ORVEL_DELETE(this, kMemShader);
}
void Pass::ReleaseGpuResources() {}
int Pass::GetLightMode() { return 0; }
uint32_t Pass::ComputeChannels(const PropertySheet*) { return 0; }
void Pass::ComputeFixedFunctionChannels(const PropertySheet*) {}
bool Pass::IsSupported(const PropertySheet*) { return true; }
const VertexChannelBinding* Pass::ApplyPass(int, const PropertySheet*, Shader*) { return nullptr; }
uint32_t Pass::ComputeProgramValuesHash(ShaderKeywordMask, const PropertySheet*, Shader*) { return 0; }
void Pass::SetProgram(int, Program*) {}
void Pass::SetTextureStages(const TextureStage*, int) {}
bool Pass::HasReferencedProperty(int) const { return false; }
void Pass::AddReferencedProperty(int) {}
void Pass::DeleteCombiner() {}
TexEnv* GetTextureEnvForDevice(const TextureStage&, const PropertySheet*) { return nullptr; }
void GetStageTexEnvDimensionAndTexGen(const TextureStage&, const PropertySheet*, int& dimension, int& texGenMode)
{
    dimension = texGenMode = -1;
}
} // namespace Vitrail
