#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
void DeviceMatricesFill(float m[16], float base)
{
    for (int i = 0; i < 16; ++i)
        m[i] = base + float(i);
}
} // namespace

TEST(DeviceMatrices, SavedMatricesRestoreProjectionViewAndWorld)
{
    RecordingGfxDevice device;
    float projection[16], view[16], world[16];
    DeviceMatricesFill(projection, 100);
    DeviceMatricesFill(view, 200);
    DeviceMatricesFill(world, 300);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    {
        SavedDeviceMatrices saved(device);
        LoadFullScreenOrthoMatrix(device);
        float other[16];
        DeviceMatricesFill(other, 7);
        device.SetWorldMatrix(other);
    }
    EXPECT_EQ(std::memcmp(device.GetProjectionMatrix(), projection, sizeof(projection)), 0);
    EXPECT_EQ(std::memcmp(device.GetViewMatrix(), view, sizeof(view)), 0);
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix(), world, sizeof(world)), 0);
    {
        SavedViewAndProjection saved(device);
        LoadFullScreenOrthoMatrix(device);
    }
    EXPECT_EQ(std::memcmp(device.GetProjectionMatrix(), projection, sizeof(projection)), 0);
    EXPECT_EQ(std::memcmp(device.GetViewMatrix(), view, sizeof(view)), 0);
}

TEST(DeviceMatrices, FullScreenOrthoAndClipPlanes)
{
    RecordingGfxDevice device;
    LoadFullScreenOrthoMatrix(device, -1.0f, 100.0f);
    const float* p = device.GetProjectionMatrix();
    // (0, 0) maps to clip (-1, -1), (1, 1) to (1, 1); identity view.
    EXPECT_FLOAT_EQ(p[0] * 0 + p[12], -1.0f);
    EXPECT_FLOAT_EQ(p[5] * 1 + p[13], 1.0f);
    EXPECT_FLOAT_EQ(device.GetViewMatrix()[0], 1.0f);
    SetCameraClipPlaneConstants(device);
    const float* left = device.GetBuiltinValues().vectors[kShaderVecCameraWorldClipPlanes0];
    // The left plane of the unit square is x >= 0: normal (1, 0, 0), distance 0.
    EXPECT_NEAR(left[0], 1.0f, 1e-5f);
    EXPECT_NEAR(left[3], 0.0f, 1e-5f);
    const float* right = device.GetBuiltinValues().vectors[kShaderVecCameraWorldClipPlanes0 + 1];
    EXPECT_NEAR(right[0], -1.0f, 1e-5f);
    EXPECT_NEAR(right[3], 1.0f, 1e-5f);
}

TEST(DeviceMatrices, PixelMatrixCoversTheRect)
{
    RecordingGfxDevice device;
    const float rect[4] = {10, 20, 100, 50};
    LoadPixelMatrix(rect, device, true, false);
    const float* p = device.GetProjectionMatrix();
    EXPECT_FLOAT_EQ(p[0] * 10 + p[12], -1.0f);
    EXPECT_FLOAT_EQ(p[0] * 110 + p[12], 1.0f);
    EXPECT_FLOAT_EQ(p[5] * 70 + p[13], 1.0f);
}

TEST(DeviceMatrices, BuiltinVectorIndicesMatchTheirNames)
{
    BuiltinShaderParams::Init();
    int index = -1;
    ASSERT_TRUE(BuiltinShaderParams::FindVector("orvel_CameraWorldClipPlanes0", index));
    EXPECT_EQ(index, kShaderVecCameraWorldClipPlanes0);
    ASSERT_TRUE(BuiltinShaderParams::FindVector("white_TexelSize", index));
    EXPECT_EQ(index, kShaderVecBuiltinTexelSize0);
    ASSERT_TRUE(BuiltinShaderParams::FindVector("_DitherMaskLOD_TexelSize", index));
    EXPECT_EQ(index, kShaderVecDitherMaskTexelSize);
    ASSERT_TRUE(BuiltinShaderParams::FindVector("orvel_RandomRotation16_TexelSize", index));
    EXPECT_EQ(index, kShaderVecRandomRotationTexelSize);
}
