// The raw and the compressed cube fixtures loaded from their files, finished for an OpenGL ES device and
// drawn through DrawMeshRaw on Mesa: the two give the same picture (within the compressed one's
// quantisation), on both devices.
#include <cstdlib>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"
#include "Tests/Runtime/Meshes/MeshFixtureSupport.h"

namespace
{
class MeshFixtureDrawTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device != nullptr)
            SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DeleteObjectImmediately(mesh);
        if (m_Device != nullptr)
            SetGfxDevice(nullptr);
        GLESDeviceTest::TearDown();
    }
    // The cube drawn with lighting off in one colour per face direction: the picture of its shape.
    std::vector<uint32_t> DrawCube(Mesh& mesh)
    {
        // Orthographic over x and y from -2 to 2, looking along a tilted axis so that three faces show.
        const float view[16] = {0.8660254f, -0.25f, 0.4330127f, 0, 0, 0.8660254f, 0.5f, 0, -0.5f, -0.4330127f, 0.75f, 0,
                                0, 0, 0, 1};
        const float ortho[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1};
        Device().SetProjectionMatrix(ortho);
        Device().SetViewMatrix(view);
        const float white[4] = {0.25f, 0.75f, 1.0f, 1.0f};
        Device().SetFixedColor(white);
        VertexChannelBinding binding;
        binding.Bind(kShaderChannelVertex, 1);
        ClearTo(0, 0, 0, 1);
        DrawMeshRaw(binding, mesh, 0);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    std::vector<Mesh*> m_Meshes;
};

bool MeshFixtureNear(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2)
            return false;
    return true;
}

TEST_P(MeshFixtureDrawTest, RawAndCompressedCubesDrawTheSamePicture)
{
    MeshFixtureFiles files;
    Mesh* raw = MeshFixtureFiles::Load("cube-raw.serialized");
    Mesh* compressed = MeshFixtureFiles::Load("cube-level2.serialized");
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(compressed, nullptr);
    m_Meshes = {raw, compressed};
    const std::vector<uint32_t> rawPicture = DrawCube(*raw);
    const std::vector<uint32_t> compressedPicture = DrawCube(*compressed);
    // The cube covers the middle, the corners stay clear.
    const uint32_t cubeColor = 0x40BFFFFF, black = 0x000000FF;
    EXPECT_TRUE(MeshFixtureNear(rawPicture[16 * kSize + 16], cubeColor)) << std::hex << rawPicture[16 * kSize + 16];
    EXPECT_TRUE(MeshFixtureNear(rawPicture[0], black));
    EXPECT_TRUE(MeshFixtureNear(rawPicture[kSize * kSize - 1], black));
    int covered = 0, different = 0;
    for (size_t i = 0; i < rawPicture.size(); ++i)
    {
        covered += MeshFixtureNear(rawPicture[i], cubeColor);
        different += !MeshFixtureNear(rawPicture[i], compressedPicture[i]);
    }
    EXPECT_GT(covered, 150);
    EXPECT_LT(covered, 1000);
    EXPECT_EQ(different, 0);
}

INSTANTIATE_GLES_DEVICE_TESTS(MeshFixtureDrawTest);
} // namespace

// The shared fixture's own file instantiates the fixture's tests, none of which this program holds.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GLESDeviceTest);
