#include "Runtime/Player/Screenshot/CaptureScreenshot.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureSettings.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/PathNameUtility.h"

void RegisterScreenshotBindings();

namespace
{
// The internal call that lets scripts request a screen shot joins the other bindings with this unit.
const bool s_ScreenshotBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterScreenshotBindings);
    return true;
}();

char* s_PendingPath = nullptr;
int32_t s_PendingFactor = 0;

struct ScreenshotJob
{
    std::string path;
    Image* image;
};

// The writer: one file at a time, each run of the thread writes one job.
Thread& Writer()
{
    static Thread writer;
    return writer;
}

Mutex& ResultLock()
{
    static Mutex mutex;
    return mutex;
}
ScreenshotResult s_LastResult;

void* WriteScreenshotFile(void* data)
{
    ScreenshotJob* job = static_cast<ScreenshotJob*>(data);
    Image& image = *job->image;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    image.ReformatImage(width, height, kTexFormatRGB24);
    const bool stored = !image.IsEmpty() && EncodeImageToPNGFile(image, job->path);
    if (!stored)
        LogMessage("Failed to store screen shot", 0, "", 0, LogModeError);
    {
        Mutex::AutoLock lock(ResultLock());
        s_LastResult = ScreenshotResult{job->path, width, height, stored};
    }
    ORVEL_DELETE(job->image, kMemUtility);
    ORVEL_DELETE(job, kMemUtility);
    return nullptr;
}

void ClearRequest()
{
    ORVEL_FREE(kMemUtility, s_PendingPath);
    s_PendingPath = nullptr;
    s_PendingFactor = 0;
}

struct WindowRect
{
    int x, y, width, height;
};

WindowRect GetWindowRect(GfxDevice& device)
{
    float rect[4];
    const RenderManagerSlots& slots = GetRenderManagerSlots();
    if (slots.getWindowRect != nullptr && slots.getWindowRect(rect))
        return WindowRect{static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                          static_cast<int>(rect[3])};
    return WindowRect{0, 0, device.GetTargetWidth(), device.GetTargetHeight()};
}

Image* NewImage(int width, int height)
{
    Image* image = ORVEL_NEW(Image, kMemUtility)(width, height, kTexFormatRGBA32);
    if (image->IsEmpty())
    {
        ORVEL_DELETE(image, kMemUtility);
        return nullptr;
    }
    return image;
}

Image* CaptureAtScreenResolution(GfxDevice& device, const WindowRect& window)
{
    Image* image = NewImage(window.width, window.height);
    if (image != nullptr && !device.ReadPixelsRGBA(window.x, window.y, window.width, window.height, image->GetImageData()))
    {
        ORVEL_DELETE(image, kMemUtility);
        image = nullptr;
    }
    return image;
}

struct SavedCamera
{
    int32_t instanceID;
    float viewport[4];
};
struct SavedTexture
{
    int32_t instanceID;
    float mipBias;
};

Texture* FindTexture(int32_t instanceID)
{
    Object* object = Object::FindLoadedObject(instanceID);
    return object != nullptr && object->IsDerivedFromClassID(Texture::kClassID) ? static_cast<Texture*>(object) : nullptr;
}

