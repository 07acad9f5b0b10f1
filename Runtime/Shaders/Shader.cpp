#include "Runtime/Shaders/Shader.h"

#include <cstdio>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Shaders/ParseShaderEntry.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderClasses.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Utilities/Log.h"

// Every program that uses shaders or materials links this unit.
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterShaderClasses);

namespace
{
const char kErrorShaderName[] = "Internal-ErrorShader.shader";
const char kClearShaderName[] = "Internal-Clear.shader";
// Renderer type parsed for when no device exists yet (tools, tests): OpenGL ES 2.0.
const int kDefaultDeviceType = 8;

Shader* s_ErrorShader = nullptr;
Vitrail::RuntimeShader* s_ErrorRuntimeShader = nullptr;
Shader* s_ClearShader = nullptr;

int CurrentDeviceType() { return IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kDefaultDeviceType; }

// The first pass with that light mode over every subshader and every pass of its array (counted or not).
Vitrail::Pass* FindPassWithLightMode(const Vitrail::RuntimeShader& runtimeShader, int lightMode)
{
    // Tag names and values are interned without regard to letter case: equal ids are equal texts.
    // Looked up per call: clearing the tag table renumbers the names.
    const int lightModeTag = Vitrail::GetShaderTagID("LIGHTMODE");
    const int wanted = Vitrail::GetShaderTagID(Vitrail::GetLightModeName(lightMode));
    for (const Vitrail::SubShader* subShader : runtimeShader.GetSubShaders())
    {
        for (Vitrail::Pass* pass : subShader->GetPasses())
        {
            const Vitrail::Pass::TagMap& tags = static_cast<const Vitrail::Pass*>(pass)->GetTags();
            const auto tag = tags.find(lightModeTag);
            if (tag != tags.end() && tag->second == wanted)
                return pass;
        }
    }
    return nullptr;
}
} // namespace

Shader::Shader(MemLabelId label, ObjectCreationMode mode)
    : TextAsset(label, mode),
      m_RuntimeShader(nullptr),
      m_ShadowCasterPass(nullptr),
      m_ShadowCollectorPass(nullptr),
      m_ShaderIsBaked(false),
      m_NeedsParse(false)
{
    if (s_ErrorRuntimeShader == nullptr)
        Vitrail::InitializeShaderSystem();
    m_RuntimeShader = s_ErrorRuntimeShader;
    if (mode != kCreateObjectFromNonMainThread)
        PostParse();
}

Shader::~Shader()
{
    DestroyOwnRuntimeShader();
    if (s_ErrorShader == this)
        s_ErrorShader = nullptr;
    if (s_ClearShader == this)
        s_ClearShader = nullptr;
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    if constexpr (TransferFunction::IsWriting())
    {
        // A written shader (a clone) resolves its names from its dependency list.
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked");
    }
    else
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    transfer.Align();
}

void Shader::DestroyOwnRuntimeShader()
{
    if (m_RuntimeShader != nullptr && m_RuntimeShader != s_ErrorRuntimeShader)
        ORVEL_DELETE(m_RuntimeShader, kMemShader);
    m_RuntimeShader = nullptr;
}

bool Shader::CleanupOnMainThread()
{
    if (m_RuntimeShader != nullptr && m_RuntimeShader != s_ErrorRuntimeShader)
        m_RuntimeShader->ReleaseGpuResources();
    return true;
}

void Shader::FinishLoad(int32_t mode)
{
    TextAsset::FinishLoad(mode);
    Parse(m_Script.data(), m_Script.size());
    PostParse();
}

void Shader::FinishLoadThreaded()
{
    // Texts parse on the main thread only: a shader loaded elsewhere waits for its parse.
    if (m_RuntimeShader == s_ErrorRuntimeShader)
    {
        ClearShadowPasses();
        m_RuntimeShader = nullptr;
        m_NeedsParse = true;
    }
}

bool Shader::SetScriptAndReparse(const std::string& text)
{
    m_Script = text;
    ClearShadowPasses();
    Parse(m_Script.data(), m_Script.size());
    PostParse();
    return m_RuntimeShader != s_ErrorRuntimeShader;
}

