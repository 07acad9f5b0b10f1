#pragma once
// The floors' own OpenGL ES context and off-screen surface, beside the engine's.
#include <benchmark/benchmark.h>

#include <memory>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLSurface.h"

namespace playerbench
{
struct BareSurface
{
    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLSurface> surface;
};

// A context with an off-screen surface of the size, made current; false (the benchmark skipped) when there is none.
inline bool OpenBareSurface(benchmark::State& state, int width, int height, BareSurface& made)
{
    GLContextSettings settings;
    made.context = GLContext::Create(settings);
    made.surface = made.context ? GLSurface::CreateOffscreen(*made.context, width, height) : nullptr;
    if (made.surface && made.context->MakeCurrent(made.surface.get()))
        return true;
    state.SkipWithError("no OpenGL ES context");
    return false;
}
} // namespace playerbench
