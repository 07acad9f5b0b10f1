#include "Tools/SampleBundle/SampleProcedural.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Platform/Substance/SubstancePackage.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleprocedural
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kTexture2DClass = 28;
constexpr int32_t kSubstanceArchiveClass = 184;
constexpr int32_t kProceduralMaterialClass = 185;
constexpr int32_t kProceduralTextureClass = 186;
constexpr uint32_t kCheckerOutputUID = 1;
constexpr uint32_t kGradientOutputUID = 2;
constexpr uint32_t kRingsOutputUID = 3;
constexpr uint32_t kTintOutputUID = 4;
constexpr uint32_t kNoiseOutputUID = 5;
constexpr uint32_t kBandsOutputUID = 6;
constexpr uint32_t kAnimatedFlag = 0x4;
constexpr uint32_t kSizeAndSeedLinkedFlag = 0x20;

// One stored input of a material.
struct SampleInput
{
    const char* name;
    int32_t type;         // 8 for a texture value
    int32_t internalType; // kit input type
    uint32_t internalIndex;
    float value[4];
    int32_t texture; // local ID of the value's texture, or 0
    uint32_t alteredOutput;
};

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kCheckerObject,
    kCheckerTransform,
    kCheckerFilter,
    kCheckerRenderer,
    kGradientObject,
    kGradientTransform,
    kGradientFilter,
    kGradientRenderer,
    kQuadMesh,
    kUnlitTextureShader,
    kPackage,
    kCheckerMaterial,
    kGradientMaterial,
    kCheckerTexture,
    kGradientTexture,
    // The four later quads, each a game object, transform, filter and renderer in that order.
    kRingsObject = 7418,
    kTintObject = kRingsObject + 4,
    kNoiseObject = kTintObject + 4,
    kBandsObject = kNoiseObject + 4,
    kRingsMaterial = kBandsObject + 4,
    kTintMaterial,
    kNoiseMaterial,
    kBandsMaterial,
    kRingsTexture,
    kTintTexture,
    kNoiseTexture,
    kBandsTexture,
    kPicture,
    kLastLocalID = kPicture,
};
static_assert(kLastLocalID <= 7499, "the level's local IDs stay in their range");

bool ParsePattern(const std::string& word, uint8_t& pattern)
{
    static const char* const kNames[] = {"solid", "checker", "gradient", "rings", "noise", "tint"};
    for (uint8_t i = 0; i < 6; ++i)
        if (word == kNames[i])
        {
            pattern = i;
            return true;
        }
    return false;
}

bool ParseOutput(std::istringstream& line, substancekit::PackageOutput& output)
{
    unsigned width = 0, height = 0, levels = 0, param = 0;
    std::string pattern;
    unsigned colours[8] = {};
    line >> output.uid >> output.usage >> width >> height >> levels >> pattern >> param;
    for (unsigned& c : colours)
        line >> c;
    if (!line || width == 0 || height == 0 || width > substancekit::kMaxOutputSize ||
        height > substancekit::kMaxOutputSize || levels > 16 || param == 0 || !ParsePattern(pattern, output.pattern))
        return false;
    for (unsigned c : colours)
        if (c > 255)
            return false;
    output.width = static_cast<uint16_t>(width);
    output.height = static_cast<uint16_t>(height);
    output.levels = static_cast<uint8_t>(levels);
    output.param = static_cast<uint16_t>(param);
    for (int i = 0; i < 4; ++i)
    {
        output.first[i] = static_cast<uint8_t>(colours[i]);
        output.second[i] = static_cast<uint8_t>(colours[4 + i]);
    }
    return true;
}

std::vector<uint8_t> QuadMeshBody()
{
    char text[512];
    const double h = kQuadHalfSize;
    std::snprintf(text, sizeof text,
                  "name Procedural Quad\ncompression 0\n"
                  "v %g %g 0\nuv 0 0\nv %g %g 0\nuv 0 1\nv %g %g 0\nuv 1 1\nv %g %g 0\nuv 1 0\n"
                  "tri 0 1 2\ntri 0 2 3\n",
                  -h, -h, -h, h, h, h, h, -h);
    std::vector<uint8_t> mesh;
    std::string error;
    if (!MeshFixtureBody(text, 0, mesh, error))
        std::fprintf(stderr, "orvel-sample-bundle: the procedural quad: %s\n", error.c_str());
    return mesh;
}

std::vector<uint8_t> PackageBody(const std::vector<uint8_t>& package)
{
    ObjectBodyWriter body;
    body.String("ProceduralSample");
    body.Typeless(package).Align();
    return body.Bytes();
}

struct SampleMaterial
{
    const char* name;
    int32_t texture;
    int32_t behavior;
    uint32_t flags = 0;
    std::vector<SampleInput> inputs;
    uint8_t hashFirst = 0; // a cached material's folder name comes from its hash
};

