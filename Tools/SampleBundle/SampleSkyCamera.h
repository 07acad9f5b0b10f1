#pragma once
// The demo level's sky and vertex-lit views: "SkyCamera" draws only its faced sky (a six-pass material, one flat
// colour a face) into a 64 x 64 render texture shown on a small quad below the cube, turned so that the quad
// shows the +z face on its left and the +x face on its right; "VertexLitCamera" shows the cube through the
// vertex-lit path in a strip at the left, lit by the sun and the ambient light in fixed function.
#include <cstdint>

class SerializedFileWriter;

namespace sampleskycamera
{
constexpr int32_t kFirstLocalID = 3400;
constexpr int32_t kSkyShaderLocalID = 3400;
constexpr int32_t kQuadShaderLocalID = 3401;

// The faces' colours (bytes), in the order +z, -z, +x, -x, +y, -y.
constexpr int kFaceColors[6][3] = {{90, 160, 235}, {40, 60, 140}, {250, 210, 120}, {200, 120, 170},
                                   {30, 90, 200}, {120, 100, 80}};
// The sky camera's turn about y, in degrees: the +z and +x faces meet right of the texture's middle.
constexpr float kSkyYawDegrees = 30.0f;
// Where the face edge falls across the texture (0 left, 1 right): tan(45 - yaw) / tan(30), mapped to [0, 1].
constexpr double kFaceEdgeAcross = 0.5 + 0.5 * 0.26794919 / 0.57735027;
// The quad: its centre in front of the main camera and its half size, in world units; below the segment walker's
// row and behind everything that moves, so it hides none of them.
constexpr float kSkyQuadPosition[3] = {0.0f, -5.46f, 20.0f};
constexpr float kSkyQuadHalfSize = 0.52f;
// The vertex-lit view: x, y (from the bottom), width and height of the screen; a strip below the segment walker's
// row, right of the path-tweened square's way down.
constexpr float kVertexLitViewport[4] = {0.187f, 0.2354f, 0.207f, 0.0562f};
constexpr int kVertexLitClearColor[3] = {24, 28, 40};

// The objects (after the two shaders at their local IDs), local IDs kFirstLocalID + 2 .. + 19; the cube is seen on the main camera's layer.
bool AddSkyCameraObjects(SerializedFileWriter& file);
} // namespace sampleskycamera
