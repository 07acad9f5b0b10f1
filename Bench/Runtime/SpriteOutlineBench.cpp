// Outline generation of a 256 x 256 sprite by phase (tracing the contours, the whole trace with straightening and
// simplification, triangulation) against its floor for the last phase: the GLU tessellator alone on the same
// contours, called directly. The picture is a ring with a hole and a notch, so every phase has real work.
#include <benchmark/benchmark.h>

#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Sprites/OutlineTracer.h"

namespace
{
constexpr int kSide = 256;

std::vector<ColorRGBA32> RingPixels()
{
    std::vector<ColorRGBA32> pixels(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const float dx = float(x) - 128.0f, dy = float(y) - 128.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool notch = std::fabs(dx) < 10.0f && dy > 0.0f;
            pixels[size_t(y) * kSide + size_t(x)] = ColorRGBA32(255, 255, 255, r < 120.0f && r > 50.0f && !notch ? 255 : 0);
        }
    return pixels;
}

const std::vector<ColorRGBA32>& Pixels()
{
    static const std::vector<ColorRGBA32> pixels = RingPixels();
    return pixels;
}

void BM_OutlineTraceContours(benchmark::State& state)
{
    std::vector<TracedContour> contours;
    for (auto _ : state)
    {
        OutlineTracer tracer;
        tracer.TraceContours(Pixels().data(), kSide, kSide, 200, 1, contours);
        benchmark::DoNotOptimize(contours.data());
    }
}
BENCHMARK(BM_OutlineTraceContours)->Unit(benchmark::kMicrosecond);

void BM_OutlineTraceAndSimplify(benchmark::State& state)
{
    for (auto _ : state)
    {
        OutlineTracer tracer;
        tracer.Trace(Pixels().data(), kSide, kSide, 200, true, 1, 1, 0.75f, 1.0f);
        benchmark::DoNotOptimize(tracer.Paths().data());
    }
}
BENCHMARK(BM_OutlineTraceAndSimplify)->Unit(benchmark::kMicrosecond);

OutlineTracer& TracedRing()
{
    static OutlineTracer tracer = [] {
        OutlineTracer t;
        t.Trace(Pixels().data(), kSide, kSide, 200, true, 1, 1, 0.0f, 1.0f);
        return t;
    }();
    return tracer;
}

void BM_OutlineTriangulate(benchmark::State& state)
{
    std::vector<Vector2f> points;
    std::vector<int32_t> indices;
    for (auto _ : state)
    {
        TracedRing().Triangulate(points, indices);
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["triangles"] = double(indices.size() / 3);
}
BENCHMARK(BM_OutlineTriangulate)->Unit(benchmark::kMicrosecond);

void GLAPIENTRY BenchCountVertex(void*, void* data) { ++*static_cast<size_t*>(data); }
void GLAPIENTRY BenchEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY BenchCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
    (void)coords;
    *out = data;
}

// The floor: the same contours straight into GLU, triangles counted, nothing kept.
void BM_GLUTessellatorAlone(benchmark::State& state)
{
    std::vector<std::vector<GLdouble>> contours;
    for (const OutlinePath& path : TracedRing().Paths())
    {
        std::vector<OutlineVertex> cleaned = path.vertices;
        RemoveCollinearVertices(cleaned);
        std::vector<GLdouble>& out = contours.emplace_back();
        for (const OutlineVertex& v : cleaned)
            out.insert(out.end(), {GLdouble(v.x), GLdouble(v.y), 0.0});
    }
    typedef void(GLAPIENTRY * Callback)();
    size_t vertices = 0;
    for (auto _ : state)
    {
        GLUtesselator* tess = gluNewTess();
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(BenchCountVertex));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(BenchEdgeFlag));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(BenchCombine));
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tess, 0, 0, 1);
        vertices = 0;
        gluTessBeginPolygon(tess, &vertices);
        for (std::vector<GLdouble>& contour : contours)
        {
            gluTessBeginContour(tess);
            for (size_t i = 0; i < contour.size(); i += 3)
                gluTessVertex(tess, &contour[i], &vertices);
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
        gluDeleteTess(tess);
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["triangles"] = double(vertices / 3);
}
BENCHMARK(BM_GLUTessellatorAlone)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
