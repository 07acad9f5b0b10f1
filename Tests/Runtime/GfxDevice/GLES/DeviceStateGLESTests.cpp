#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

TEST(DeviceStateGLES, TexGenModesAndResetValues)
{
    const struct { int mode; bool objectOrEye; bool normals; } cases[] = {
        {kTexGenNone, false, false},       {kTexGenSphereMap, false, true}, {kTexGenObject, true, false},
        {kTexGenEyeLinear, true, false},   {kTexGenCubeReflect, false, true}, {kTexGenCubeNormal, false, true},
    };
    TextureUnitStateGLES unit;
    ResetTextureUnitState(unit);
    EXPECT_EQ(unit.texGen, -1);
    EXPECT_EQ(unit.envColor[0], -1.0f);
    EXPECT_EQ(unit.cachedFloat, 1000000.0f);
    EXPECT_TRUE(unit.matrixIsIdentity);
    EXPECT_EQ(unit.matrix[0], 1.0f);
    EXPECT_EQ(unit.matrix[1], 0.0f);
    for (const auto& c : cases)
    {
        SetTexGenMode(unit, c.mode);
        EXPECT_EQ(unit.texGen, c.mode);
        EXPECT_EQ(unit.usesObjectOrEyeCoordinates, c.objectOrEye) << c.mode;
        EXPECT_EQ(unit.usesNormals, c.normals) << c.mode;
    }
    DeviceStateGLES state;
    EXPECT_EQ(state.currentProgram, -1);
    EXPECT_EQ(state.colorMaterialMode, 255);
    EXPECT_EQ(state.alphaTestFunc, 255);
    EXPECT_EQ(state.lightTypes[7], 1);
}

TEST(DeviceStateGLES, UseProgramCachedSkipsTheSameProgram)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    GLCallCounting calls;
    UseProgramCached(device.State(), 0);
    UseProgramCached(device.State(), 0);
    EXPECT_EQ(calls["glUseProgram"], 1u);
    ResetDeviceStateGLES(device.State(), 8);
    EXPECT_EQ(device.State().currentProgram, -1);
    UseProgramCached(device.State(), 0);
    EXPECT_EQ(calls["glUseProgram"], 2u);
    EXPECT_EQ(calls["glDisableVertexAttribArray"], 8u);
}

TEST(UniformBufferPoolGLES30, OneBufferPerBlockAndSize)
{
    GLESTestDevice device(kGLContextES3);
    REQUIRE_GLES_DEVICE(device);
    UniformBufferPoolGLES30& pool = device.Pool();
    GLCallCounting calls;
    pool.Create(7, 64);
    pool.Create(7, 64);
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_EQ(calls["glGenBuffers"], 1u);
    pool.Create(7, 128);
    EXPECT_EQ(pool.GetCount(), 2u);
    // A 65,536-byte block (the largest the driver allows) stays apart from a 0-offset alias of its size.
    pool.Create(7, 65536 + 64);
    pool.Create(7, 65536);
    EXPECT_EQ(pool.GetCount(), 4u);
    int big = pool.Find(7, -1, 65536);
    int small = pool.Find(7, -1, 64);
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    EXPECT_NE(big, small);
    EXPECT_EQ(pool.GetSize(big), 65536);
    std::vector<uint8_t> bytes(256, 0xAB);
    pool.Write(big, 65536 - 256, bytes.data(), bytes.size()); // the end of the big block, not past the small one
    EXPECT_EQ(pool.GetEntry(big).data[65535], 0xAB);
    EXPECT_EQ(pool.Find(8, -1, 64), -1);
    EXPECT_EQ(pool.Find(7, -1, 32), -1);
    pool.Create(9, 0); // refused, logged
    EXPECT_EQ(pool.GetCount(), 4u);
}

TEST(UniformBufferPoolGLES30, IdenticalWritesUploadNothing)
{
    GLESTestDevice device(kGLContextES3);
    REQUIRE_GLES_DEVICE(device);
    UniformBufferPoolGLES30& pool = device.Pool();
    pool.Create(3, 32);
    int row = pool.Find(3, 2, 32);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(pool.GetEntry(row).binding, 2);
    GLCallCounting calls;
    pool.Flush(); // new buffers start dirty
    EXPECT_EQ(calls["glBufferData"], 1u);
    const float zero[4] = {};
    pool.Write(row, 0, zero, sizeof(zero)); // the copy starts zeroed
    const uint32_t word = 0;
    pool.Write(row, 16, &word, 4);
    pool.Flush();
    EXPECT_EQ(calls["glBufferData"], 1u);
    EXPECT_FALSE(pool.GetEntry(row).dirty);
    const float value[4] = {1, 2, 3, 4};
    pool.Write(row, 16, value, sizeof(value));
    EXPECT_TRUE(pool.GetEntry(row).dirty);
    pool.Flush();
    EXPECT_EQ(calls["glBufferData"], 2u);
    {
        LogCapture log;
        pool.Write(row, 24, value, sizeof(value)); // past the end: refused
        pool.Write(row, size_t(-8), value, sizeof(value));
    }
    EXPECT_FALSE(pool.GetEntry(row).dirty);
    pool.ResetBindings();
    EXPECT_EQ(pool.GetEntry(row).binding, -1);
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(calls["glDeleteBuffers"], 1u);
}
