#include "Runtime/GfxDevice/RenderEventCallbacks.h"

#include "Runtime/Utilities/Log.h"

namespace
{
enum { kMaxRenderEventCallbacks = 16 };
RenderEventCallback s_Callbacks[kMaxRenderEventCallbacks];
int s_CallbackCount = 0;
} // namespace

bool RegisterRenderEventCallback(RenderEventCallback callback)
{
    if (callback == nullptr)
        return false;
    for (int i = 0; i < s_CallbackCount; ++i)
        if (s_Callbacks[i] == callback)
            return true;
    if (s_CallbackCount == kMaxRenderEventCallbacks)
    {
        ErrorString("RegisterRenderEventCallback: too many render-event callbacks");
        return false;
    }
    s_Callbacks[s_CallbackCount++] = callback;
    return true;
}

void UnregisterRenderEventCallback(RenderEventCallback callback)
{
    for (int i = 0; i < s_CallbackCount; ++i)
        if (s_Callbacks[i] == callback)
        {
            for (int j = i + 1; j < s_CallbackCount; ++j)
                s_Callbacks[j - 1] = s_Callbacks[j];
            --s_CallbackCount;
            return;
        }
}

void RunRenderEventCallbacks(int eventId)
{
    for (int i = 0; i < s_CallbackCount; ++i)
        s_Callbacks[i](eventId);
}
