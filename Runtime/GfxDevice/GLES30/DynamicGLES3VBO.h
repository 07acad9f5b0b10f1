#pragma once
// The OpenGL ES 3.0 device's shared dynamic buffer: chunks are written to CPU scratch areas and drawn from
// there, whatever the ES 2.0 capability flags say; streams the device forces into GL buffers still use them.
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"

class DynamicGLES3VBO : public DynamicGLES2VBO
{
public:
    explicit DynamicGLES3VBO(GfxDeviceGLES& device) : DynamicGLES2VBO(device, true, true) {}
};
