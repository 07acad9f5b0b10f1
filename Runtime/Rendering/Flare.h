#pragma once
// Lens flares: the Flare asset (camera-facing quads cut from one texture sheet), the LensFlare component that
// places a flare source in the world, and the FlareLayer marker that makes its camera draw flares.
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Behaviour.h"

class Texture;

struct FlareElement
{
    uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 0.5f;
    StoredColorRGBAf m_Color{1, 1, 1, 0};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ImageIndex, "m_ImageIndex", 0x800);
        transfer.Transfer(m_Position, "m_Position", 0x800);
        transfer.Transfer(m_Size, "m_Size", 0x800);
        transfer.Transfer(m_Color, "m_Color", 0x800);
        transfer.Transfer(m_UseLightColor, "m_UseLightColor");
        transfer.Transfer(m_Rotate, "m_Rotate");
        transfer.Transfer(m_Zoom, "m_Zoom");
        transfer.Transfer(m_Fade, "m_Fade");
    }
};

class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject, 121)
    DECLARE_OBJECT_SERIALIZE()
public:
    Flare(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;

    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int32_t m_TextureLayout;
    bool m_UseFog;
    // 0.5 x the texture's texel size; (-1, -1) until the first draw after a load.
    float m_HalfTexel[2];
};

class LensFlare : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(LensFlare, Orvel::Behaviour, 123)
    DECLARE_OBJECT_SERIALIZE()
public:
    LensFlare(MemLabelId label, ObjectCreationMode mode);
    ~LensFlare() override;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void JoinManagers() override;
    void LeaveManagers() override;
    // "OnTransformChanged".
    void TransformChanged();

    PPtr<Flare> m_Flare;
    StoredColorRGBAf m_Color;
    float m_Brightness;
    float m_FadeSpeed;
    StoredBitField m_IgnoreLayers;
    bool m_Directional;
    int32_t GetSlot() const { return m_Slot; }

private:
    void WriteEntry();
    int32_t m_Slot;
};

class FlareLayer : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(FlareLayer, Orvel::Behaviour, 124)
    DECLARE_OBJECT_SERIALIZE()
public:
    FlareLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_CameraID(0) {}
    void JoinManagers() override;
    void LeaveManagers() override;

private:
    // The camera whose fades it added: that camera may be destroyed first.
    int32_t m_CameraID;
};

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", 0x800);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", 0x800);
    transfer.Transfer(m_Elements, "m_Elements", 0x800);
    transfer.Transfer(m_UseFog, "m_UseFog");
}

template <class TransferFunction>
void LensFlare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", 0x800);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
    transfer.Transfer(m_Directional, "m_Directional");
}

template <class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
