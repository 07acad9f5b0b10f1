// The particle textures and materials of the sample bundles: a soft round dot, a sheet of eight numbered frames
// and a plain white texel, drawn here, and the additive and alpha-blended materials over them.
#include <cmath>
#include <cstdio>

#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleparticles
{
namespace
{
constexpr int32_t kParticleTextureClass = 28;
constexpr int32_t kParticleMaterialClass = 21;
constexpr int kSoftSide = 64;
constexpr int kSheetCell = 32;

// White, its alpha falling off smoothly from the centre to the rim of the circle of radius side / 2.
void SoftDot(std::vector<uint8_t>& pixels, int width, int left, int bottom, int side, const uint8_t rgb[3])
{
    const float radius = float(side) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const float r = std::hypot(float(x) + 0.5f - radius, float(y) + 0.5f - radius) / radius;
            const float falloff = r >= 1.0f ? 0.0f : (1.0f - r * r) * (1.0f - r * r);
            uint8_t* p = &pixels[(size_t(bottom + y) * size_t(width) + size_t(left + x)) * 4];
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = uint8_t(std::lround(255.0f * falloff));
        }
}

std::vector<uint8_t> MaterialBody(const char* name, int32_t shader, int32_t texture)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, shader).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}
} // namespace

std::vector<uint8_t> SoftDotPixels()
{
    std::vector<uint8_t> pixels(size_t(kSoftSide) * kSoftSide * 4, 0);
    const uint8_t white[3] = {255, 255, 255};
    SoftDot(pixels, kSoftSide, 0, 0, kSoftSide, white);
    return pixels;
}

// Rows counted from the top of the picture: frame 0 at the top left. The texture's first row is its bottom.
std::vector<uint8_t> SheetPixels()
{
    const int width = 4 * kSheetCell, height = 2 * kSheetCell;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    for (int frame = 0; frame < 8; ++frame)
    {
        const int column = frame % 4, row = frame / 4;
        SoftDot(pixels, width, column * kSheetCell, (1 - row) * kSheetCell, kSheetCell, kSheetFrameColors[frame]);
    }
    return pixels;
}

bool AddParticleAssets(SerializedFileWriter& file)
{
    const std::vector<uint8_t> soft = RgbaTextureBody("ParticleSoftDot", kSoftSide, kSoftSide, SoftDotPixels());
    const std::vector<uint8_t> sheet = RgbaTextureBody("ParticleSheet", 4 * kSheetCell, 2 * kSheetCell, SheetPixels());
    const std::vector<uint8_t> white =
        RgbaTextureBody("ParticleWhite", 2, 2, std::vector<uint8_t>(16, uint8_t(255)));
    if (soft.empty() || sheet.empty() || white.empty())
    {
        fprintf(stderr, "orvel-sample-bundle: cannot make the particle textures\n");
        return false;
    }
    file.AddObject(kSoftTextureLocalID, kParticleTextureClass, soft);
    file.AddObject(kAdditiveMaterialLocalID, kParticleMaterialClass,
                   MaterialBody("ParticlesAdditive", kAdditiveShaderLocalID, kSoftTextureLocalID));
    file.AddObject(kAlphaBlendedMaterialLocalID, kParticleMaterialClass,
                   MaterialBody("ParticlesAlphaBlended", kAlphaBlendedShaderLocalID, kSoftTextureLocalID));
    file.AddObject(kSheetTextureLocalID, kParticleTextureClass, sheet);
    file.AddObject(kSheetMaterialLocalID, kParticleMaterialClass,
                   MaterialBody("ParticlesSheet", kAlphaBlendedShaderLocalID, kSheetTextureLocalID));
    file.AddObject(kWhiteTextureLocalID, kParticleTextureClass, white);
    file.AddObject(kMeshMaterialLocalID, kParticleMaterialClass,
                   MaterialBody("ParticlesMeshes", kAlphaBlendedShaderLocalID, kWhiteTextureLocalID));
    return true;
}
} // namespace sampleparticles
