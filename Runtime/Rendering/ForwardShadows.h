#pragma once
// The shadow half of the forward loop: the main directional light's shadow map, rendered before the opaque
// keys are drawn and handed back to the pool after, and the receiver state of each object drawn.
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

    // Renders the map of the queue's main light when it casts shadows on receivers in range, then puts the
    // camera's target back and binds the receiver parameters.
    void Prepare(ForwardContext& context);
    bool IsActive() const { return m_Map != nullptr; }
    // The keywords of an object drawn in the base pass: the light's shadow variant, or none.
    void SetReceiverKeywords(bool receives) const;

private:
    RenderTexture* m_Map = nullptr;
    const VisibleLight* m_Light = nullptr;
};

// "_ShadowMapTexture", "_World2Shadow", and "_ShadowOffsets0..3" (a quarter texel apart for soft lookups).
void BindShadowReceiverParameters(RenderTexture& map, const Matrix4x4f& worldToShadow);
