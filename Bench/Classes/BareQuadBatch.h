#pragma once
// What the player frame benchmarks measure a frame by and draw their floors with: one repaint's draw calls (the
// driver calls counted) and triangles (the driver's count of primitives made), and the floors' bare sprite batch
// on the floors' own surface: textured, vertex-coloured, blended quads of one raw program, their vertices streamed
// once a frame, drawn in draws of equal size, between a clear and a finish.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bench/BareQuadProgram.h"
#include "Bench/Classes/BareSurface.h"
#include "Bench/Classes/PlayerBenchStart.h"
#include "Platform/GL/GLFunctions.h"

namespace playerbench
{
struct FrameCounts
{
    int drawCalls = 0;
    int triangles = 0;
};

inline FrameCounts CountRepaint(OrvelAppController& controller)
{
    const GLFunctions& gl = GetGL();
    unsigned query = 0;
    gl.glGenQueries(1, &query);
    SetGLCallCounting(true);
    ResetGLCallCounts();
    gl.glBeginQuery(0x8C87, query); // GL_PRIMITIVES_GENERATED
    controller.repaint();
    gl.glEndQuery(0x8C87);
    SetGLCallCounting(false);
    unsigned primitives = 0;
    gl.glGetQueryObjectuiv(query, 0x8866, &primitives); // GL_QUERY_RESULT
    gl.glDeleteQueries(1, &query);
    FrameCounts counts;
    counts.drawCalls = static_cast<int>(GetGLCallCount("glDrawElements") + GetGLCallCount("glDrawArrays"));
    counts.triangles = static_cast<int>(primitives);
    return counts;
}

struct QuadVertex
{
    float x, y, u, v;
    uint8_t rgba[4];
};

// A quad given in clip space, tinted red with the shade in green.
inline void AddClipQuad(std::vector<QuadVertex>& quads, float left, float bottom, float right, float top, uint8_t shade)
{
    const QuadVertex corners[4] = {{left, bottom, 0, 0, {255, shade, 128, 200}},
                                   {left, top, 0, 1, {255, shade, 128, 200}},
                                   {right, top, 1, 1, {255, shade, 128, 200}},
                                   {right, bottom, 1, 0, {255, shade, 128, 200}}};
    quads.insert(quads.end(), corners, corners + 4);
}

// Runs the benchmark's loop over the quads in draws of quadsPerDraw each (quads holds draws * quadsPerDraw), or
// skips it when there is no surface or program.
inline void RunBareQuadBatch(benchmark::State& state, int width, int height, const std::vector<QuadVertex>& quads,
                             int draws, int quadsPerDraw)
{
    BareSurface bare;
    if (!OpenBareSurface(state, width, height, bare))
        return;
    const GLFunctions& gl = GetGL();
    std::string log;
    const unsigned program = bench::LinkBareQuadProgram(log);
    if (program == 0)
    {
        state.SkipWithError(log.c_str());
        return;
    }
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
    gl.glViewport(0, 0, width, height);
    gl.glEnable(0x0BE2); // GL_BLEND
    gl.glBlendFunc(0x0302, 0x0303); // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    for (unsigned attribute = 0; attribute < 3; ++attribute)
        gl.glEnableVertexAttribArray(attribute);
    const long drawBytes = static_cast<long>(quadsPerDraw) * 4 * static_cast<long>(sizeof(QuadVertex));
    for (auto _ : state)
    {
        gl.glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
        gl.glClear(0x00004000 | 0x00000100); // colour and depth
        gl.glBufferSubData(0x8892, 0, vertexBytes, quads.data());
        for (int draw = 0; draw < draws; ++draw)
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
}
} // namespace playerbench
