#include "Tools/SampleBundle/SampleShell.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Texture2D.h"
#include "Game/Panels/PanelPaths.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStartScreen.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleshell
{
namespace
{
constexpr int32_t kShellGameObjectClass = 1;
constexpr int32_t kShellTransformClass = 4;
constexpr int32_t kShellCameraClass = 20;
constexpr int32_t kShellMaterialClass = 21;
constexpr int32_t kShellTextureClass = 28;
constexpr int32_t kShellTextAssetClass = 49;
constexpr int32_t kShellBehaviourClass = 114;
constexpr int32_t kShellScriptClass = 115;
constexpr int32_t kShellAudioSourceClass = 82;

// The atlases' texture: one 12-pixel column per atlas, its solid square above its outlined one, and the
// default sprite (a white square with a dark cross) at the bottom left.
constexpr int32_t kShellTextureWidth = 64;
constexpr int32_t kShellTextureHeight = 32;
constexpr int32_t kShellSquare = 10;
constexpr int32_t kShellColumn = 12;
constexpr int32_t kShellOutlineTop = 12;
constexpr int32_t kShellDefaultTop = 24;
constexpr int32_t kShellDefaultSize = 8;
constexpr uint8_t kShellAtlasColors[kAtlasCount][3] = {
    {230, 80, 60}, {60, 200, 90}, {60, 110, 230}, {230, 200, 50}, {190, 80, 220}};

struct ShellCanvas
{
    std::vector<uint8_t> topDown = std::vector<uint8_t>(size_t(kShellTextureWidth) * kShellTextureHeight * 4, 0);

    void Put(int32_t x, int32_t y, const uint8_t rgb[3])
    {
        uint8_t* pixel = &topDown[(size_t(y) * kShellTextureWidth + size_t(x)) * 4];
        pixel[0] = rgb[0];
        pixel[1] = rgb[1];
        pixel[2] = rgb[2];
        pixel[3] = 255;
    }
    // The rows as the texture keeps them, bottom row first.
    std::vector<uint8_t> BottomUp() const
    {
        std::vector<uint8_t> rows(topDown.size());
        const size_t stride = size_t(kShellTextureWidth) * 4;
        for (int32_t y = 0; y < kShellTextureHeight; ++y)
            memcpy(&rows[size_t(kShellTextureHeight - 1 - y) * stride], &topDown[size_t(y) * stride], stride);
        return rows;
    }
};

std::vector<uint8_t> ShellCanvasPixels()
{
    ShellCanvas canvas;
    for (int32_t atlas = 0; atlas < kAtlasCount; ++atlas)
        for (int32_t y = 0; y < kShellSquare; ++y)
            for (int32_t x = 0; x < kShellSquare; ++x)
            {
                canvas.Put(atlas * kShellColumn + x, y, kShellAtlasColors[atlas]);
                if (x == 0 || y == 0 || x == kShellSquare - 1 || y == kShellSquare - 1)
                    canvas.Put(atlas * kShellColumn + x, kShellOutlineTop + y, kShellAtlasColors[atlas]);
            }
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t dark[3] = {40, 40, 40};
    for (int32_t y = 0; y < kShellDefaultSize; ++y)
        for (int32_t x = 0; x < kShellDefaultSize; ++x)
            canvas.Put(x, kShellDefaultTop + y, x == y || x + y == kShellDefaultSize - 1 ? dark : white);
    return canvas.BottomUp();
}

std::vector<uint8_t> ShellTextureBody()
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName("ShellAtlases");
    const std::vector<uint8_t> pixels = ShellCanvasPixels();
    if (texture.InitTexture(kShellTextureWidth, kShellTextureHeight, kTexFormatRGBA32) &&
        size_t(texture.GetCompleteImageSize()) >= pixels.size())
    {
        memcpy(texture.GetRawImageData(), pixels.data(), pixels.size());
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}

std::vector<uint8_t> ShellMaterialBody(int32_t shaderLocalID)
{
    ObjectBodyWriter body;
    body.String("ShellAtlases").PPtr(0, shaderLocalID).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, kAtlasTextureLocalID).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

void ShellSpriteFields(ObjectBodyWriter& body, const std::string& name, int32_t x, int32_t y, int32_t size)
{
    body.String(name).Int32(x).Int32(y).Int32(size).Int32(size);
    for (int i = 0; i < 8; ++i)
        body.Int32(0);  // no border, no padding
}

// One atlas: the shared material, its solid and outlined squares (and the default sprite for the first),
// pixel size 1, no replacement, pixel coordinates.
std::vector<uint8_t> ShellAtlasBody(int32_t holder, int32_t scriptLocalID, int32_t atlas)
{
    ObjectBodyWriter body;
    body.PPtr(0, holder).Bool(true).Align().PPtr(0, scriptLocalID).String("");
    body.PPtr(0, kAtlasTextureLocalID + 1);
    body.Int32(atlas == 0 ? 3 : 2);
    const std::string prefix = kSpritePrefixes[atlas];
    ShellSpriteFields(body, prefix + "Solid", atlas * kShellColumn, 0, kShellSquare);
    ShellSpriteFields(body, prefix + "Outline", atlas * kShellColumn, kShellOutlineTop, kShellSquare);
    if (atlas == 0)
        ShellSpriteFields(body, kDefaultSprite, 0, kShellDefaultTop, kShellDefaultSize);
    body.Float(1.0f).PPtr(0, 0).Int32(0).Int32(0);
    return body.Bytes();
}

// An object with its components as (class ID, local ID) pairs, on the default layer.
std::vector<uint8_t> ShellObjectBody(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                     bool active)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(active);
    return body.Bytes();
}

std::vector<uint8_t> ShellScriptBody(const char* className)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

// The boot screen's camera: a solid clear over the whole screen, orthographic, every layer.
std::vector<uint8_t> ShellCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2);
    body.Float(kBootClearColor[0]).Float(kBootClearColor[1]).Float(kBootClearColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(-10.0f).Float(10.0f).Float(60.0f).Bool(true).Align();
    body.Float(1.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// The UI root keeps one unit a pixel between 320 and 1536 pixels of screen height.
std::vector<uint8_t> ShellRootBody(int32_t gameObject, int32_t scriptLocalID)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
    body.Int32(0).Int32(720).Int32(320).Int32(1536);
    return body.Bytes();
}

std::vector<uint8_t> ShellBootControllerBody(int32_t gameObject, int32_t scriptLocalID, int32_t gunLevels,
                                             int32_t formations)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
    body.PPtr(0, gunLevels).PPtr(0, formations);
    return body.Bytes();
}

