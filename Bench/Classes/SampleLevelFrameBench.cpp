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

#include "Bench/BareQuadProgram.h"
#include "Bench/Classes/BareSurface.h"
#include "Bench/Classes/PlayerBenchStart.h"
#include "Platform/GL/GLFunctions.h"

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
        const GLFunctions& gl = GetGL();
        unsigned query = 0;
        gl.glGenQueries(1, &query);
        SetGLCallCounting(true);
        ResetGLCallCounts();
        gl.glBeginQuery(0x8C87, query); // GL_PRIMITIVES_GENERATED
        controller->repaint();
        gl.glEndQuery(0x8C87);
        SetGLCallCounting(false);
        unsigned primitives = 0;
        gl.glGetQueryObjectuiv(query, 0x8866, &primitives); // GL_QUERY_RESULT
        gl.glDeleteQueries(1, &query);
        made.drawCalls = static_cast<int>(GetGLCallCount("glDrawElements") + GetGLCallCount("glDrawArrays"));
        made.triangles = static_cast<int>(primitives);
        return made;
    }();
    return figures;
}

void ReportFigures(benchmark::State& state, const FrameFigures& figures)
{
    state.counters["draws"] = figures.drawCalls;
    state.counters["triangles"] = figures.triangles;
}

struct QuadVertex
{
    float x, y, u, v;
    uint8_t rgba[4];
};

// quadsPerDraw quads for each of draws draw calls, in a grid over clip space: every draw its own band of rows.
// Unfilled, each quad shrinks to one pixel at its cell's corner.
std::vector<QuadVertex> MakeQuads(int draws, int quadsPerDraw, bool fill)
{
    std::vector<QuadVertex> quads;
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
        const uint8_t shade = static_cast<uint8_t>(quad * 37);
        const QuadVertex corners[4] = {{left, bottom, 0, 0, {255, shade, 128, 200}},
                                       {left, bottom + height, 0, 1, {255, shade, 128, 200}},
                                       {left + width, bottom + height, 1, 1, {255, shade, 128, 200}},
                                       {left + width, bottom, 1, 0, {255, shade, 128, 200}}};
        quads.insert(quads.end(), corners, corners + 4);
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
    playerbench::BareSurface bare;
    if (!playerbench::OpenBareSurface(state, kWidth, kHeight, bare))
        return;
    const GLFunctions& gl = GetGL();
    std::string log;
    const unsigned program = bench::LinkBareQuadProgram(log);
    if (program == 0)
    {
        state.SkipWithError(log.c_str());
        return;
    }
    const int quadsPerDraw = figures.triangles / 2 / figures.drawCalls > 0 ? figures.triangles / 2 / figures.drawCalls : 1;
    const std::vector<QuadVertex> quads = MakeQuads(figures.drawCalls, quadsPerDraw, state.range(0) != 0);
    std::vector<uint16_t> indices;
    for (int quad = 0; quad < quadsPerDraw; ++quad)
    {
        const uint16_t first = static_cast<uint16_t>(quad * 4);
        for (uint16_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + corner));
    }
    std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    unsigned texture = 0, buffers[2] = {};
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(0x0DE1, texture); // GL_TEXTURE_2D
    gl.glTexParameteri(0x0DE1, 0x2801, 0x2601); // GL_TEXTURE_MIN_FILTER, GL_LINEAR
    gl.glTexImage2D(0x0DE1, 0, 0x1908, 64, 64, 0, 0x1908, 0x1401, pixels.data()); // GL_RGBA, GL_UNSIGNED_BYTE
    gl.glGenBuffers(2, buffers);
    gl.glBindBuffer(0x8893, buffers[1]); // GL_ELEMENT_ARRAY_BUFFER
    gl.glBufferData(0x8893, static_cast<long>(indices.size() * sizeof(uint16_t)), indices.data(), 0x88E4);
    gl.glBindBuffer(0x8892, buffers[0]); // GL_ARRAY_BUFFER
    const long vertexBytes = static_cast<long>(quads.size() * sizeof(QuadVertex));
    gl.glBufferData(0x8892, vertexBytes, nullptr, 0x88E8); // GL_DYNAMIC_DRAW
    gl.glUseProgram(program);
    gl.glViewport(0, 0, kWidth, kHeight);
    gl.glEnable(0x0BE2); // GL_BLEND
    gl.glBlendFunc(0x0302, 0x0303); // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    for (unsigned attribute = 0; attribute < 3; ++attribute)
        gl.glEnableVertexAttribArray(attribute);
    const long drawBytes = static_cast<long>(quadsPerDraw) * 4 * static_cast<long>(sizeof(QuadVertex));
    for (auto _ : state)
    {
        gl.glClearColor(playerbench::kBackground[0], playerbench::kBackground[1], playerbench::kBackground[2], 1.0f);
        gl.glClear(0x00004000 | 0x00000100); // colour and depth
        gl.glBufferSubData(0x8892, 0, vertexBytes, quads.data());
        for (int draw = 0; draw < figures.drawCalls; ++draw)
        {
            const char* base = reinterpret_cast<const char*>(static_cast<intptr_t>(draw * drawBytes));
            gl.glBindTexture(0x0DE1, texture);
            gl.glVertexAttribPointer(0, 2, 0x1406, 0, sizeof(QuadVertex), base); // GL_FLOAT
            gl.glVertexAttribPointer(1, 2, 0x1406, 0, sizeof(QuadVertex), base + 8);
            gl.glVertexAttribPointer(2, 4, 0x1401, 1, sizeof(QuadVertex), base + 16); // normalised bytes
            gl.glDrawElements(0x0004, static_cast<int>(indices.size()), 0x1403, nullptr); // GL_TRIANGLES, GL_UNSIGNED_SHORT
        }
        bare.surface->Present();
        gl.glFinish();
    }
    gl.glDeleteBuffers(2, buffers);
    gl.glDeleteTextures(1, &texture);
    gl.glDeleteProgram(program);
    ReportFigures(state, figures);
}
BENCHMARK(BM_SampleLevelBareDrawFloor)->ArgName("fill")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