void Shader::Parse(const char* text, size_t length)
{
    m_NeedsParse = false;
    DestroyOwnRuntimeShader();

    Vitrail::ShaderLookupContext context;
    context.shader = this;
    context.isBaked = m_ShaderIsBaked;
    Vitrail::ParserShader* tree = nullptr;
    Vitrail::ShaderDiagnostics errors;
    Vitrail::RuntimeShader* parsed = Vitrail::ParseShader(text, length, context, tree, &errors, CurrentDeviceType());
    if (tree != nullptr)
        Vitrail::DestroyParsedShader(tree);
    AdoptParsedRuntimeShader(parsed);
}

void Shader::AdoptParsedRuntimeShader(Vitrail::RuntimeShader* parsed)
{
    if (m_RuntimeShader != parsed)
        DestroyOwnRuntimeShader();
    m_RuntimeShader = parsed;
    ClearShadowPasses();
    m_ShaderName = CurrentShaderName();

    if (!GetDeviceCapabilities().runsPassesWithoutPrograms && m_RuntimeShader != nullptr &&
        m_RuntimeShader->GetSubShaderCount() > 0 && s_ErrorRuntimeShader != nullptr)
    {
        Vitrail::SubShader& active = m_RuntimeShader->GetActiveSubShader();
        if (active.OnlyShadowPassesLeft())
        {
            LogToConsole("WARNING: Shader ");
            LogToConsole("Unsupported: '%s' - Inserting default pass.\n", m_ShaderName.c_str());
            Vitrail::SubShader& errorSubShader = s_ErrorRuntimeShader->GetActiveSubShader();
            if (errorSubShader.GetPassArraySize() > 0)
                active.InsertPassAtFront(errorSubShader.GetPass(0));
        }
    }

    if (m_RuntimeShader == nullptr)
    {
        LogToConsole("WARNING: Shader ");
        LogToConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        m_RuntimeShader = s_ErrorRuntimeShader;
    }
    else if (m_RuntimeShader->GetSubShaderCount() == 0)
    {
        LogToConsole("ERROR: Shader ");
        LogToConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ShaderName.c_str());
        // The name comes from the text: the buffer is filled bounded, a longer name is cut.
        char message[256];
        snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ShaderName.c_str());
        LogMessage(message, 0, "", __LINE__, LogModeError, GetInstanceID());
        DestroyOwnRuntimeShader();
        m_RuntimeShader = s_ErrorRuntimeShader;
    }
}

void Shader::PostParse()
{
    if (m_RuntimeShader == nullptr)
    {
        ClearShadowPasses();
        return;
    }
    m_RuntimeShader->SelectSubShaders();
    m_ShadowCasterPass = FindPassWithLightMode(*m_RuntimeShader, Vitrail::kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(*m_RuntimeShader, Vitrail::kLightModeShadowCollector);
}

void Shader::EnsureParsed(Shader* shader)
{
    if (shader == nullptr || !shader->m_NeedsParse)
        return;
    const std::string savedName = CurrentShaderName();
    shader->Parse(shader->m_Script.data(), shader->m_Script.size());
    shader->PostParse();
    CurrentShaderName() = savedName;
}

bool Shader::IsSupported() const { return m_RuntimeShader != s_ErrorRuntimeShader; }

int Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->GetActiveSubShaderIndex() : 0;
}

Vitrail::PropertySheet* Shader::CreatePropertySheet() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->CreatePropertySheet() : nullptr;
}

const VertexChannelBinding* Shader::SetPass(int subShaderIndex, int passIndex, int stateKey,
                                            Vitrail::PropertySheet* sheet)
{
    Vitrail::Pass* pass = m_RuntimeShader->GetSubShader(subShaderIndex).GetPass(passIndex);
    return pass->ApplyPass(stateKey, sheet, this);
}

Vitrail::Pass* Shader::GetShadowCasterPassToUse(int subShaderIndex) const
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    const Vitrail::SubShader& subShader = m_RuntimeShader->GetSubShader(subShaderIndex);
    if (!subShader.CastsShadows())
        return nullptr;
    const int index = subShader.GetShadowCasterPass();
    return index >= 0 ? subShader.GetPass(index) : m_ShadowCasterPass;
}

Vitrail::Pass* Shader::GetShadowCollectorPassToUse(int subShaderIndex) const
{
    if (m_RuntimeShader == nullptr)
        return m_ShadowCollectorPass;
    const Vitrail::SubShader& subShader = m_RuntimeShader->GetSubShader(subShaderIndex);
    const int index = subShader.GetShadowCollectorPass();
    return index >= 0 ? subShader.GetPass(index) : m_ShadowCollectorPass;
}

