#include "Runtime/Meshes/SkinningJob.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/BlendShapes.h"
#include "Runtime/Meshes/SkinningKernels.h"

namespace
{
// Column-major 4x4 blend of up to four bones.
struct BlendedMatrix
{
    float m[16];
};

template <int Bones>
inline void BlendInfluence(const float* matrices, const uint8_t* record, BlendedMatrix& out)
{
    if constexpr (Bones == 1)
    {
        int32_t index;
        memcpy(&index, record, 4);
        memcpy(out.m, matrices + size_t(index) * 16, sizeof(out.m));
    }
    else
    {
        float weights[Bones];
        int32_t indices[Bones];
        memcpy(weights, record, sizeof(weights));
        memcpy(indices, record + sizeof(weights), sizeof(indices));
        const float* first = matrices + size_t(indices[0]) * 16;
        for (int e = 0; e < 16; ++e)
            out.m[e] = weights[0] * first[e];
        for (int b = 1; b < Bones; ++b)
        {
            const float* bone = matrices + size_t(indices[b]) * 16;
            for (int e = 0; e < 16; ++e)
                out.m[e] += weights[b] * bone[e];
        }
    }
}

inline void TransformDirection(const BlendedMatrix& b, const uint8_t* in, uint8_t* out)
{
    float v[3], r[3];
    memcpy(v, in, sizeof(v));
    for (int i = 0; i < 3; ++i)
        r[i] = b.m[i] * v[0] + b.m[4 + i] * v[1] + b.m[8 + i] * v[2];
    memcpy(out, r, sizeof(r));
}

constexpr int kInfluenceBytes[5] = {0, 4, 16, 0, 32};

// Channels: 0 positions, 1 with normals, 2 with normals and tangents.
template <int Bones, int Channels>
void SkinStrided(const SkinningJobInfo& record)
{
    const uint8_t* in = static_cast<const uint8_t*>(record.input);
    uint8_t* out = static_cast<uint8_t*>(record.output);
    const uint8_t* influence = static_cast<const uint8_t*>(record.influences);
    if (in == nullptr || out == nullptr || influence == nullptr || record.matrices == nullptr)
        return;
    BlendedMatrix b;
    for (int64_t v = 0; v < record.vertexCount; ++v)
    {
        const uint8_t* src = in + v * record.inputStride;
        uint8_t* dst = out + v * record.outputStride;
        BlendInfluence<Bones>(record.matrices, influence + v * kInfluenceBytes[Bones], b);
        float p[3], r[3];
        memcpy(p, src, sizeof(p));
        for (int i = 0; i < 3; ++i)
            r[i] = b.m[i] * p[0] + b.m[4 + i] * p[1] + b.m[8 + i] * p[2] + b.m[12 + i];
        memcpy(dst, r, sizeof(r));
        if constexpr (Channels >= 1)
            TransformDirection(b, src + record.normalOffset, dst + record.normalOffset);
        if constexpr (Channels >= 2)
        {
            TransformDirection(b, src + record.tangentOffset, dst + record.tangentOffset);
            memcpy(dst + record.tangentOffset + 12, src + record.tangentOffset + 12, 4);
        }
    }
}

int ChannelSet(const SkinningJobInfo& record)
{
    if (!record.hasNormals)
        return 0;
    return record.hasTangents ? 2 : 1;
}

// True when the strided kernel for the record writes every byte of each output vertex.
bool StridedKernelCoversVertex(const SkinningJobInfo& record)
{
    const int channels = ChannelSet(record);
    const int written = 12 + (channels >= 1 ? 12 : 0) + (channels >= 2 ? 16 : 0);
    const bool knownBones = record.bonesPerVertex == 1 || record.bonesPerVertex == 2 || record.bonesPerVertex == 4;
    return knownBones && written == record.outputStride && !(record.hasTangents && !record.hasNormals);
}

// The source vertices into the output, as many bytes of each as both strides hold.
void CopyVertices(const SkinningJobInfo& record, const void* input)
{
    if (input == nullptr || record.output == nullptr || record.vertexCount <= 0)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(input);
    uint8_t* out = static_cast<uint8_t*>(record.output);
    if (record.inputStride == record.outputStride)
    {
        memcpy(out, in, size_t(record.inputStride) * size_t(record.vertexCount));
        return;
    }
    const size_t bytes = size_t(record.inputStride < record.outputStride ? record.inputStride : record.outputStride);
    for (int64_t v = 0; v < record.vertexCount; ++v)
        memcpy(out + v * record.outputStride, in + v * record.inputStride, bytes);
}

bool PackedLayout(const SkinningJobInfo& record)
{
    if (record.inputStride != record.outputStride)
        return false;
    if (!record.hasNormals && !record.hasTangents)
        return record.inputStride == 12;
    if (record.hasNormals && !record.hasTangents)
        return record.inputStride == 24 && record.normalOffset == 12;
    return record.inputStride == 40 && record.normalOffset == 12 && record.tangentOffset == 24;
}
} // namespace

