// The sample level's frame: one repaint of the frame driver on the sample bundle's first level at 640 x 960 on
// the OpenGL ES driver (its scripts' updates, its cameras rendered as the player renders them, the present),
// against its floors: a bare clear, then as many draw calls as that frame makes with as many triangles, as
// textured, vertex-coloured, blended quads of one raw program, their vertices streamed once a frame, and a
// finish, on an off-screen surface of the same size. The level covers less than the screen and its pixels are
// not known here, so there are two floors around it: the quads together cover the screen once (fill:1, more
// pixels than the level draws), or each covers one pixel (fill:0, the draws' cost without their pixels). The counters are the
// frame's draw calls (the driver calls counted) and triangles (the driver's count of primitives made) of one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bench/Classes/BareQuadBatch.h"
#include "Bench/Classes/PlayerBenchStart.h"

namespace
{
const int kWidth = 640;
const int kHeight = 960;

struct FrameFigures
{
    int drawCalls = 0;
    int triangles = 0;
};

OrvelAppController* StartEngine()
{
    return playerbench::StartPlayer("SampleLevelFrameBench", kWidth, kHeight, 2.0f, playerbench::Bundle::kSampleLevel);
}

void RenderFrame(OrvelAppController& controller)
{
    controller.repaint();
    GetGfxDevice().WaitForGpuIdle();
}

// The figures of one frame once the level has settled (its first frames load and lay out).
const FrameFigures& Figures()
{
    static const FrameFigures figures = [] {
        FrameFigures made;
        OrvelAppController* controller = StartEngine();
        if (controller == nullptr)
            return made;
        for (int frame = 0; frame < 10; ++frame)
            RenderFrame(*controller);
        const playerbench::FrameCounts counts = playerbench::CountRepaint(*controller);
        made.drawCalls = counts.drawCalls;
        made.triangles = counts.triangles;
        return made;
    }();
    return figures;
}

void ReportFigures(benchmark::State& state, const FrameFigures& figures)
{
    state.counters["draws"] = figures.drawCalls;
    state.counters["triangles"] = figures.triangles;
}

// quadsPerDraw quads for each of draws draw calls, in a grid over clip space: every draw its own band of rows.
// Unfilled, each quad shrinks to one pixel at its cell's corner.
std::vector<playerbench::QuadVertex> MakeQuads(int draws, int quadsPerDraw, bool fill)
{
    std::vector<playerbench::QuadVertex> quads;
    const int total = draws * quadsPerDraw;
    int columns = 1;
    while (columns * columns < total)
        ++columns;
    const int rows = (total + columns - 1) / columns;
    const float width = fill ? 2.0f / static_cast<float>(columns) : 2.0f / kWidth;
    const float height = fill ? 2.0f / static_cast<float>(rows) : 2.0f / kHeight;
    const float stepX = 2.0f / static_cast<float>(columns);
    const float stepY = 2.0f / static_cast<float>(rows);
    for (int quad = 0; quad < total; ++quad)
    {
        const float left = -1.0f + static_cast<float>(quad % columns) * stepX;
        const float bottom = -1.0f + static_cast<float>(quad / columns) * stepY;
        playerbench::AddClipQuad(quads, left, bottom, left + width, bottom + height, static_cast<uint8_t>(quad * 37));
    }
    return quads;
}
} // namespace

static void BM_SampleLevelFrame(benchmark::State& state)
{
    const FrameFigures& figures = Figures();
    OrvelAppController* controller = StartEngine();
    if (controller == nullptr || figures.drawCalls == 0)
    {
        state.SkipWithError("the engine did not start on the sample level, or its frame drew nothing");
        return;
    }
    for (auto _ : state)
        RenderFrame(*controller);
    ReportFigures(state, figures);
}
BENCHMARK(BM_SampleLevelFrame)->Unit(benchmark::kMicrosecond);

static void BM_SampleLevelBareDrawFloor(benchmark::State& state)
{
    const FrameFigures figures = Figures(); // the engine's frame first: its context is left behind after this
    if (figures.drawCalls == 0)
    {
        state.SkipWithError("no figures of the sample level's frame");
        return;
    }
    const int quadsPerDraw = figures.triangles / 2 / figures.drawCalls > 0 ? figures.triangles / 2 / figures.drawCalls : 1;
    const std::vector<playerbench::QuadVertex> quads = MakeQuads(figures.drawCalls, quadsPerDraw, state.range(0) != 0);
    playerbench::RunBareQuadBatch(state, kWidth, kHeight, quads, figures.drawCalls, quadsPerDraw);
    ReportFigures(state, figures);
}
BENCHMARK(BM_SampleLevelBareDrawFloor)->ArgName("fill")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
