#pragma once
// The sampler settings every texture class serializes as m_TextureSettings, and the process-wide anisotropy
// limits that bound the level they hand to the device.
#include <cstdint>

typedef uint32_t TextureID;

enum
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};
enum
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

struct GLTextureSettings
{
    static const char* GetTypeString() { return "GLTextureSettings"; }
    static constexpr bool kMightContainPPtr = false;

    int32_t m_FilterMode = kTexFilterBilinear;
    int32_t m_Aniso = 1; // 0 means none
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kTexWrapRepeat;

    // The defaults above.
    void Reset();
    // Filter mode into 0..2 and wrap mode into 0..1; anisotropy and mip bias stay as they are.
    void Clamp();
    // The anisotropy level handed to the device: 1 without anisotropy or with point filtering, else the
    // requested level raised to the low limit or cut to the high limit.
    int GetDeviceAnisoLevel() const;
    // One sampler-parameter call on the current device (nothing without a device).
    void ApplyToDevice(TextureID id, int dimension, bool hasMipMap, int colorSpace) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

// The effective low and high anisotropy limits (initially 1 and 16). Storing is unchecked here; the texture
// quality settings report out-of-range values.
void SetUserAnisoLimits(int minimum, int maximum);
void GetUserAnisoLimits(int& minimum, int& maximum);
