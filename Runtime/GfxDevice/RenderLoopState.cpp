#include "Runtime/GfxDevice/RenderLoopState.h"

const RenderLoopState& RenderLoopState::Default()
{
    static const RenderLoopState state;
    return state;
}

RenderManagerSlots& GetRenderManagerSlots()
{
    static RenderManagerSlots slots;
    return slots;
}
