#pragma once
// Hand-built passes, subshaders and runtime shaders for the runtime shader tests: a recording device whose
// texture combiners always come up (so fixed-function passes are supported unless a test marks them), a
// table of named runtime shaders behind the shader-reference lookup, and the global LOD and device policy put
// back after each test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Support/RecordingGfxDevice.h"

class CombinerRecordingDevice : public RecordingGfxDevice
{
public:
    TextureCombinersHandle CreateCombinerProgram(int, const CombinerStageDescription*, const Vitrail::PropertySheet*,
                                                 bool, bool) override
    {
        TextureCombinersHandle handle;
        handle.object = &m_Combiner;
        return handle;
    }
    void DeleteCombinerProgram(TextureCombinersHandle& combiner) override { combiner.object = nullptr; }
    void ApplyCombinerProgram(TextureCombinersHandle, const Vitrail::PropertySheet*) override {}

private:
    int m_Combiner = 0;
};

struct RuntimeShaderDeleter
{
    void operator()(Vitrail::RuntimeShader* shader) const { ORVEL_DELETE(shader, kMemShader); }
};
typedef std::unique_ptr<Vitrail::RuntimeShader, RuntimeShaderDeleter> RuntimeShaderPtr;

// A normal pass named as given, with a "LightMode" tag unless lightMode is null, supported unless marked.
inline Vitrail::Pass* MakeTestPass(const char* name, const char* lightMode, bool supported = true)
{
    Vitrail::Pass* pass = ORVEL_NEW(Vitrail::Pass, kMemShader)(Vitrail::kPassNormal);
    pass->SetName(name);
    if (lightMode != nullptr)
        pass->GetTags()[Vitrail::GetShaderTagID("LIGHTMODE")] = Vitrail::GetShaderTagID(lightMode);
    pass->GetState().MakeDeviceStates(0, nullptr);
    if (!supported)
        pass->GetState().unsupported = 1;
    return pass;
}
inline Vitrail::SubShader* MakeTestSubShader(std::initializer_list<Vitrail::Pass*> passes, int lod = 0)
{
    Vitrail::SubShader* subShader = ORVEL_NEW(Vitrail::SubShader, kMemShader)();
    for (Vitrail::Pass* pass : passes)
        subShader->AppendPass(pass);
    subShader->SetLOD(lod);
    return subShader;
}
inline void SetSubShaderTag(Vitrail::SubShader& subShader, const char* tag, const char* value)
{
    subShader.GetTags()[Vitrail::GetShaderTagID(tag)] = Vitrail::GetShaderTagID(value);
}
inline std::string PassNames(const Vitrail::SubShader& subShader)
{
    std::string names;
    for (size_t i = 0; i < subShader.GetPassArraySize(); ++i)
        names += (i != 0 ? " " : "") + subShader.GetPass(int(i))->GetName();
    return names;
}

class RuntimeShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        Vitrail::InitializeShaderSystem();
        m_SavedLOD = Vitrail::GetGlobalMaximumLOD();
        m_SavedPolicy = GetDeviceCapabilities().runsPassesWithoutPrograms;
        m_SavedLookup = Vitrail::SetReferencedShaderLookup(&FindInTable);
        m_SavedName = CurrentShaderName();
        CurrentShaderName() = "Test/Being Built";
        Table().clear();
    }
    void TearDown() override
    {
        Table().clear();
        Vitrail::SetReferencedShaderLookup(m_SavedLookup);
        GetDeviceCapabilities().runsPassesWithoutPrograms = m_SavedPolicy;
        Vitrail::SetGlobalMaximumLOD(m_SavedLOD);
        CurrentShaderName() = m_SavedName;
        SetGfxDevice(nullptr);
    }

    // Shaders the lookup finds by exact name; a name mapped to null is found without a runtime shader.
    static std::map<std::string, Vitrail::RuntimeShader*>& Table()
    {
        static std::map<std::string, Vitrail::RuntimeShader*> table;
        return table;
    }
    static Vitrail::ReferencedShader FindInTable(const std::string& name, const Vitrail::ShaderLookupContext&)
    {
        Vitrail::ReferencedShader found;
        auto it = Table().find(name);
        if (it != Table().end())
        {
            static int anyShader;
            found.shader = reinterpret_cast<Shader*>(&anyShader); // never dereferenced
            found.runtimeShader = it->second;
        }
        return found;
    }

    CombinerRecordingDevice m_Device;
    int m_SavedLOD = 0;
    bool m_SavedPolicy = true;
    Vitrail::ReferencedShaderLookup m_SavedLookup = nullptr;
    std::string m_SavedName;
};
