#pragma once
// The OpenGL ES 3.0 device's shared dynamic buffer: chunks are written to CPU scratch areas and drawn from
// there; streams the device forces into GL buffers (quads and caller indices of meshes) use GL buffers.
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"

class DynamicGLES3VBO : public DynamicGLES2VBO
{
public:
    explicit DynamicGLES3VBO(GfxDeviceGLES& device) : DynamicGLES2VBO(device, true, true) {}
};
