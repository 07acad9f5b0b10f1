#pragma once
// One pass of a subshader in the form it is drawn: its render state and programs, fixed-function texture
// stages, vertex channel binding, tags and light mode. Passes are shared by reference between subshaders.
// ApplyPass makes a pass current on the device before a draw; a grab pass copies the screen instead.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/ShaderTags.h"

class Shader;

namespace Vitrail
{
class PropertySheet;
class TexEnv;

// One fixed-function texture stage.
struct TextureStage
{
    int textureId = -1;
    int matrixId = -1;
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    StateValue constantColor[4] = {{0, -1}, {0, -1}, {0, -1}, {0, -1}};
    int constantColorId = -1;
    uint8_t hasConstantColor = 0;
};

enum PassKind
{
    kPassNormal = 0,
    kPassUse = 1,
    kPassGrab = 2
};

enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrePassBase,
    kLightModePrePassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    kLightModeCount
};
// The light mode names in table order ("ALWAYS" ... "SHADOWCOLLECTOR").
const char* GetLightModeName(int mode);

class Pass
{
public:
    typedef std::map<int, int, std::less<int>, StlAllocator<std::pair<const int, int>, kMemShader>> TagMap;
    typedef std::vector<int, StlAllocator<int, kMemShader>> PropertyIdList;

    explicit Pass(int kind);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_ReferenceCount; }
    // The last reference destroys the pass (made with ORVEL_NEW and the shader label).
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount; }
    // Releases the program references and the combiner object (device reset).
    void ReleaseGpuResources();

    // Resolved from the tags once and kept until the tags, the lighting switch or the tag registry change.
    int GetLightMode()
    {
        if (m_LightModeGeneration == GetShaderTagGeneration() &&
            m_LightModeLighting == m_State.GetFixedFields().lighting)
            return int(m_LightModeInfo >> 16);
        return ResolveLightMode();
    }
    bool RequiresSoftVegetation() const { return (m_LightModeInfo & 1u) != 0; }
    uint32_t GetLightModeInfo() const { return m_LightModeInfo; }

    uint32_t ComputeChannels(const PropertySheet* sheet);
    void ComputeFixedFunctionChannels(const PropertySheet* sheet);
    bool IsSupported(const PropertySheet* sheet);
    // The binding to draw with, or null when nothing is to be drawn (use and grab passes).
    // loop: the render context of the camera that renders (fog, stencil switch, the camera grab passes copy).
    const VertexChannelBinding* ApplyPass(int stateKey, const PropertySheet* sheet, Shader* shader,
                                          const RenderLoopState& loop = RenderLoopState::Default());
    // Chooses sub-programs by the global keyword mask; hashes the pass, the given mask and their values.
    uint32_t ComputeProgramValuesHash(ShaderKeywordMask mask, const PropertySheet* sheet, Shader* shader);

    // Stores a program in the state and or's its channels into the extra channel mask.
    void SetProgram(int kind, Program* program);
    void SetTextureStages(const TextureStage* stages, int count);
    int GetTextureStageCount() const { return m_StageCount; }
    const TextureStage* GetTextureStages() const { return m_Stages; }
    bool HasReferencedProperty(int id) const;
    void AddReferencedProperty(int id);

    PassState& GetState() { return m_State; }
    const PassState& GetState() const { return m_State; }
    VertexChannelBinding& GetChannels() { return m_Channels; }
    uint32_t GetExtraChannelMask() const { return m_ExtraChannelMask; }
    void SetExtraChannelMask(uint32_t mask) { m_ExtraChannelMask = mask; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    int GetKind() const { return m_Kind; }
    // The mutable tags: the light mode is resolved again at its next request.
    TagMap& GetTags()
    {
        m_LightModeGeneration = 0;
        return m_Tags;
    }
    const TagMap& GetTags() const { return m_Tags; }
    int GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(int id) { m_GrabTextureName = id; }
    PropertyIdList& GetReferencedProperties() { return m_ReferencedProperties; }
    const PropertyIdList& GetReferencedProperties() const { return m_ReferencedProperties; }
    bool HasCombiner() const { return m_Combiner != nullptr; }

private:
    void DeleteCombiner();
    int ResolveLightMode();

    PassState m_State;
    VertexChannelBinding m_Channels;
    uint32_t m_ExtraChannelMask = 0;
    std::string m_Name;
    int m_Kind;
    int m_StageCount = 0;
    TextureStage* m_Stages = nullptr;
    void* m_Combiner = nullptr;
    void (*m_CombinerReleaseWithoutDevice)(void*) = nullptr;
    int m_ReferenceCount = 1;
    uint32_t m_LightModeInfo = 0;
    // The registry generation and lighting switch the light mode was resolved with (generation 0: never).
    unsigned m_LightModeGeneration = 0;
    uint8_t m_LightModeLighting = 0;
    TagMap m_Tags;
    int m_GrabTextureName = -1;
    PropertyIdList m_ReferencedProperties;
};

// The texture environment of a stage's texture property, any dimension (device lookup).
TexEnv* GetTextureEnvForDevice(const TextureStage& stage, const PropertySheet* sheet);
void GetStageTexEnvDimensionAndTexGen(const TextureStage& stage, const PropertySheet* sheet, int& dimension,
                                      int& texGenMode);
} // namespace Vitrail
