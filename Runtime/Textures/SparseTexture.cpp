#include "Runtime/Textures/SparseTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ObjectSerialize.h"

SparseTexture::~SparseTexture() { SparseTexture::CleanupOnMainThread(); }

bool SparseTexture::CleanupOnMainThread()
{
    DeleteDeviceTexture();
    return Texture::CleanupOnMainThread();
}

void SparseTexture::DeleteDeviceTexture()
{
    if (m_Created && IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().DeleteTexture(m_TexID);
    m_Created = false;
}

IMPLEMENT_OBJECT_CLASS(SparseTexture)
IMPLEMENT_OBJECT_SERIALIZE(SparseTexture)