// The step behaviour; its script asset in this file (0) or in the first external file (1).
std::vector<uint8_t> ShellSceneStepBody(int32_t gameObject, int32_t scriptFile, int32_t scriptLocalID,
                                        const char* levelName, int32_t afterUpdates)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align().PPtr(scriptFile, scriptLocalID).String("");
    body.String(levelName).Int32(afterUpdates);
    return body.Bytes();
}

std::vector<uint8_t> ShellHeaderOnlyBody(int32_t gameObject, int32_t scriptLocalID)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
    return body.Bytes();
}

// A boot table's text asset from its kept source; empty (with a message) when it cannot be read.
std::vector<uint8_t> ShellTableBody(const char* name)
{
    const std::string path = std::string(ORVEL_SAMPLE_BOOT_TABLES_DIR) + "/" + name + ".tsv";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
    {
        fprintf(stderr, "orvel-sample-bundle: cannot read '%s'\n", path.c_str());
        return {};
    }
    ObjectBodyWriter body;
    body.String(name).String(text.str()).String(std::string("Assets/Boot/") + name + ".txt");
    return body.Bytes();
}
} // namespace

void AddAtlasResources(ObjectBodyWriter& body)
{
    for (int32_t atlas = 0; atlas < kAtlasCount; ++atlas)
    {
        std::string path = std::string("ui/atlases/") + kAtlasNames[atlas];
        for (char& c : path)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        body.String(path).PPtr(0, kFirstAtlasObjectLocalID + atlas * 3);
    }
}