// Behaviour, flags, inputs and the one generated texture as _MainTex.
std::vector<uint8_t> MaterialBody(const SampleMaterial& material, int32_t package)
{
    const char* name = material.name;
    const int32_t texture = material.texture;
    ObjectBodyWriter body;
    body.String(name).PPtr(0, kUnlitTextureShader).Int32(0).Int32(-1); // no keywords, the shader's queue
    body.Int32(1).String("_MainTex").PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0); // no floats, no colours
    body.Int32(9).Int32(9).Bool(true).Align();
    body.Int32(1).PPtr(0, texture);
    body.UInt32Value(material.flags).Int32(material.behavior).PPtr(0, package);
    body.Int32(static_cast<int32_t>(material.inputs.size()));
    for (const SampleInput& input : material.inputs)
    {
        body.String(input.name).String(input.name).String("");
        body.Int32(input.type);
        for (float v : input.value)
            body.Float(v);
        body.PPtr(0, input.texture);
        // The package UID is learnt at the first linking.
        body.Int32(input.internalType).UInt32Value(input.internalIndex).UInt32Value(0);
        body.Int32(0).Float(-1e9f).Float(1e9f).Float(0).UInt32Value(0x8);
        body.Int32(1).UInt32Value(input.alteredOutput);
        body.Int32(0);
    }
    body.String(name); // the graph
    body.Int32(42);
    for (int i = 0; i < 16; ++i)
        body.UInt8Value(i == 0 ? material.hashFirst : static_cast<uint8_t>(i));
    return body.Bytes();
}

std::vector<uint8_t> TextureBody(const char* name, int32_t material, uint32_t outputUID,
                                 const std::vector<uint8_t>& baked, int bakedSize, int32_t format = 1)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, material);
    body.Int64(static_cast<int64_t>(uint64_t(outputUID) << 32 | outputUID));
    body.Int32(1).Int32(0).Int64(0).Bool(false).Align(); // diffuse usage, no alpha source, its own alpha
    body.Int32(0).Int32(format);                         // no mip maps; RGBA32, or PVRTC for 0
    body.Int32(0).Int32(1).Float(0).Int32(1);           // point filtering, no aniso, no bias, clamped
    body.Typeless(baked);
    body.Int32(bakedSize).Int32(bakedSize).Int32(baked.empty() ? 0 : 1).Int32(baked.empty() ? 60 : 4);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> TransformBody(int32_t gameObject, float x, float y = 0)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(x == 0 && y == 0 ? -10.0f : 0.0f);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}
// A quad of the level: game object, transform, filter and renderer at four ascending local IDs.
void AddQuad(SerializedFileWriter& file, int32_t object, const char* name, float x, float y, int32_t material)
{
    using samplesprites::GameObjectBodyWith;
    file.AddObject(object, kGameObjectClass,
                   GameObjectBodyWith(name, {{kTransformClass, object + 1}, {kMeshFilterClass, object + 2},
                                             {kMeshRendererClass, object + 3}}));
    file.AddObject(object + 1, kTransformClass, TransformBody(object, x, y));
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, kQuadMesh));
    file.AddObject(object + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(object, material));
}

std::vector<uint8_t> PicturePixels()
{
    std::vector<uint8_t> pixels(size_t(kPictureSize) * kPictureSize * 4);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x)
            PicturePixel(x, y, pixels.data() + (size_t(y) * kPictureSize + x) * 4);
    return pixels;
}
} // namespace

std::vector<uint8_t> PackageFromText(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
    {
        std::fprintf(stderr, "orvel-sample-bundle: cannot read the package source '%s'\n", path.c_str());
        return {};
    }
    substancekit::Package package;
    std::string text;
    for (int number = 1; std::getline(file, text); ++number)
    {
        std::istringstream line(text);
        std::string word;
        if (!(line >> word) || word[0] == '#')
            continue;
        bool ok = false;
        if (word == "graph")
        {
            package.graphs.emplace_back();
            ok = static_cast<bool>(line >> package.graphs.back().name);
        }
        else if (word == "output" && !package.graphs.empty())
        {
            substancekit::PackageOutput output;
            ok = ParseOutput(line, output);
            package.graphs.back().outputs.push_back(output);
        }
        else if (word == "input" && !package.graphs.empty())
        {
            substancekit::PackageInput input;
            line >> input.uid >> input.kind;
            for (float& value : input.defaultValue)
                line >> value;
            ok = static_cast<bool>(line);
            package.graphs.back().inputs.push_back(input);
        }
        if (!ok)
        {
            std::fprintf(stderr, "orvel-sample-bundle: %s:%d: not a graph, output or input line\n", path.c_str(), number);
            return {};
        }
    }
    return substancekit::WritePackage(package);
}

