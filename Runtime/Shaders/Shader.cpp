#include "Runtime/Shaders/Shader.h"

#include "Runtime/Objects/ObjectSerialize.h"

Shader::Shader(MemLabelId label, ObjectCreationMode mode)
    : TextAsset(label, mode),
      m_RuntimeShader(nullptr),
      m_ShadowCasterPass(nullptr),
      m_ShadowCollectorPass(nullptr),
      m_ShaderIsBaked(false),
      m_NeedsParse(false)
{
}

Shader::~Shader() = default;

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    transfer.Align();
}

bool Shader::CleanupOnMainThread() { return true; }
void Shader::FinishLoad(int32_t mode) { TextAsset::FinishLoad(mode); }
void Shader::FinishLoadThreaded() {}
bool Shader::SetScriptAndReparse(const std::string& text) { m_Script = text; return false; }
void Shader::Parse(const char*, size_t) { m_NeedsParse = false; }
void Shader::PostParse() {}
void Shader::EnsureParsed(Shader*) {}
bool Shader::IsSupported() const { return false; }
int Shader::GetActiveSubShaderIndex() const { return 0; }
Vitrail::PropertySheet* Shader::CreatePropertySheet() const { return nullptr; }
const VertexChannelBinding* Shader::SetPass(int, int, int, Vitrail::PropertySheet*) { return nullptr; }
Vitrail::Pass* Shader::GetShadowCasterPassToUse(int) const { return nullptr; }
Vitrail::Pass* Shader::GetShadowCollectorPassToUse(int) const { return nullptr; }
int Shader::FindSubShaderWithTagValue(int, int) const { return -1; }
Shader* Shader::FindDependency(const std::string&) { return nullptr; }
Shader* Shader::GetErrorShader() { return nullptr; }
Shader* Shader::GetClearShader() { return nullptr; }
Vitrail::RuntimeShader* Shader::GetErrorRuntimeShader() { return nullptr; }
void Shader::SetGlobalMaximumLOD(int) {}
void Shader::UnloadRuntimeShader() {}
void Shader::DestroyOwnRuntimeShader() {}

void QueueShaderForUnload(Shader*) {}
void UnloadPendingShaders() {}
void ReloadAllShaders() {}
void UnloadAllRuntimeShaders(std::vector<int32_t>& outShaderIDs) { outShaderIDs.clear(); }
void ReparseAllShaders(const std::vector<int32_t>&) {}
void DestroyErrorRuntimeShader() {}
void ShutdownShaderSystem() {}

IMPLEMENT_OBJECT_CLASS(Shader)
IMPLEMENT_OBJECT_SERIALIZE(Shader)