int32_t AtlasResourceCount()
{
    return kAtlasCount;
}

bool AddUIAtlases(SerializedFileWriter& file, int32_t plainShaderLocalID, int32_t atlasScriptLocalID)
{
    const std::vector<uint8_t> texture = ShellTextureBody();
    if (texture.empty())
        return false;
    file.AddObject(kStartupCallScriptLocalID, kShellScriptClass, ShellScriptBody("SampleStartupCall"));
    file.AddObject(kAtlasTextureLocalID, kShellTextureClass, texture);
    file.AddObject(kAtlasTextureLocalID + 1, kShellMaterialClass, ShellMaterialBody(plainShaderLocalID));
    for (int32_t atlas = 0; atlas < kAtlasCount; ++atlas)
    {
        // Inactive holders, as prefabs are kept.
        const int32_t holder = kFirstAtlasObjectLocalID + atlas * 3;
        file.AddObject(holder, kShellGameObjectClass,
                       ShellObjectBody(kAtlasNames[atlas],
                                       {{kShellTransformClass, holder + 1}, {kShellBehaviourClass, holder + 2}}, false));
        file.AddObject(holder + 1, kShellTransformClass, TransformBody(holder, {}, 0));
        file.AddObject(holder + 2, kShellBehaviourClass, ShellAtlasBody(holder, atlasScriptLocalID, atlas));
    }
    file.AddObject(kBootControllerScriptLocalID, kShellScriptClass, ShellScriptBody("BootController"));
    file.AddObject(kSceneStepScriptLocalID, kShellScriptClass, ShellScriptBody("SampleSceneStep"));
    file.AddObject(kPumpScriptLocalID, kShellScriptClass, ShellScriptBody("NetMessagePump"));
    return true;
}