namespace SkinningJob
{
void SkinVertices1Bone(const SkinningJobInfo& record) { SkinStrided<1, 0>(record); }
void SkinVerticesNormals1Bone(const SkinningJobInfo& record) { SkinStrided<1, 1>(record); }
void SkinVerticesNormalsTangents1Bone(const SkinningJobInfo& record) { SkinStrided<1, 2>(record); }
void SkinVertices2Bones(const SkinningJobInfo& record) { SkinStrided<2, 0>(record); }
void SkinVerticesNormals2Bones(const SkinningJobInfo& record) { SkinStrided<2, 1>(record); }
void SkinVerticesNormalsTangents2Bones(const SkinningJobInfo& record) { SkinStrided<2, 2>(record); }
void SkinVertices4Bones(const SkinningJobInfo& record) { SkinStrided<4, 0>(record); }
void SkinVerticesNormals4Bones(const SkinningJobInfo& record) { SkinStrided<4, 1>(record); }
void SkinVerticesNormalsTangents4Bones(const SkinningJobInfo& record) { SkinStrided<4, 2>(record); }

bool RunPackedKernels(const SkinningJobInfo& record)
{
    if (record.hasTangents && !record.hasNormals)
        return false;
    if (!PackedLayout(record))
        return false;
    const PackedSkinningKernel kernel = GetPackedSkinningKernel(record.bonesPerVertex, ChannelSet(record));
    if (kernel == nullptr || record.vertexCount <= 0 || record.input == nullptr || record.output == nullptr ||
        record.influences == nullptr || record.matrices == nullptr)
        return true;
    const uint8_t* begin = static_cast<const uint8_t*>(record.input);
    kernel(record.matrices, begin, begin + size_t(record.inputStride) * size_t(record.vertexCount), record.influences,
           record.output);
    return true;
}

void RunStridedKernels(const SkinningJobInfo& record)
{
    typedef void (*Kernel)(const SkinningJobInfo&);
    static const Kernel kKernels[3][3] = {
        {&SkinVertices1Bone, &SkinVerticesNormals1Bone, &SkinVerticesNormalsTangents1Bone},
        {&SkinVertices2Bones, &SkinVerticesNormals2Bones, &SkinVerticesNormalsTangents2Bones},
        {&SkinVertices4Bones, &SkinVerticesNormals4Bones, &SkinVerticesNormalsTangents4Bones}};
    const int row = record.bonesPerVertex == 1 ? 0 : record.bonesPerVertex == 2 ? 1 : record.bonesPerVertex == 4 ? 2 : -1;
    if (row < 0 || record.vertexCount <= 0)
        return;
    kKernels[row][ChannelSet(record)](record);
}

void Run(SkinningJobInfo& record)
{
    if (record.output == nullptr || record.vertexCount <= 0)
        return;
    const size_t bytes = size_t(record.inputStride) * size_t(record.vertexCount);
    if (record.weightCount <= 0 && record.boneCount <= 0)
    {
        CopyVertices(record, record.input);
        return;
    }
    SkinningJobInfo job = record;
    void* blended = nullptr;
    const BlendShapeData* tables = record.blendData != nullptr ? record.blendData->GetTables() : nullptr;
    if (record.weightCount > 0 && tables != nullptr && record.weights != nullptr && record.input != nullptr)
    {
        blended = ORVEL_MALLOC_NULL(kMemSkinning, bytes);
        if (blended != nullptr)
        {
            BlendShapeJobInputs inputs;
            inputs.sourceVertices = static_cast<const uint8_t*>(record.input);
            inputs.stride = uint32_t(record.inputStride);
            inputs.vertexCount = uint32_t(record.vertexCount);
            inputs.hasNormals = record.hasNormals;
            inputs.hasTangents = record.hasTangents;
            inputs.normalOffset = uint32_t(record.normalOffset);
            inputs.tangentOffset = uint32_t(record.tangentOffset);
            inputs.weights = record.weights;
            inputs.weightCount = uint32_t(record.weightCount);
            inputs.shapes = tables;
            ApplyBlendShapes(inputs, static_cast<uint8_t*>(blended));
            job.input = blended;
        }
    }
    const bool knownBones = record.bonesPerVertex == 1 || record.bonesPerVertex == 2 || record.bonesPerVertex == 4;
    if (record.boneCount <= 0 || !knownBones)
        CopyVertices(job, job.input);
    else if (!RunPackedKernels(job))
    {
        // The output is a freshly mapped buffer: bytes the scalar kernel does not write take the source's.
        if (!StridedKernelCoversVertex(job))
            CopyVertices(job, job.input);
        RunStridedKernels(job);
    }
    if (blended != nullptr)
        ORVEL_FREE(kMemSkinning, blended);
}

} // namespace SkinningJob
