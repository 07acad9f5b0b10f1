#pragma once
// A recording device for render textures: surfaces with their creation arguments, resolves, discards and grabs,
// with render-texture capabilities the test sets and restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

class SurfaceRecordingDevice : public RecordingGfxDevice
{
public:
    struct Surface
    {
        TextureID id;
        int width, height, samples, format;
        uint32_t flags;
        bool depth;
    };
    RenderSurfaceHandle NewColorSurface(TextureID id, int width, int height, int samples, int, int, int format,
                                        uint32_t flags) override
    {
        surfaces.push_back(new Surface{id, width, height, samples, format, flags, false});
        return surfaces.back();
    }
    RenderSurfaceHandle NewDepthSurface(TextureID id, int width, int height, int samples, int, int format,
                                        uint32_t flags) override
    {
        surfaces.push_back(new Surface{id, width, height, samples, format, flags, true});
        return surfaces.back();
    }
    void DeleteSurface(RenderSurfaceHandle& surface) override
    {
        ++deletedSurfaces;
        delete static_cast<Surface*>(surface);
        surface = nullptr;
    }
    void ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle destination) override
    {
        resolvedInto.push_back(destination);
    }
    void DiscardSurface(RenderSurfaceHandle&) override { ++discards; }
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int, int, int, int) override
    {
        grabbedInto = color;
    }

    std::vector<Surface*> surfaces; // every surface made, in order (deleted ones dangle)
    std::vector<RenderSurfaceHandle> resolvedInto;
    RenderSurfaceHandle grabbedInto = nullptr;
    int deletedSurfaces = 0, discards = 0;
};

class RenderTextureFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        caps.npotRenderTextures = 1;
        caps.maxRenderTextureSize = 2048;
        caps.hasRenderToCubemap = true;
        caps.hasMultiSample = false;
        caps.hasMultiSampleRenderToTexture = false;
        for (int format : {0, 1, 2, 3})
            caps.supportsRenderTextureFormat[format] = true;
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        for (Object* object : m_Objects)
            if (Object::FindLoadedObject(object->GetInstanceID()) == object)
                DeleteObjectImmediately(object);
        SetGfxDevice(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
    }
    RenderTexture* Make(int width, int height, int colorFormat = 0, int depthFormat = 2)
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Objects.push_back(texture);
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetColorFormat(colorFormat);
        texture->SetDepthFormat(depthFormat);
        texture->FinishLoad(4);
        return texture;
    }

    SurfaceRecordingDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Object*> m_Objects;
};
