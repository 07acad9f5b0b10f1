#pragma once
// A fixture for the texture classes: an upload-recording device, device capabilities restored after each
// test, and textures created by class and destroyed at the end.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Textures/TextureTestSupport.h"

class Texture2DFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        Texture::SetMasterTextureLimit(0, false);
        GetDeviceCapabilities() = m_SavedCaps;
        SetGfxDevice(nullptr);
    }

    template <class T = Texture2D>
    T* Make()
    {
        auto* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    void SetNonPowerOfTwoLevel(int level) { GetDeviceCapabilities().npotTextures = level; }

    UploadRecordingDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Object*> m_Objects;
};
