// Blend-shape application: frame weights of one- and two-frame channels, the weight threshold, which deltas a
// job takes, and weights or frame data that would give NaN vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Meshes/BlendShapes.h"
#include "Runtime/Meshes/Mesh.h"

namespace
{
// Vertices of position and normal (24 bytes); vertex 1 is moved by every frame.
struct ShapeVertex
{
    float position[3];
    float normal[3];
};

// Frames with position delta (1, 0, 0) x (frame + 1) and normal delta (0, 1, 0) when withNormals.
BlendShapeData Channel(const std::vector<float>& fullWeights, bool withNormals)
{
    BlendShapeData data;
    for (size_t f = 0; f < fullWeights.size(); ++f)
    {
        BlendShapeVertex delta;
        delta.vertex = Vector3f(float(f + 1), 0, 0);
        delta.normal = Vector3f(0, 1, 0);
        delta.index = 1;
        data.vertices.push_back(delta);
        MeshBlendShape frame;
        frame.firstVertex = uint32_t(f);
        frame.vertexCount = 1;
        frame.hasNormals = withNormals;
        data.shapes.push_back(frame);
        data.fullWeights.push_back(fullWeights[f]);
    }
    data.channels.push_back(MeshBlendShapeChannel{"Bulge", 0, 0, int32_t(fullWeights.size())});
    return data;
}

std::vector<ShapeVertex> Apply(const BlendShapeData& data, float weight, bool jobNormals = true)
{
    std::vector<ShapeVertex> source(2, ShapeVertex{{0, 0, 0}, {0, 0, 1}});
    std::vector<ShapeVertex> out(2);
    BlendShapeJobInputs job;
    job.sourceVertices = reinterpret_cast<const uint8_t*>(source.data());
    job.stride = sizeof(ShapeVertex);
    job.vertexCount = 2;
    job.hasNormals = jobNormals;
    job.normalOffset = 12;
    job.weights = &weight;
    job.weightCount = 1;
    job.shapes = &data;
    ApplyBlendShapes(job, reinterpret_cast<uint8_t*>(out.data()));
    EXPECT_EQ(out[0].position[0], 0.0f) << "an untouched vertex stays";
    return out;
}
} // namespace

TEST(BlendShapes, FrameWeightsFollowTheFullWeightsOfTheChannel)
{
    // x of vertex 1 = a x 1 + b x 2 for frame weights a (first) and b (second).
    struct Case
    {
        std::vector<float> fullWeights;
        float weight, x;
    } cases[] = {
        {{100}, 50, 0.5f},      {{100}, 150, 1.0f},     {{50, 100}, 25, 0.5f}, {{50, 100}, 75, 0.5f + 1.0f},
        {{50, 100}, 100, 2.0f}, {{50, 100}, 120, 2.0f}, {{1}, 0.0001f, 0},     {{100}, -5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fullWeights.size() << " frames, weight " << c.weight);
        EXPECT_FLOAT_EQ(Apply(Channel(c.fullWeights, true), c.weight)[1].position[0], c.x);
    }
    // Just above the threshold, on a channel whose full weight is 1, adds its own small fraction.
    EXPECT_FLOAT_EQ(Apply(Channel({1}, true), 0.00011f)[1].position[0], 0.00011f);
}

TEST(BlendShapes, NormalDeltasNeedBothTheJobAndTheFrame)
{
    EXPECT_FLOAT_EQ(Apply(Channel({100}, true), 100)[1].normal[1], 1.0f);
    const std::vector<ShapeVertex> noFrameNormals = Apply(Channel({100}, false), 100);
    EXPECT_FLOAT_EQ(noFrameNormals[1].position[0], 1.0f);
    EXPECT_EQ(noFrameNormals[1].normal[1], 0.0f);
    EXPECT_EQ(Apply(Channel({100}, true), 100, false)[1].normal[1], 0.0f);
}

TEST(BlendShapes, NonFiniteWeightsAndDegenerateFullWeightsGiveNoNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        std::vector<float> fullWeights;
        float weight, x;
    } cases[] = {
        {"NaN weight", {100}, nan, 0},
        {"infinite weight", {100}, inf, 0},
        {"first full weight 0", {0}, 10, 1},
        {"equal full weights: the later frame", {50, 50, 100}, 50, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float x = Apply(Channel(c.fullWeights, true), c.weight)[1].position[0];
        EXPECT_FALSE(std::isnan(x));
        EXPECT_FLOAT_EQ(x, c.x);
    }
}

TEST(BlendShapes, ChannelLookUpsAndClear)
{
    BlendShapeData data = Channel({100}, true);
    data.channels.push_back(MeshBlendShapeChannel{"Smile", 77, 0, 1});
    EXPECT_EQ(data.GetChannelName(1), "Smile");
    EXPECT_EQ(data.GetChannelName(2), "");
    EXPECT_EQ(data.GetChannelName(-1), "");
    EXPECT_EQ(data.FindChannelByName("Smile"), 1);
    EXPECT_EQ(data.FindChannelByName("smile"), -1);
    EXPECT_EQ(data.FindChannelByNameHash(77), 1);
    EXPECT_EQ(data.FindChannelByNameHash(78), -1);
    data.Clear();
    EXPECT_TRUE(data.channels.empty());
    EXPECT_TRUE(data.vertices.empty());
    EXPECT_TRUE(data.shapes.empty());
    EXPECT_TRUE(data.fullWeights.empty());
}