int Shader::FindSubShaderWithTagValue(int tagID, int valueID) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (int i = 0; i < m_RuntimeShader->GetSubShaderCount(); ++i)
    {
        if (m_RuntimeShader->GetSubShader(i).GetTag(tagID) == valueID)
            return i;
    }
    return -1;
}

Shader* Shader::FindDependency(const std::string& name)
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    const char* shaderName = m_RuntimeShader->FindDependency(name.c_str());
    if (shaderName == nullptr || shaderName[0] == '\0')
        return nullptr;
    return FindReferencedShader(shaderName, m_Dependencies, m_ShaderIsBaked);
}

void Shader::UnloadRuntimeShader()
{
    if (m_RuntimeShader == s_ErrorRuntimeShader)
        return;
    DestroyOwnRuntimeShader();
    ClearShadowPasses();
    m_NeedsParse = true;
}

void Shader::UseErrorRuntimeShader()
{
    if (m_RuntimeShader == s_ErrorRuntimeShader)
        return;
    DestroyOwnRuntimeShader();
    m_RuntimeShader = s_ErrorRuntimeShader;
    ClearShadowPasses();
}

Shader* Shader::GetErrorShader()
{
    if (s_ErrorShader != nullptr)
        return s_ErrorShader;
    Object* found = GetBuiltinResources().GetResource(kClassID, kErrorShaderName);
    if (found == nullptr)
        return nullptr;
    s_ErrorShader = static_cast<Shader*>(found);
    s_ErrorRuntimeShader = s_ErrorShader->m_RuntimeShader;
    return s_ErrorShader;
}

Shader* Shader::GetClearShader()
{
    if (s_ClearShader == nullptr)
        s_ClearShader = static_cast<Shader*>(GetBuiltinResources().GetResource(kClassID, kClearShaderName));
    return s_ClearShader;
}

Vitrail::RuntimeShader* Shader::GetErrorRuntimeShader() { return s_ErrorRuntimeShader; }

void DestroyErrorRuntimeShader()
{
    Vitrail::RuntimeShader* errorRuntimeShader = s_ErrorRuntimeShader;
    if (errorRuntimeShader == nullptr)
        return;
    s_ErrorRuntimeShader = nullptr;
    // Every shader still on it lets go, not only the error shader: otherwise a later destruction would take
    // the shared runtime shader for its own and destroy it a second time.
    std::vector<int32_t> ids;
    Object::ListObjectIDsOfClass(Shader::kClassID, &ids, false);
    for (int32_t id : ids)
    {
        Shader* shader = static_cast<Shader*>(Object::FindLoadedObject(id));
        if (shader != nullptr && shader->m_RuntimeShader == errorRuntimeShader)
        {
            shader->m_RuntimeShader = nullptr;
            shader->ClearShadowPasses();
        }
    }
    ORVEL_DELETE(errorRuntimeShader, kMemShader);
}

void RemakeErrorRuntimeShader()
{
    Shader* errorShader = s_ErrorShader;
    if (errorShader == nullptr || s_ErrorRuntimeShader == nullptr)
        return;
    // Kept as it was, its programs would have no names in the new context: whatever program was bound last
    // would draw in their place. A text that no longer parses keeps the old one (drawing nothing beats nothing
    // to fall back to).
    Vitrail::ShaderLookupContext context;
    context.shader = errorShader;
    context.isBaked = errorShader->m_ShaderIsBaked;
    Vitrail::ParserShader* tree = nullptr;
    Vitrail::ShaderDiagnostics errors;
    const auto& text = errorShader->GetScript();
    Vitrail::RuntimeShader* parsed =
        Vitrail::ParseShader(text.data(), text.size(), context, tree, &errors, CurrentDeviceType());
    if (tree != nullptr)
        Vitrail::DestroyParsedShader(tree);
    if (parsed == nullptr || parsed->GetSubShaderCount() == 0)
    {
        if (parsed != nullptr)
            ORVEL_DELETE(parsed, kMemShader);
        return;
    }
    DestroyErrorRuntimeShader();
    errorShader->m_RuntimeShader = parsed;
    errorShader->ClearShadowPasses();
    errorShader->PostParse();
    s_ErrorRuntimeShader = parsed;
}

void InitializeShaderDefaults() { Shader::GetErrorShader(); }

IMPLEMENT_OBJECT_CLASS(Shader)
IMPLEMENT_OBJECT_SERIALIZE(Shader)
