#pragma once
// The level's baked lighting: its lightmaps (a lightmap and an indirect lightmap each, referred to by the
// renderers' lightmap index), the lightmaps mode, the bake's colour space, whether dual lightmaps also serve the
// forward path, and the level's light probes. The device ids of the lightmaps are cached for the draw loops.
// LightProbeGroup is the scene component probes are baked from; at run time it does nothing.
#include <cstdint>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Utilities/DynamicArray.h"

class LightProbes;
class Texture2D;
typedef uint32_t TextureID;

enum
{
    kLightmapsModeSingle = 0,
    kLightmapsModeDual = 1,
    kLightmapsModeDirectional = 2,
    // Lightmap indices from 254 up mean "not lightmapped".
    kMaxLightmaps = 254,
};

// Stored as "LightmapData"; the third texture is not stored.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager, 157)
    DECLARE_OBJECT_SERIALIZE()
public:
    LightmapSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    void FinishLoad(int32_t mode) override;

    // Rebuilds the three device ids per lightmap (0 for an empty reference).
    void CacheLightmapTextures();
    // Adds an additively loaded level's lightmaps at the end, up to the 254 limit.
    void AppendLightmaps(const LightmapData* records, size_t count);
    bool UseDualLightmapsInForward() const { return m_LightmapsMode == kLightmapsModeDual && m_UseDualLightmapsInForward; }

    const DynamicArray<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const LightmapData* records, size_t count);
    // The cached ids of lightmap i: lightmap, indirect, third.
    const TextureID* GetLightmapTextureIDs(size_t i) const { return m_TextureIDs.Data() + 3 * i; }
    size_t GetCachedLightmapCount() const { return m_TextureIDs.Size() / 3; }
    int32_t GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode) { m_LightmapsMode = mode; }
    int32_t GetBakedColorSpace() const { return m_BakedColorSpace; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    LightProbes* GetLightProbes() const;
    void SetLightProbes(LightProbes* probes);

private:
    PPtr<LightProbes> m_LightProbes;
    DynamicArray<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode;
    int32_t m_BakedColorSpace;
    bool m_UseDualLightmapsInForward;
    DynamicArray<TextureID> m_TextureIDs;
};

// The loaded level's lightmap settings, or null.
LightmapSettings* GetLightmapSettings();

class LightProbeGroup : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(LightProbeGroup, Orvel::Behaviour, 220)
    DECLARE_OBJECT_SERIALIZE()
public:
    LightProbeGroup(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};
