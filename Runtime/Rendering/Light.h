#pragma once
// A spot, directional, point or area light on a game object. It keeps its stored settings consistent, derives
// what the render loops read every frame (final colour, light texture, keyword, spot trigonometry, the cached
// world-to-light matrix and position, the device record) and is in the light list while enabled and active.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Behaviour.h"

class Texture;


enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3
};

enum LightShadowType
{
    kShadowNone = 0,
    kShadowHard = 1,
    kShadowSoft = 2
};

enum LightRenderMode
{
    kLightRenderAuto = 0,
    kLightRenderPixel = 1,
    kLightRenderNotPixel = 2
};

enum LightMatrixKind
{
    kLightMatrixSpot = 0,
    kLightMatrixPoint = 1,
    kLightMatrixDirectionalCookie = 2,
    kLightMatrixDirectional = 3
};

struct ShadowSettings
{
    int32_t m_Type = 0;
    int32_t m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

class Light : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Light, Orvel::Behaviour, 108)
    DECLARE_OBJECT_SERIALIZE()
public:
    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    void SetColor(const StoredColorRGBAf& color);
    const StoredColorRGBAf& GetColor() const { return m_Color; }
    void SetCookie(Texture* texture);
    Texture* GetCookie() const;
    int GetShadowResolution() const;
    bool IsValidToRender() const;

    int GetType() const { return m_Type; }
    void SetType(int type);
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    int GetLightmapping() const { return m_Lightmapping; }
    void SetLightmapping(int mode) { m_Lightmapping = mode; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool baked) { m_ActuallyLightmapped = baked; }
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    ShadowSettings& GetShadowsForWrite() { return m_Shadows; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    // Both take effect at once: the halo or flare is made, updated or deleted.
    void SetDrawHalo(bool draw);
    void SetFlare(Flare* flare);

    // Derived values.
    const float* GetFinalColor() const { return m_FinalColor; }
    float GetSpotCotangent() const { return m_SpotCotangent; }
    float GetSpotSecant() const { return m_SpotSecant; }
    int32_t GetLightTextureID() const { return m_LightTexture; }
    int GetMatrixKind() const { return m_MatrixKind; }
    int GetKeywordIndex() const { return m_KeywordIndex; }
    const Matrix4x4f& GetWorldToLight() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // World direction of local +z (where the light points).
    Vector3f GetWorldForward() const;
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

    // Light texture, matrix kind, keyword, final colour and spot trigonometry, then halo and flare.
    void Precalc();
    void SetupHalo();
    void SetupFlare();
    void DeleteHalo();
    void DeleteFlare();
    // Cached world-to-light matrix and position from the transform (position and rotation only).
    void UpdateCachedTransform();
    // "OnTransformChanged".
    void TransformChanged();

    // Shader constants and the device record of the light.
    void ApplyColorAndCookie(float fade) const;
    void ApplyKeyword() const;
    void ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void GetDeviceLight(DeviceLight& record) const;
    void SetupVertexLight(int index, float fade);

    // The list links (null while not listed).
    Light* m_ListPrevious;
    Light* m_ListNext;

private:
    int32_t m_Type;
    StoredColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    PPtr<Flare> m_Flare;
    int32_t m_RenderMode;
    StoredBitField m_CullingMask;
    int32_t m_Lightmapping;

    Matrix4x4f m_WorldToLight;
    Vector3f m_WorldPosition;
    float m_FinalColor[4];
    float m_SpotCotangent;
    float m_SpotSecant;
    int32_t m_LightTexture;
    int32_t m_MatrixKind;
    int32_t m_KeywordIndex;
    int32_t m_HaloHandle;
    int32_t m_FlareHandle;
    DeviceLight m_DeviceLight;
    bool m_DeviceLightValid;
};

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", 0x800);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", 0x800);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", 0x800);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", 0x800);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", 0x800000);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

// 25 / range².
float LightQuadraticAttenuation(float range);
// 1 / (1 + 25 d² / range²).
float LightAttenuationAtSqrDistance(const Light& light, float sqrDistance);
// Distance over range in [0, 1] to the falloff the attenuation texture holds.
float LightAttenuationCurve(float x);