bool WriteProceduralLevel(const std::string& path, const std::vector<uint8_t>& unlitTextureShaderBody)
{
    const std::vector<uint8_t> package = PackageFromText(ORVEL_PROCEDURAL_PACKAGE_SOURCE);
    const std::vector<uint8_t> quad = QuadMeshBody();
    substancekit::Package read;
    std::string error;
    if (unlitTextureShaderBody.empty() || quad.empty() || package.empty() ||
        !substancekit::ReadPackage(package.data(), package.size(), read, error) || read.graphs.size() < 2 ||
        read.graphs[1].outputs.empty())
        return false;
    // The gradient's texture keeps the pixels the package's "Gradient" output makes, baked.
    substancekit::PackageOutput gradient = read.graphs[1].outputs[0];
    std::vector<uint8_t> baked(substancekit::ChainBytes(gradient.width, gradient.height, 1));
    substancekit::GeneratePattern(gradient, 1, baked.data());

    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Procedural Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, TransformBody(kCameraObject, 0));
    file.AddObject(kCamera, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, kClearColor, true, kViewHalfHeight));
    file.AddObject(kCheckerObject, kGameObjectClass,
                   GameObjectBodyWith("Checker Quad", {{kTransformClass, kCheckerTransform}, {kMeshFilterClass, kCheckerFilter},
                                                       {kMeshRendererClass, kCheckerRenderer}}));
    file.AddObject(kCheckerTransform, kTransformClass, TransformBody(kCheckerObject, -kQuadOffset));
    file.AddObject(kCheckerFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kCheckerObject, kQuadMesh));
    file.AddObject(kCheckerRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kCheckerObject, kCheckerMaterial));
    file.AddObject(kGradientObject, kGameObjectClass,
                   GameObjectBodyWith("Gradient Quad", {{kTransformClass, kGradientTransform}, {kMeshFilterClass, kGradientFilter},
                                                        {kMeshRendererClass, kGradientRenderer}}));
    file.AddObject(kGradientTransform, kTransformClass, TransformBody(kGradientObject, kQuadOffset));
    file.AddObject(kGradientFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kGradientObject, kQuadMesh));
    file.AddObject(kGradientRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kGradientObject, kGradientMaterial));
    file.AddObject(kQuadMesh, kMeshClass, quad);
    file.AddObject(kUnlitTextureShader, kShaderClass, unlitTextureShaderBody);
    file.AddObject(kPackage, kSubstanceArchiveClass, PackageBody(package));
    file.AddObject(kCheckerMaterial, kProceduralMaterialClass, MaterialBody({"Checker", kCheckerTexture, 1}, kPackage));
    file.AddObject(kGradientMaterial, kProceduralMaterialClass, MaterialBody({"Gradient", kGradientTexture, 3}, kPackage));
    file.AddObject(kCheckerTexture, kProceduralTextureClass,
                   TextureBody("Checker_Diffuse", kCheckerMaterial, kCheckerOutputUID, {}, 0));
    file.AddObject(kGradientTexture, kProceduralTextureClass,
                   TextureBody("Gradient_Diffuse", kGradientMaterial, kGradientOutputUID, baked, kGradientSize));
    AddQuad(file, kRingsObject, "Rings Quad", -kQuadOffset, kRowOffset, kRingsMaterial);
    AddQuad(file, kTintObject, "Tint Quad", kQuadOffset, kRowOffset, kTintMaterial);
    AddQuad(file, kNoiseObject, "Noise Quad", -kQuadOffset, -kRowOffset, kNoiseMaterial);
    AddQuad(file, kBandsObject, "Bands Quad", kQuadOffset, -kRowOffset, kBandsMaterial);
    // Kit input indices count the inputs of every graph of the package before the graph's own.
    const std::vector<SampleMaterial> later = {
        {"Rings", kRingsTexture, 1, kAnimatedFlag, {{"$time", 1, 0, 0, {0, 0, 0, 0}, 0, kRingsOutputUID}}},
        {"Tint", kTintTexture, 1, 0, {{"picture", 8, 5, 1, {0, 0, 0, 0}, kPicture, kTintOutputUID}}},
        {"Noise", kNoiseTexture, 1, kSizeAndSeedLinkedFlag, {{"$randomseed", 1, 4, 2, {float(kNoiseSeed), 0, 0, 0}, 0, kNoiseOutputUID}}},
        {"Bands", kBandsTexture, 4, 0, {}, kBandsHashFirst},
    };
    const int32_t materials[] = {kRingsMaterial, kTintMaterial, kNoiseMaterial, kBandsMaterial};
    for (size_t i = 0; i < later.size(); ++i)
        file.AddObject(materials[i], kProceduralMaterialClass, MaterialBody(later[i], kPackage));
    file.AddObject(kRingsTexture, kProceduralTextureClass, TextureBody("Rings_Diffuse", kRingsMaterial, kRingsOutputUID, {}, 0));
    file.AddObject(kTintTexture, kProceduralTextureClass, TextureBody("Tint_Diffuse", kTintMaterial, kTintOutputUID, {}, 0));
    file.AddObject(kNoiseTexture, kProceduralTextureClass,
                   TextureBody("Noise_Diffuse", kNoiseMaterial, kNoiseOutputUID, {}, 0, 0));
    file.AddObject(kBandsTexture, kProceduralTextureClass, TextureBody("Bands_Diffuse", kBandsMaterial, kBandsOutputUID, {}, 0));
    file.AddObject(kPicture, kTexture2DClass, RgbaTextureBody("Procedural Picture", kPictureSize, kPictureSize, PicturePixels(), true));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleprocedural
