#include "Runtime/Meshes/BlendShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Meshes/Mesh.h"

namespace
{
constexpr float kBlendShapeWeightEpsilon = 0.0001f;

void AddScaledDelta(uint8_t* target, const Vector3f& delta, float weight)
{
    float v[3];
    memcpy(v, target, sizeof(v));
    v[0] += weight * delta.x;
    v[1] += weight * delta.y;
    v[2] += weight * delta.z;
    memcpy(target, v, sizeof(v));
}

bool FrameInData(const BlendShapeData& data, int64_t frame) { return frame >= 0 && frame < int64_t(data.shapes.size()); }

float FullWeight(const BlendShapeData& data, int64_t frame)
{
    return frame >= 0 && frame < int64_t(data.fullWeights.size()) ? data.fullWeights[size_t(frame)] : 0.0f;
}

void AddFrame(const BlendShapeData& data, int64_t frame, const BlendShapeJobInputs& job, uint8_t* destination,
              float weight)
{
    if (FrameInData(data, frame))
        ApplyBlendShapeFrame(data.shapes[size_t(frame)], data, job, destination, weight);
}

// The channel's frames for weight w: one frame, or a pair interpolated between their full weights.
void AddChannel(const BlendShapeData& data, const MeshBlendShapeChannel& channel, float w,
                const BlendShapeJobInputs& job, uint8_t* destination)
{
    const int64_t f = channel.frameIndex;
    const int64_t n = channel.frameCount;
    if (n <= 0)
        return;
    const float w0 = FullWeight(data, f);
    if (n == 1 || w < w0)
    {
        // A first full weight of 0 would divide 0 by 0: the frame then applies fully.
        AddFrame(data, f, job, destination, w0 != 0.0f ? w / w0 : 1.0f);
        return;
    }
    int64_t j = 0;
    while (j < n - 1 && FullWeight(data, f + j + 1) < w)
        ++j;
    if (j == n - 1)
    {
        AddFrame(data, f + n - 1, job, destination, 1.0f);
        return;
    }
    const float wa = FullWeight(data, f + j), wb = FullWeight(data, f + j + 1);
    // Equal full weights leave no span to interpolate over: the later frame applies fully.
    const float t = wb > wa ? (w - wa) / (wb - wa) : 1.0f;
    AddFrame(data, f + j, job, destination, 1.0f - t);
    AddFrame(data, f + j + 1, job, destination, t);
}
} // namespace

void ApplyBlendShapeFrame(const MeshBlendShape& frame, const BlendShapeData& data, const BlendShapeJobInputs& job,
                          uint8_t* destination, float weight)
{
    if (!(weight > kBlendShapeWeightEpsilon))
        return;
    const float x = std::fmin(weight, 1.0f);
    const bool normals = job.hasNormals && frame.hasNormals;
    const bool tangents = normals && job.hasTangents && frame.hasTangents;
    const uint64_t first = frame.firstVertex, end = first + frame.vertexCount;
    if (end > data.vertices.size())
        return;
    for (uint64_t d = first; d < end; ++d)
    {
        const BlendShapeVertex& delta = data.vertices[size_t(d)];
        if (delta.index >= job.vertexCount)
            continue;
        uint8_t* vertex = destination + size_t(delta.index) * job.stride;
        AddScaledDelta(vertex, delta.vertex, x);
        if (normals)
            AddScaledDelta(vertex + job.normalOffset, delta.normal, x);
        if (tangents)
            AddScaledDelta(vertex + job.tangentOffset, delta.tangent, x);
    }
}

void ApplyBlendShapes(const BlendShapeJobInputs& job, uint8_t* destination)
{
    memcpy(destination, job.sourceVertices, size_t(job.stride) * job.vertexCount);
    if (job.shapes == nullptr)
        return;
    const BlendShapeData& data = *job.shapes;
    const size_t channels = std::min<size_t>(job.weightCount, data.channels.size());
    for (size_t i = 0; i < channels; ++i)
    {
        const float w = job.weights[i];
        // NaN and infinite weights count as 0.
        if (!std::isfinite(w) || w <= kBlendShapeWeightEpsilon)
            continue;
        AddChannel(data, data.channels[i], w, job, destination);
    }
}

// Channel look-ups.

std::string BlendShapeData::GetChannelName(int64_t index) const
{
    return index >= 0 && index < int64_t(channels.size()) ? channels[size_t(index)].name : std::string();
}

int BlendShapeData::FindChannelByName(const std::string& name) const
{
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].name == name)
            return int(i);
    return -1;
}

int BlendShapeData::FindChannelByNameHash(uint32_t hash) const
{
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == hash)
            return int(i);
    return -1;
}

void BlendShapeData::Clear()
{
    std::vector<BlendShapeVertex>().swap(vertices);
    std::vector<MeshBlendShape>().swap(shapes);
    std::vector<MeshBlendShapeChannel>().swap(channels);
    std::vector<float>().swap(fullWeights);
}
