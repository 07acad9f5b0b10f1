// Compressed meshes: decompressing a 65,535-vertex level-2 mesh (positions, normals, tangents, UV0, colours and
// indices) against zlib's inflate of an output of the same size, and against memcpy of the decompressed bytes
// (the floor).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "Bench/MemcpyFloor.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
const uint32_t kBenchVertices = 65535;

Mesh* NewBenchMesh()
{
    return static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
}

// A wavy sheet of 65,535 vertices with every channel the record carries.
CompressedMesh& BenchRecord(size_t& decompressedBytes)
{
    static CompressedMesh record;
    static size_t bytes = 0;
    if (bytes == 0)
    {
        std::vector<Vector3f> positions(kBenchVertices), normals(kBenchVertices);
        std::vector<Vector4f> tangents(kBenchVertices);
        std::vector<Vector2f> uv(kBenchVertices);
        std::vector<ColorRGBA32> colors(kBenchVertices);
        std::vector<uint32_t> indices;
        const uint32_t width = 255;
        for (uint32_t v = 0; v < kBenchVertices; ++v)
        {
            const float x = float(v % width), y = float(v / width);
            positions[v] = Vector3f(x * 0.1f, std::sin(x * 0.05f) * std::cos(y * 0.07f), y * 0.1f);
            normals[v] = Normalize(Vector3f(std::sin(x * 0.3f), 1.0f, std::cos(y * 0.2f)));
            tangents[v] = Vector4f(1, 0, 0, v % 2 != 0 ? 1.0f : -1.0f);
            uv[v] = Vector2f(x / float(width), y / 257.0f);
            colors[v] = ColorRGBA32(uint8_t(v), uint8_t(v >> 8), 128, 255);
        }
        for (uint32_t y = 0; y + 1 < kBenchVertices / width; ++y)
            for (uint32_t x = 0; x + 1 < width; ++x)
                for (uint32_t corner : {0u, 1u, width + 1, 0u, width + 1, width})
                    indices.push_back(y * width + x + corner);
        Mesh* mesh = NewBenchMesh();
        mesh->SetVertices(positions.data(), kBenchVertices);
        mesh->SetNormals(normals.data(), kBenchVertices);
        mesh->SetTangents(tangents.data(), kBenchVertices);
        mesh->SetUV(0, uv.data(), kBenchVertices);
        mesh->SetColors32(colors.data(), kBenchVertices);
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0);
        record.Compress(*mesh, 2);
        bytes = mesh->GetVertexData().GetDataSize() + mesh->GetIndexBuffer().size();
        DeleteObjectImmediately(mesh);
    }
    decompressedBytes = bytes;
    return record;
}

void BM_CompressedMesh_Decompress(benchmark::State& state)
{
    size_t bytes = 0;
    const CompressedMesh& record = BenchRecord(bytes);
    Mesh* mesh = NewBenchMesh();
    std::string problem;
    for (auto _ : state)
    {
        if (!record.Decompress(*mesh, problem))
            state.SkipWithError(problem.c_str());
        benchmark::DoNotOptimize(mesh->GetVertexData().GetDataPtr());
    }
    DeleteObjectImmediately(mesh);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_CompressedMesh_Decompress)->Unit(benchmark::kMillisecond);

// The peer: inflating deflated mesh-like bytes back to the same output size.
void BM_CompressedMesh_ZlibInflatePeer(benchmark::State& state)
{
    size_t bytes = 0;
    BenchRecord(bytes);
    std::vector<uint8_t> plain(bytes);
    for (size_t i = 0; i < bytes; ++i)
        plain[i] = uint8_t((i % 12 < 4 ? i / 12 : i * 2654435761u >> 24) & 0xFF);
    uLongf packedSize = compressBound(uLong(bytes));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, plain.data(), uLong(bytes), 6);
    std::vector<uint8_t> out(bytes);
    for (auto _ : state)
    {
        uLongf outSize = uLongf(bytes);
        uncompress(out.data(), &outSize, packed.data(), packedSize);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_CompressedMesh_ZlibInflatePeer)->Unit(benchmark::kMillisecond);

// The floor: copying the decompressed bytes.
void BM_CompressedMesh_MemcpyFloor(benchmark::State& state)
{
    size_t bytes = 0;
    BenchRecord(bytes);
    RunMemcpyFloor(state, bytes);
}
BENCHMARK(BM_CompressedMesh_MemcpyFloor)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
