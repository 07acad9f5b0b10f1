#include "Runtime/GfxDevice/HostApiContextScope.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

HostApiContextScope::HostApiContextScope()
    : m_Borrowed(IsGfxDeviceCreated() && GetGfxThreadingMode() == 1 && !IsRenderThread())
{
    if (m_Borrowed)
        GetGfxDevice().TakeApiContext();
}

HostApiContextScope::~HostApiContextScope()
{
    if (m_Borrowed)
        GetGfxDevice().DropApiContext();
}
