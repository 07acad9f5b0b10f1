#include "Tools/SampleBundle/SampleSystemFonts.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "Tools/SampleBundle/SampleFont.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplesystemfonts
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kTexture2DClass = 28;
constexpr int32_t kTextMeshClass = 102;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kFontClass = 128;
constexpr int32_t kBuiltinFile = 2; // the second external file: the built-in resources

enum : int32_t
{
    kCameraObject = 4290,
    kCameraTransform = 4291,
    kCamera = 4292,
    kTextObject = 4293,
    kTextTransform = 4294,
    kTextMesh = 4295,
    kTextRenderer = 4296,
    kReportBehaviour = 4297,
    kReportScript = 4298,
    kFont = 4299,
    kFontMaterial = 4300,
    kFontTexture = 4301,
};

std::vector<uint8_t> CameraBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kCameraObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.08f).Float(0.1f).Float(0.3f).Float(1.0f); // a dark blue
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// Centred (anchor 4, alignment 1), 0.04 units per font pixel (character size 0.4 at pixel scale 0.1), at the
// font's own size, white.
std::vector<uint8_t> TextMeshBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kTextObject).String(kText);
    body.Float(0.0f).Float(0.4f).Float(1.0f);
    body.Int16(4).Int16(1).Float(4.0f);
    body.Int32(0).Int32(0).Bool(false).Align();
    body.PPtr(0, kFont).UInt32Value(0xFFFFFFFFu);
    return body.Bytes();
}

std::vector<uint8_t> TextRendererBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kTextObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, kFontMaterial);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

// Dynamic (convert case -2) without font data: its faces are looked up by its one family name. Line spacing
// and ascent are DejaVu Serif's at the size, as the file the phone's catalogue names supplies them.
std::vector<uint8_t> FontBody()
{
    ObjectBodyWriter body;
    body.String("Helvetica").Int32(0).Float(1.0f).Float(56.0f).Int32(1).Int32(0).Int32(-2);
    body.PPtr(0, kFontMaterial).Int32(0).PPtr(0, kFontTexture);
    body.Int32(0);
    body.Float(0.1f).Align().Typeless({});
    body.Float(float(kFontSize)).Float(45.0f).UInt32Value(0);
    body.Int32(1).String("Helvetica").Int32(0).Align().Int32(0);
    return body.Bytes();
}

// The built-in font shader with this font's texture.
std::vector<uint8_t> FontMaterialBody()
{
    ObjectBodyWriter body;
    body.String("Helvetica").PPtr(kBuiltinFile, samplefont::kShaderLocalID).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, kFontTexture).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

bool CopyFontFile(const std::string& dataFolder, const std::string& serifFile)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / kFontFolder;
    std::filesystem::create_directories(folder, error);
    if (!error)
        std::filesystem::copy_file(serifFile, folder / kFontFileName, std::filesystem::copy_options::overwrite_existing,
                                   error);
    if (error)
        fprintf(stderr, "orvel-sample-bundle: cannot copy '%s' into '%s': %s\n", serifFile.c_str(),
                folder.c_str(), error.message().c_str());
    return !error;
}
} // namespace

bool WriteSystemFontsLevel(const std::string& levelPath, const std::string& dataFolder, const std::string& serifFile)
{
    if (!CopyFontFile(dataFolder, serifFile))
        return false;
    const std::vector<uint8_t> texture = samplefont::TextureBody();
    if (texture.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("System Fonts Camera", {{kTransformClass, kCameraTransform},
                                                                             {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    file.AddObject(kCamera, kCameraClass, CameraBody());
    file.AddObject(kTextObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Orvel Text", {{kTransformClass, kTextTransform},
                                                                    {kTextMeshClass, kTextMesh},
                                                                    {kMeshRendererClass, kTextRenderer},
                                                                    {kBehaviourClass, kReportBehaviour}}));
    file.AddObject(kTextTransform, kTransformClass, samplesprites::PlacedTransformBody(kTextObject, 0, 0, 0));
    file.AddObject(kTextMesh, kTextMeshClass, TextMeshBody());
    file.AddObject(kTextRenderer, kMeshRendererClass, TextRendererBody());
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, kTextObject, kReportScript);
    report.PPtr(0, kFont);
    file.AddObject(kReportBehaviour, kBehaviourClass, report.Bytes());
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleFontReport"));
    file.AddObject(kFont, kFontClass, FontBody());
    file.AddObject(kFontMaterial, kMaterialClass, FontMaterialBody());
    file.AddObject(kFontTexture, kTexture2DClass, texture);
    file.AddExternal("mainData");
    file.AddExternal("library/orvel default resources");
    return file.WriteToFile(levelPath);
}
} // namespace samplesystemfonts
