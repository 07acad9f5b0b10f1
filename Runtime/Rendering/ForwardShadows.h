#pragma once
// The shadow half of the forward loop: the main directional light's shadow map and those of shadowed additive
// spot and point lights, rendered before the opaque keys are drawn and handed back to the pool after, and the receiver
// state of each object drawn.
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Math/Matrix4x4.h"

class RenderTexture;
struct ForwardContext;
struct VisibleLight;

class ForwardMainShadow
{
public:
    ForwardMainShadow() = default;
    ForwardMainShadow(const ForwardMainShadow&) = delete;
    ForwardMainShadow& operator=(const ForwardMainShadow&) = delete;
    // Gives the map back and leaves the shadow keywords off.
    ~ForwardMainShadow();

    // Renders the map of the queue's main light when it casts shadows on receivers in range (and collects it on
    // screen where the device does so), then puts the camera's target back and binds the receiver parameters.
    void Prepare(ForwardContext& context);
    // The entries the pre-pass hands back read the main light's shadows it collected on screen (kept by the
    // queues, not given back here).
    void UseCollected(ForwardContext& context, RenderTexture* collected);
    bool IsActive() const { return m_Map != nullptr; }
    // The keywords of an object drawn in the base pass: the light's shadow variant, or none. A receiver gets
    // the map's parameters again, since an additive light's map may have been bound since.
    void SetReceiverKeywords(bool receives) const;

private:
    // The light's map, or the shadows collected on screen from it.
    RenderTexture* m_Map = nullptr;
    bool m_Screen = false;
    bool m_Owned = true;
    const VisibleLight* m_Light = nullptr;
    Matrix4x4f m_WorldToShadow;
    float m_ShadowData[4] = {};
    float m_FadeCenter[4] = {};
};

// The maps of the additive spot and point lights (cube maps of distances) that cast shadows on receivers they
// light, one per light.
class ForwardAddShadows
{
public:
    ForwardAddShadows() = default;
    ForwardAddShadows(const ForwardAddShadows&) = delete;
    ForwardAddShadows& operator=(const ForwardAddShadows&) = delete;
    // Gives every map back and leaves the shadow keywords off.
    ~ForwardAddShadows();

    void Prepare(ForwardContext& context);
    // Before an additive pass of the light: its map's parameters and keywords for a receiver, else none.
    void SetupReceiver(const VisibleLight& light, bool receives) const;

private:
    struct Map
    {
        const VisibleLight* light;
        RenderTexture* texture;
        Matrix4x4f worldToShadow;
        float shadowData[4];
        float fadeCenter[4];
        // A point light's "_LightPositionRange": its position and 1 / range.
        float positionRange[4];
    };
    DynamicArray<Map> m_Maps{kMemTempAlloc};
};

// Whether the light casts shadows on what the camera sees: its shadows on, in view, allowed by the quality level
// and possible on the device.
bool LightMayCastShadows(const VisibleLight& light);

// "_ShadowMapTexture", "_World2Shadow", and "_ShadowOffsets0..3" (a quarter texel apart for soft lookups).
void BindShadowReceiverParameters(RenderTexture& map, const Matrix4x4f& worldToShadow);
