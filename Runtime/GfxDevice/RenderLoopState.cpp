#include "Runtime/GfxDevice/RenderLoopState.h"

namespace
{
RenderLoopState& RenderLoopDefaultState()
{
    static RenderLoopState state;
    return state;
}
} // namespace

const RenderLoopState& RenderLoopState::Default() { return RenderLoopDefaultState(); }

void RenderLoopState::SetDefaultFogMode(int mode) { RenderLoopDefaultState().fogMode = mode; }

void RenderLoopState::SetDefaultApplyStencil(bool apply) { RenderLoopDefaultState().applyStencil = apply; }

RenderManagerSlots& GetRenderManagerSlots()
{
    static RenderManagerSlots slots;
    return slots;
}
