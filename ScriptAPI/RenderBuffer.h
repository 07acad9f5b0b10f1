#pragma once
// OrvelEngine.RenderBuffer: a colour or depth buffer, by the render texture's instance ID (0 for a
// display's own buffers) and the native buffer.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct RenderBuffer
{
    ORVEL_STRUCT(RenderBuffer)
    ORVEL_DECLARE_FIELD_WITH(m_RenderTextureInstanceID, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_BufferPtr, (.Private()), void*);

    int32_t RenderTextureInstanceID() const { return m_RenderTextureInstanceID; }
    void* BufferPtr() const { return m_BufferPtr; }
};
} // namespace OrvelEngine