bool AddBootLevel(SerializedFileWriter& file, int32_t rootScriptLocalID)
{
    const int32_t id = kFirstBootObjectLocalID;
    const int32_t root = id, panels = id + 4, boot = id + 6, gunLevels = id + 10, formations = id + 11, pump = id + 12;
    const int32_t keptAudio = id + 15, keptEffects = id + 17, startupCall = id + 19;
    const int32_t musicSource = kKeptAudioSourceLocalID, soundManager = kKeptAudioSourceLocalID + 1;
    const std::vector<uint8_t> gunLevelsBody = ShellTableBody("gun_levels");
    const std::vector<uint8_t> formationsBody = ShellTableBody("formations");
    if (gunLevelsBody.empty() || formationsBody.empty())
        return false;
    // The UI root with its camera; its children are the panel container and the boot object.
    file.AddObject(root, kShellGameObjectClass,
                   ShellObjectBody("UI Root", {{kShellTransformClass, root + 1}, {kShellBehaviourClass, root + 2},
                                               {kShellCameraClass, root + 3}}, true));
    file.AddObject(root + 1, kShellTransformClass, TransformBody(root, {panels + 1, boot + 1}, 0));
    file.AddObject(root + 2, kShellBehaviourClass, ShellRootBody(root, rootScriptLocalID));
    file.AddObject(root + 3, kShellCameraClass, ShellCameraBody(root));
    file.AddObject(panels, kShellGameObjectClass,
                   ShellObjectBody(PanelPaths::kContainer, {{kShellTransformClass, panels + 1},
                                                           {kShellBehaviourClass, kContainerInputLocalID}}, true));
    file.AddObject(panels + 1, kShellTransformClass, TransformBody(panels, {}, root + 1));
    // The boot controller, and beside it the step that changes to the sign-in level.
    file.AddObject(boot, kShellGameObjectClass,
                   ShellObjectBody("Boot", {{kShellTransformClass, boot + 1}, {kShellBehaviourClass, boot + 2},
                                            {kShellBehaviourClass, boot + 3}, {kShellBehaviourClass, startupCall}},
                                   true));
    file.AddObject(boot + 1, kShellTransformClass, TransformBody(boot, {}, root + 1));
    file.AddObject(boot + 2, kShellBehaviourClass,
                   ShellBootControllerBody(boot, kBootControllerScriptLocalID, gunLevels, formations));
    file.AddObject(boot + 3, kShellBehaviourClass,
                   ShellSceneStepBody(boot, 0, kSceneStepScriptLocalID, kShellLevels[1], kSignInAfterUpdates));
    file.AddObject(gunLevels, kShellTextAssetClass, gunLevelsBody);
    file.AddObject(formations, kShellTextAssetClass, formationsBody);
    // The message pump, under a kept object so the server's messages reach every later level.
    file.AddObject(pump, kShellGameObjectClass,
                   ShellObjectBody("NetMessagePump", {{kShellTransformClass, pump + 1}, {kShellBehaviourClass, pump + 2}}, true));
    file.AddObject(pump + 1, kShellTransformClass, TransformBody(pump, {}, keptEffects + 1));
    file.AddObject(pump + 2, kShellBehaviourClass, ShellHeaderOnlyBody(pump, kPumpScriptLocalID));
    // The two objects the boot keeps across loads.
    // The kept audio carries the sound manager and its music source: the settings the boot reads set its volumes.
    file.AddObject(keptAudio, kShellGameObjectClass,
                   ShellObjectBody("KeptAudio", {{kShellTransformClass, keptAudio + 1}, {kShellAudioSourceClass, musicSource},
                                                 {kShellBehaviourClass, soundManager}},
                                   true));
    file.AddObject(keptAudio + 1, kShellTransformClass, TransformBody(keptAudio, {}, 0));
    file.AddObject(keptEffects, kShellGameObjectClass, GameObjectBody(keptEffects + 1, "KeptEffects"));
    file.AddObject(keptEffects + 1, kShellTransformClass, TransformBody(keptEffects, {pump + 1}, 0));
    // With a game server: the connection, before the step to the sign-in level goes on.
    file.AddObject(startupCall, kShellBehaviourClass, ShellHeaderOnlyBody(boot, kStartupCallScriptLocalID));
    file.AddObject(musicSource, kShellAudioSourceClass, samplesounds::AudioSourceBody(keptAudio, 0, false, false, 0.0f));
    file.AddObject(soundManager, kShellBehaviourClass, sampletable::TableScriptBody(keptAudio, sampletable::kSoundManagerScript));
    file.AddObject(kContainerInputLocalID, kShellBehaviourClass, samplepanels::ContainerInputBody(panels));
    return sampletable::TableBodiesComplete();
}

bool WriteShellLevel(const std::string& path, const char* levelName)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(1, kShellGameObjectClass,
                   ShellObjectBody(levelName, {{kShellTransformClass, 2}, {kShellBehaviourClass, 3}}, true));
    file.AddObject(2, kShellTransformClass, TransformBody(1, {}, 0));
    file.AddExternal("mainData");
    // The levels stay: the game's own messages move on from the lobby and the table.
    file.AddObject(3, kShellBehaviourClass, ShellSceneStepBody(1, 1, kSceneStepScriptLocalID, "", 0));
    if (strcmp(levelName, kShellLevels[1]) == 0)
        samplestartscreen::AddSignInScreen(file, 1);
    else if (strcmp(levelName, kShellLevels[2]) == 0 && !sampletable::AddLobbyLevel(file, 1))
        return false;
    else if (strcmp(levelName, kShellLevels[3]) == 0 && !sampletable::AddTableLevel(file, 1))
        return false;
    else if (strcmp(levelName, kShellLevels[4]) == 0 && !sampletable::AddPracticeLevel(file, 1))
        return false;
    return file.WriteToFile(path);
}
} // namespace sampleshell
