#pragma once
// The OpenGL ES device of a renderer type (8 OpenGL ES 2.0, 11 OpenGL ES 3.0) on a size x size off-screen surface
// on Mesa, without the driver's extension listing in the log; null without a context of that version.
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

inline GfxDeviceGLES* CreateMesaTestDevice(int renderer, int size)
{
    LogCapture quiet; // the driver query prints the extension list
    if (renderer == kGfxRendererOpenGLES20)
        return GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, size, size);
    return GfxDeviceGLES30::Create(size, size);
}
