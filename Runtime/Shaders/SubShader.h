#pragma once
// One subshader of a runtime shader: its passes (shared by reference with other subshaders and shaders), the
// number of them that count, its tags and LOD, and what drawing needs to know about it (which rendering paths
// it serves, its shadow passes, its own render queue), derived from the passes' light modes by ClassifyPasses.
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Vitrail
{
class Pass;
class PropertySheet;

// Rendering paths a subshader can serve (bits of SubShader::GetPathFlags; indices of the runtime shader's
// per-path choice).
enum RenderPath
{
    kRenderPathVertex = 0,
    kRenderPathVertexLightmapped = 1,
    kRenderPathForward = 2,
    kRenderPathPrePass = 3,
    kRenderPathCount = 4
};

class SubShader
{
public:
    typedef std::map<int, int, std::less<int>, StlAllocator<std::pair<const int, int>, kMemShader>> TagMap;
    typedef DynamicArray<Pass*> PassArray;

    // LOD 0, casts shadows, no shadow passes, no queue of its own, no passes.
    SubShader();
    // Releases every pass.
    ~SubShader();
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    // Makes this (a new subshader) a fallback copy of another: the passes are shared (each retained) and all
    // count; tags, channel mask, LOD, shadow casting and shadow pass indices are copied; the derived path and
    // forward-add flags and the queue are reset for ClassifyPasses; the property list starts empty.
    void CopyFrom(const SubShader& other);

    // Takes over one reference of the pass and counts it (builder, used passes).
    void AppendPass(Pass* pass);
    // Shares the pass (one more reference), puts it first and counts it.
    void InsertPassAtFront(Pass* pass);
    // Appends to out, in pass order, every pass of the array whose name equals the text exactly (case
    // sensitive), taking a reference on each. Answers the number appended.
    int CollectPassesNamed(const char* name, PassArray& out) const;

    // Removes what the device cannot run and answers whether the subshader can run (see the .cpp).
    bool RemoveUnsupportedPasses(const PropertySheet* defaultSheet);
    // Refreshes the path flags, forward-add flags, shadow pass indices, shadow casting and own queue.
    void ClassifyPasses();
    // The index of the first counted pass whose "LightMode" tag names the light mode (any letter case), or -1.
    int FindPassWithLightMode(int lightMode) const;

    // The union of the passes' channel masks, kept as the channel mask.
    uint32_t ComputeChannels(const PropertySheet* sheet);
    void ReleaseGpuResources();

    // Passes [0, GetPassCount()) are the ones drawn; passes behind them (unsupported shadow passes) are not.
    int GetPassCount() const { return m_PassCount; }
    size_t GetPassArraySize() const { return m_Passes.Size(); }
    Pass* GetPass(int index) const { return m_Passes[size_t(index)]; }
    const PassArray& GetPasses() const { return m_Passes; }

    TagMap& GetTags() { return m_Tags; }
    const TagMap& GetTags() const { return m_Tags; }
    // The tag's value id, or -1.
    int GetTag(int tagId) const;

    // The ordinary property ids the subshader's passes read, without repeats.
    DynamicArray<int>& GetPropertyList() { return m_Properties; }
    const DynamicArray<int>& GetPropertyList() const { return m_Properties; }

    uint32_t GetChannelMask() const { return m_ChannelMask; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    uint32_t GetPathFlags() const { return m_PathFlags; }
    bool HasForwardAddPass() const { return m_HasForwardAddPass != 0; }
    bool ForwardAddNeedsShadows() const { return m_ForwardAddNeedsShadows != 0; }
    bool OnlyShadowPassesLeft() const { return m_OnlyShadowPassesLeft != 0; }
    bool CastsShadows() const { return m_CastsShadows != 0; }
    int GetShadowCasterPass() const { return m_ShadowCasterPass; }
    int GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // The queue of the subshader's "Queue" tag, -1 without one (or an undefined one).
    int GetRenderQueue() const { return m_RenderQueue; }

private:
    void RemovePassAt(size_t index);

    PassArray m_Passes;
    int m_PassCount = 0;
    TagMap m_Tags;
    uint32_t m_ChannelMask = 0;
    int m_LOD = 0;
    uint32_t m_PathFlags = 0;
    uint8_t m_HasForwardAddPass = 0;
    uint8_t m_ForwardAddNeedsShadows = 0;
    uint8_t m_OnlyShadowPassesLeft = 0;
    uint8_t m_CastsShadows = 1;
    int m_ShadowCasterPass = -1;
    int m_ShadowCollectorPass = -1;
    int m_RenderQueue = -1;
    DynamicArray<int> m_Properties;
};
} // namespace Vitrail
