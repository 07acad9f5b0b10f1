#include "Runtime/Textures/TextureSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
int s_UserMinAniso = 1;
int s_UserMaxAniso = 16;

int32_t ClampToRange(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}
} // namespace

void SetUserAnisoLimits(int minimum, int maximum)
{
    s_UserMinAniso = minimum;
    s_UserMaxAniso = maximum;
}

void GetUserAnisoLimits(int& minimum, int& maximum)
{
    minimum = s_UserMinAniso;
    maximum = s_UserMaxAniso;
}

void GLTextureSettings::Reset() { *this = GLTextureSettings(); }

void GLTextureSettings::Clamp()
{
    m_FilterMode = ClampToRange(m_FilterMode, kTexFilterNearest, kTexFilterTrilinear);
    m_WrapMode = ClampToRange(m_WrapMode, kTexWrapRepeat, kTexWrapClamp);
}

int GLTextureSettings::GetDeviceAnisoLevel() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    if (m_Aniso < s_UserMinAniso)
        return s_UserMinAniso;
    return m_Aniso < s_UserMaxAniso ? m_Aniso : s_UserMaxAniso;
}

void GLTextureSettings::ApplyToDevice(TextureID id, int dimension, bool hasMipMap, int colorSpace) const
{
    if (!IsGfxDeviceCreated())
        return;
    GetGfxDevice().SetSamplerParams(id, dimension, m_FilterMode, m_WrapMode, GetDeviceAnisoLevel(), hasMipMap,
                                    colorSpace);
}
