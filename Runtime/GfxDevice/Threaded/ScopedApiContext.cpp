#include "Runtime/GfxDevice/Threaded/ScopedApiContext.h"

#include "Runtime/GfxDevice/GfxDevice.h"

ScopedApiContext::ScopedApiContext(GfxDevice& device) : m_Device(device) { m_Device.TakeApiContext(); }
ScopedApiContext::~ScopedApiContext() { m_Device.DropApiContext(); }