// Renders the frame factor x factor times, each time with the cameras' projections moved by a fraction of a
// pixel, and interleaves the tiles into the picture.
Image* CaptureSupersampled(GfxDevice& device, const WindowRect& window, int factor)
{
    Image* result = NewImage(window.width * factor, window.height * factor);
    Image tile(window.width, window.height, kTexFormatRGBA32);
    if (result == nullptr || tile.IsEmpty())
    {
        ORVEL_DELETE(result, kMemUtility);
        return nullptr;
    }
    const RenderManagerSlots& slots = GetRenderManagerSlots();
    std::vector<SavedCamera> cameras;
    const int32_t cameraCount = slots.getCameraCount != nullptr ? slots.getCameraCount() : 0;
    for (int32_t i = 0; i < cameraCount; ++i)
    {
        SavedCamera saved{slots.getCameraInstanceID(i), {}};
        if (slots.getNormalizedViewportRect(saved.instanceID, saved.viewport))
            cameras.push_back(saved);
    }
    std::vector<SavedTexture> textures;
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(Texture::kClassID, &objects, false);
    const float bias = 1.0f + std::log2(static_cast<float>(factor));
    for (Object* object : objects)
    {
        Texture& texture = static_cast<Texture&>(*object);
        textures.push_back(SavedTexture{texture.GetInstanceID(), texture.GetMipBias()});
        if (texture.HasMipMap())
            texture.SetMipBias(texture.GetMipBias() - bias);
    }
    int anisoMinimum = 0;
    int anisoMaximum = 0;
    GetUserAnisoLimits(anisoMinimum, anisoMaximum);
    SetUserAnisoLimits(16, 16);

    bool ok = true;
    for (int j = 0; j < factor && ok; ++j)
        for (int i = 0; i < factor && ok; ++i)
        {
            for (const SavedCamera& saved : cameras)
            {
                float viewport[4];
                if (!slots.getNormalizedViewportRect(saved.instanceID, viewport))
                    continue;
                slots.resetProjectionMatrix(saved.instanceID);
                float pixelRect[4];
                float projection[16];
                if (!slots.getPixelRect(saved.instanceID, pixelRect) ||
                    !slots.getProjectionMatrix(saved.instanceID, projection))
                    continue;
                const float dx = (static_cast<float>(i) / factor - 0.5f) / (pixelRect[2] * 0.5f);
                const float dy = (static_cast<float>(j) / factor - 0.5f) / (pixelRect[3] * 0.5f);
                if (slots.isOrthographic(saved.instanceID))
                {
                    projection[12] -= dx; // row 0, column 3
                    projection[13] -= dy; // row 1, column 3
                }
                else
                {
                    projection[8] += dx; // row 0, column 2
                    projection[9] += dy; // row 1, column 2
                }
                slots.setProjectionMatrix(saved.instanceID, projection);
            }
            if (slots.renderAllCameras != nullptr)
                slots.renderAllCameras();
            if (slots.repaintGUI != nullptr)
                slots.repaintGUI();
            if (slots.renderOverlayCanvases != nullptr)
                slots.renderOverlayCanvases();
            ok = device.ReadPixelsRGBA(window.x, window.y, window.width, window.height, tile.GetImageData());
            for (int r = 0; r < window.height && ok; ++r)
            {
                const uint32_t* from = reinterpret_cast<const uint32_t*>(tile.GetRowPtr(r));
                uint32_t* to = reinterpret_cast<uint32_t*>(result->GetRowPtr(r * factor + j));
                for (int c = 0; c < window.width; ++c)
                    to[c * factor + i] = from[c];
            }
        }

    SetUserAnisoLimits(anisoMinimum, anisoMaximum);
    for (const SavedTexture& saved : textures)
        if (Texture* texture = FindTexture(saved.instanceID))
        {
            texture->SetMipBias(saved.mipBias);
            texture->ApplySamplerSettings();
        }
    for (const SavedCamera& saved : cameras)
    {
        float viewport[4];
        if (!slots.getNormalizedViewportRect(saved.instanceID, viewport))
            continue;
        slots.setNormalizedViewportRect(saved.instanceID, saved.viewport);
        slots.resetProjectionMatrix(saved.instanceID);
    }
    if (!ok)
    {
        ORVEL_DELETE(result, kMemUtility);
        return nullptr;
    }
    return result;
}
} // namespace

void RequestScreenshot(const std::string& path, int32_t factor)
{
    ClearRequest();
    const std::string full = !path.empty() && path[0] != '/' ? JoinPath(GetDocumentsPath(), path) : path;
    if (full.empty())
        return;
    s_PendingPath = static_cast<char*>(ORVEL_MALLOC(kMemUtility, full.size() + 1));
    std::memcpy(s_PendingPath, full.c_str(), full.size() + 1);
    s_PendingFactor = factor;
}

bool IsScreenshotPending() { return s_PendingPath != nullptr; }

void CaptureScreenshotNow()
{
    if (!IsScreenshotPending())
        return;
    const int factor = s_PendingFactor;
    Image* image = nullptr;
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        const WindowRect window = GetWindowRect(device);
        const int64_t side = std::max<int64_t>(window.width, window.height) * std::max(factor, 1);
        // The factor comes from scripts: a picture larger than the limit is refused, never allocated.
        if (window.width > 0 && window.height > 0 && side <= kMaxScreenshotSide)
            image = factor < 2 ? CaptureAtScreenResolution(device, window) : CaptureSupersampled(device, window, factor);
    }
    if (image != nullptr)
    {
        ScreenshotJob* job = ORVEL_NEW(ScreenshotJob, kMemUtility)(ScreenshotJob{s_PendingPath, image});
        Writer().WaitForExit(true);
        Writer().SetName("OrvelScreenshotWriter");
        Writer().Run(&WriteScreenshotFile, job);
    }
    else
        LogMessage("Failed to capture screen shot", 0, "", 0, LogModeError);
    ClearRequest();
}

void WaitForScreenshotWriter() { Writer().WaitForExit(true); }

ScreenshotResult GetLastScreenshotResult()
{
    Mutex::AutoLock lock(ResultLock());
    return s_LastResult;
}
