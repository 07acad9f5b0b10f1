// Builds the sample application bundle the player runs on:
//   orvel-sample-bundle [--empty-level | --boot | --refused-clip | --refused-avatar] BUNDLE_DIR
// --boot writes the game's boot bundle instead: its first level is the boot level, then the sign-in, lobby and
// table levels (Data/level0..level2).
// BUNDLE_DIR/Data/mainData holds the global managers and the first level's game objects;
// BUNDLE_DIR/Data/orvel default resources holds the built-in shaders and the default font;
// BUNDLE_DIR/Data/Managed/Metadata/global-metadata.dat describes the scripts compiled into the programs.
// BUNDLE_DIR/LaunchImage-*.png are the launch pictures the splash screen shows while the engine starts.
// Shader objects carry the texts of Tools/ShaderSources.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/SampleBundle/LaunchPictures.h"
#include "Tools/SampleBundle/SampleAnimatedSprite.h"
#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleEngineSprites.h"
#include "Tools/SampleBundle/SampleSpriteRenderers.h"
#include "Tools/SampleBundle/SampleFlatFish.h"
#include "Tools/SampleBundle/SampleFont.h"
#include "Tools/SampleBundle/SampleGUIDemo.h"
#include "Tools/SampleBundle/SampleGameSkin.h"
#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleMotion.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextObjects.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTables.h"
#include "Tools/SampleBundle/SampleToolkitText.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SampleBundle/SampleUITaps.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUILists.h"
#include "Tools/SampleBundle/SampleUIVolume.h"
#include "Tools/SampleBundle/SamplePhysicsObjects.h"
#include "Tools/SampleBundle/SampleCanvasForm.h"
#include "Tools/SampleBundle/SampleTileMap.h"
#include "Tools/SampleBundle/SampleCanvasUI.h"
#include "Tools/SampleBundle/SampleDecorFish.h"
#include "Tools/SampleBundle/SampleResourcePath.h"
#include "Tools/SampleBundle/SampleContacts2D.h"
#include "Tools/SampleBundle/SampleLegacyNet.h"
#include "Tools/SampleBundle/SampleLegacyParticles.h"
#include "Tools/SampleBundle/SampleParticleModules.h"
#include "Tools/SampleBundle/SampleStack2D.h"
#include "Tools/SampleBundle/SamplePool.h"
#include "Tools/SampleBundle/SampleSegmentWalker.h"
#include "Tools/SampleBundle/SampleWaypointExamples.h"
#include "Tools/SampleBundle/SampleBakedLighting.h"
#include "Tools/SampleBundle/SampleImageFilters.h"
#include "Tools/SampleBundle/SampleLightMeshes.h"
#include "Tools/SampleBundle/SampleSpotCookie.h"
#include "Tools/SampleBundle/SampleSkrimkitDemos.h"
#include "Tools/SampleBundle/SampleSpriteDemo.h"
#include "Tools/SampleBundle/SampleUIExamples.h"
#include "Tools/SampleBundle/SampleSceneDecor.h"
#include "Tools/SampleBundle/SampleShaker.h"
#include "Tools/SampleBundle/SampleShadows.h"
#include "Tools/SampleBundle/SampleTintedGlass.h"
#include "Tools/SampleBundle/SampleSocial.h"
#include "Tools/SampleBundle/SampleSpriteKinds.h"
#include "Tools/SampleBundle/SampleSpriteControls.h"
#include "Tools/SampleBundle/SampleSpriteUI.h"
#include "Tools/SampleBundle/SampleCanvasLists.h"
#include "Runtime/Input/KeyNames.h"
#include "Tools/SampleBundle/SampleSpriteLegacy.h"
#include "Runtime/Rendering/RendererAnimationBinding.h"
#include "Tools/SampleBundle/SampleAnimator.h"
#include "Tools/SampleBundle/SampleJoints.h"
#include "Tools/SampleBundle/SampleSystemFonts.h"
#include "Tools/SampleBundle/SampleSkyCamera.h"
#include "Tools/SampleBundle/SampleSkinnedArm.h"
#include "Tools/SampleBundle/SampleUIControls.h"
#include "Tools/SampleBundle/SampleDetailRooms.h"
#include "Tools/SampleBundle/SampleHalfResolution.h"
#include "Tools/SampleBundle/SampleReverbWebcam.h"
#include "Tools/SampleBundle/SampleProcedural.h"
#include "Tools/SampleBundle/SampleUIWidgets.h"
#include "Tools/SampleBundle/SampleWarningSign.h"
#include "Tools/SampleBundle/SampleSceneEffects.h"
#include "Tools/SampleBundle/SampleNavigation.h"
#include "Tools/SampleBundle/SampleTerrain.h"
#include "Tools/SampleBundle/SamplePathTween.h"
#include "Tools/SampleBundle/SampleStripRenderers.h"
#include "Tools/SampleBundle/SampleShell.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleBagWindow.h"
#include "Tools/SampleBundle/SampleLobbyMenu.h"
#include "Tools/SampleBundle/SampleRewards.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SamplePeriphery.h"
#include "Tools/SampleBundle/SamplePanelExtras.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleStartScreen.h"
#include "Tools/SampleBundle/SampleShaderText.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
bool MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST)
        return true;
    fprintf(stderr, "orvel-sample-bundle: cannot create '%s': %s\n", path.c_str(), strerror(errno));
    return false;
}

constexpr int32_t kInputManagerClassID = 13;

// A manager's body as the engine writes it, with every field at its default; false when this program
// has no such class.
bool DefaultBody(int32_t classID, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        fprintf(stderr, "orvel-sample-bundle: no class %d in this program\n", classID);
        return false;
    }
    // The input manager stores its axes' keys by name: without the name tables every key would be written empty.
    if (classID == kInputManagerClassID)
        BuildKeyNameMaps();
    object->Reset();
    // The sample's skinned arm is skinned on the GPU where the device offers it.
    if (classID == PlayerSettings::kClassID)
        static_cast<PlayerSettings*>(object)->gpuSkinning = true;
    WriteObjectToMemory(*object, bytes, 0);
    DeleteObjectImmediately(object);
    return true;
}

// The tags and layers: the built-in ones, the highlight layer the guided play lifts controls to, which the UI
// cameras draw, and the physics corner's layer, which only its camera draws.
std::vector<uint8_t> TagManagerBody()
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Orvel::TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    object->Reset();
    // The name tables exist once the class is set up; without them every layer would be written unnamed.
    Orvel::TagManager::InitializeClass();
    Orvel::TagManager::ResetToBuiltins();
    Orvel::TagManager::RegisterLayer(sampleuiscene::kHighlightLayer, sampleuiscene::kHighlightLayerName);
    Orvel::TagManager::RegisterLayer(sampleuiscene::kFishHighlightLayer, sampleuiscene::kFishHighlightLayerName);
    Orvel::TagManager::RegisterLayer(samplephysics::kCornerLayer, samplephysics::kCornerLayerName);
    WriteObjectToMemory(*object, bytes, 0);
    DeleteObjectImmediately(object);
    Orvel::TagManager::ResetToBuiltins();
    return bytes;
}

// The synthesised sounds: a 440 Hz tone and a rising sweep, each as WAV and as Ogg Vorbis.
void AddAudioClips(SerializedFileWriter& file, int64_t firstLocalID)
{
    constexpr int32_t kRate = 48000;
    const std::vector<float> tone = synth::Tone(440.0f, 0.5f, kRate, 1, kRate);
    const std::vector<float> sweep = synth::Sweep(220.0f, 880.0f, 0.5f, kRate, kRate * 2);
    const std::pair<const char*, const std::vector<float>*> sounds[] = {{"Tone440", &tone}, {"Sweep", &sweep}};
    int64_t id = firstLocalID;
    for (const auto& [name, frames] : sounds)
    {
        file.AddObject(id++, 83, samplesounds::AudioClipBody(std::string(name) + "Wav", audio::kTypeWav,
                                               synth::EncodeWav(*frames, 1, kRate, synth::kWavPcm16)));
        file.AddObject(id++, 83, samplesounds::AudioClipBody(std::string(name) + "Ogg", audio::kTypeOggVorbis,
                                               synth::EncodeOgg(*frames, 1, kRate, 0.4f)));
    }
}

struct SampleShader
{
    int64_t localID;
    const char* name;       // the name the text declares, under which the ScriptMapper lists it
    const char* objectName;
    const char* sourceFile;
};

// The shaders of the game data, named in its ScriptMapper.
const SampleShader kSampleShaders[] = {
    {11, "Diffuse", "Normal-Diffuse", "Diffuse.shader"},
};

// The UI toolkit's shaders: the plain one and its cut and feathered clip variants, found by name by the
// toolkit's draw calls (local IDs above the level's objects).
const SampleShader kToolkitShaders[] = {
    {200, "Pexa/Plain Colored", "Pexa-PlainColored", "PexaPlainColored.shader"},
    {201, "Pexa/Plain Colored (Cut)", "Pexa-PlainColoredCut", "PexaPlainColoredCut.shader"},
    {202, "Pexa/Plain Colored (Feathered)", "Pexa-PlainColoredFeathered", "PexaPlainColoredFeathered.shader"},
};

// The built-in shaders at the local IDs of the built-in resource table.
const SampleShader kBuiltinShaders[] = {
    {17, "Hidden/ErrorShader", "Internal-ErrorShader", "ErrorShader.shader"},
    {60, "Hidden/Shadow-ScreenBlur", "Shadow-ScreenBlur", "ShadowScreenBlur.shader"},
    {61, "Hidden/Camera-DepthTexture", "Camera-DepthTexture", "CameraDepthTexture.shader"},
    {62, "Hidden/Camera-DepthNormalTexture", "Camera-DepthNormalTexture", "CameraDepthNormalTexture.shader"},
    {63, "Hidden/Internal-PrePassLighting", "Internal-PrePassLighting", "InternalPrePassLighting.shader"},
    {64, "Hidden/Internal-PrePassCollectShadows", "Internal-PrePassCollectShadows", "InternalPrePassCollectShadows.shader"},
    {65, "Hidden/Internal-CombineDepthNormals", "Internal-CombineDepthNormals", "InternalCombineDepthNormals.shader"},
    {66, "Hidden/BlitCopy", "Internal-BlitCopy", "BlitCopy.shader"},
    {67, "Hidden/Shadow-ScreenBlurRotated", "Shadow-ScreenBlurRotated", "ShadowScreenBlurRotated.shader"},
    {68, "Hidden/ClearShader", "Internal-Clear", "ClearShader.shader"},
    {102, "Hidden/Internal-Flare", "Internal-Flare", "InternalFlare.shader"},
    {105, "Hidden/Internal-Halo", "Internal-Halo", "InternalHalo.shader"},
};

// The demo level's sky faces and the quad showing the sky camera's texture, before their objects.
const SampleShader kSkyCameraShaders[] = {
    {sampleskycamera::kSkyShaderLocalID, "Sample/Sky Faces", "Sample-SkyFaces", "SampleSkyFaces.shader"},
    {sampleskycamera::kQuadShaderLocalID, "Sample/Unlit Texture", "Sample-UnlitTexture", "UnlitTexture.shader"},
};

// The screen GUI's shaders, after the canvas UI's (local IDs ascend through the file).
const SampleShader kGUIShaders[] = {
    {9000, "Hidden/Internal-GUITextureClip", "Internal-GUITextureClip", "GUITextureClip.shader"},
    {9001, "Hidden/Internal-GUITextureClipText", "Internal-GUITextureClipText", "GUITextureClipText.shader"},
    {9002, "Hidden/Internal-GUITexture", "Internal-GUITexture", "GUITexture.shader"},
};

// The terrain's splat shaders, found by name when a terrain has no material template, after the screen GUI's.
const SampleShader kTerrainShaders[] = {
    {9160, "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Splatmap-FirstPass", "TerrainSplatFirstPass.shader"},
    {9161, "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Splatmap-AddPass", "TerrainSplatAddPass.shader"},
    {9162, "Hidden/TerrainEngine/Splatmap/BaseMap", "Splatmap-BaseMap", "TerrainBaseMap.shader"},
};
// The material template's shader: the first pass under its own name, naming the add pass and the base map
// shader as its dependencies.
const SampleShader kTerrainTemplateShader = {9163, "Nature/Terrain/Diffuse", "Splatmap-Diffuse", "TerrainSplatFirstPass.shader"};
// The detail shaders, one per detail render mode, found by name by the terrains' detail renderers.
const SampleShader kTerrainDetailShaders[] = {
    {9164, "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Details-BillboardWaving",
     "TerrainDetailBillboard.shader"},
    {9165, "Hidden/TerrainEngine/Details/Vertexlit", "Details-Vertexlit", "TerrainDetailVertexlit.shader"},
    {9166, "Hidden/TerrainEngine/Details/WavingDoublePass", "Details-Waving", "TerrainDetailWaving.shader"},
    // The far trees' quads, found by name by the tree renderers.
    {9167, "Hidden/TerrainEngine/BillboardTree", "BillboardTree", "TerrainBillboardTree.shader"},
};

std::string TerrainTemplateShaderText()
{
    std::string text = ReadShaderSource(kTerrainTemplateShader.sourceFile);
    const std::string from = "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\"";
    const size_t at = text.find(from);
    const size_t fallback = text.rfind("    Fallback Off");
    if (at == std::string::npos || fallback == std::string::npos)
        return std::string();
    text.insert(fallback, "    Dependency \"AddPassShader\" = \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\"\n"
                          "    Dependency \"BaseMapShader\" = \"Hidden/TerrainEngine/Splatmap/BaseMap\"\n");
    text.replace(at, from.size(), std::string("Shader \"") + kTerrainTemplateShader.name + "\"");
    return text;
}

// The canvas UI's default shaders, under the early names of the built-in resource table; the script mapper names
// them through the built-in resources, the main data's first external file.
const SampleShader kUIShaders[] = {
    {2746, "UI/Default", "UI/UI-Default", "UIDefault.shader"},
    {2747, "UI/Default Font", "UI/UI-DefaultFont", "UIDefaultFont.shader"},
};
constexpr int32_t kBuiltinResourcesFileID = 1;
// The built-in shaders the script mapper names (found by name by the halo manager and the flare table).
const int64_t kEffectShaderLocalIDs[] = {102, 105};

// The default font's shader, between its material and the font (local IDs ascend through the file).
const SampleShader kFontShader[] = {
    {samplefont::kShaderLocalID, "Hidden/Font Text", "Font", "Font.shader"},
};

// The sprite renderers' default shader, before its material (the last built-in objects).
const SampleShader kDefaultSpriteShader[] = {
    {samplespriterenderers::kDefaultShaderLocalID, "Sprites/Default", "Sprites-Default", "SpritesDefault.shader"},
};

// The sprite toolkit's shader, drawing the sample sprite (after the config tables).
// The skinned arm's shader, kept in its level: the vertex colours, unlit.
const SampleShader kArmShader = {sampleskinnedarm::kShaderLocalID, "Skrimkit/Blend Vertex Color",
                                 "Skrimkit-BlendVertexColor", "SkrimkitBlendVertexColor.shader"};
const SampleShader kSpriteShader[] = {
    {samplesprites::kShaderLocalID, "Skrimkit/Blend Vertex Color", "Skrimkit-BlendVertexColor", "SkrimkitBlendVertexColor.shader"},
};

// The glass pane's shader, before its material and object.
const SampleShader kTintedGlassShader[] = {
    {sampletintedglass::kShaderLocalID, "Sample/Tinted Glass", "Sample-TintedGlass", "TintedGlass.shader"},
};

// The particle shaders, before the particle textures and materials (the last objects of the main data).
const SampleShader kParticleShaders[] = {
    {sampleparticles::kAdditiveShaderLocalID, "Particles/Additive", "Particles-Additive", "ParticlesAdditive.shader"},
    {sampleparticles::kAlphaBlendedShaderLocalID, "Particles/Alpha Blended", "Particles-AlphaBlended",
     "ParticlesAlphaBlended.shader"},
};

bool AddShaders(SerializedFileWriter& file, const SampleShader* shaders, size_t count)
{
    for (size_t i = 0; i < count; i++)
    {
        const std::string text = ReadShaderSource(shaders[i].sourceFile);
        if (text.empty())
            return false;
        file.AddObject(shaders[i].localID, Shader::kClassID, ShaderBody(shaders[i].objectName, text));
    }
    return true;
}

// The sprite toolkit's shader is listed where the data holds it: its runtime-built collections find it by name.
std::vector<uint8_t> ScriptMapperBody(bool withSpriteShader)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(std::size(kSampleShaders) + std::size(kToolkitShaders) + std::size(kUIShaders) +
                                    std::size(kTerrainShaders) + 1 + std::size(kTerrainDetailShaders) +
                                    std::size(kEffectShaderLocalIDs) +
                                    (withSpriteShader ? std::size(kSpriteShader) : 0)));
    for (const SampleShader& shader : kSampleShaders)
        body.PPtr(0, static_cast<int32_t>(shader.localID)).String(shader.name);
    for (const SampleShader& shader : kToolkitShaders)
        body.PPtr(0, static_cast<int32_t>(shader.localID)).String(shader.name);
    if (withSpriteShader)
        for (const SampleShader& shader : kSpriteShader)
            body.PPtr(0, static_cast<int32_t>(shader.localID)).String(shader.name);
    for (const SampleShader& shader : kUIShaders)
        body.PPtr(kBuiltinResourcesFileID, static_cast<int32_t>(shader.localID)).String(shader.name);
    for (const SampleShader& shader : kTerrainShaders)
        body.PPtr(kBuiltinResourcesFileID, static_cast<int32_t>(shader.localID)).String(shader.name);
    body.PPtr(kBuiltinResourcesFileID, static_cast<int32_t>(kTerrainTemplateShader.localID))
        .String(kTerrainTemplateShader.name);
    for (const SampleShader& shader : kTerrainDetailShaders)
        body.PPtr(kBuiltinResourcesFileID, static_cast<int32_t>(shader.localID)).String(shader.name);
    // The halo and flare shaders, which the halo manager and the flare table find by name.
    for (const int64_t localID : kEffectShaderLocalIDs)
        for (const SampleShader& shader : kBuiltinShaders)
            if (shader.localID == localID)
                body.PPtr(kBuiltinResourcesFileID, static_cast<int32_t>(localID)).String(shader.name);
    return body.Bytes();
}

// The script manager: the sample's script assets (the logger, the toolkit camera, the UI atlas and font, the
// sprite toolkit's, the waypoint kit's, the UI screen's and the shell's boot level's) and the three script
// assemblies.
std::vector<uint8_t> MonoManagerBody(int32_t scriptPathID, int32_t cameraScriptPathID)
{
    ObjectBodyWriter body;
    body.Int32(22).PPtr(0, scriptPathID).PPtr(0, cameraScriptPathID);
    body.PPtr(0, sampleatlas::kAtlasScriptLocalID).PPtr(0, sampleatlas::kFontScriptLocalID);
    body.PPtr(0, samplesprites::kCollectionScriptLocalID).PPtr(0, samplesprites::kSpriteScriptLocalID);
    body.PPtr(0, samplesprites::kFontScriptLocalID).PPtr(0, samplesprites::kTextMeshScriptLocalID);
    body.PPtr(0, sampleanimatedsprite::kAnimationScriptLocalID).PPtr(0, sampleanimatedsprite::kAnimatorScriptLocalID);
    body.PPtr(0, samplemotion::kRegistryScriptLocalID).PPtr(0, samplemotion::kPathScriptLocalID);
    body.PPtr(0, samplemotion::kMoverScriptLocalID);
    body.PPtr(0, sampleuiscene::kRootScriptLocalID).PPtr(0, sampleuiscene::kCameraScriptLocalID);
    body.PPtr(0, sampleuiscene::kPanelScriptLocalID).PPtr(0, sampleuiscene::kSpriteScriptLocalID);
    body.PPtr(0, sampleuilabels::kLabelScriptLocalID);
    body.PPtr(0, sampleshell::kBootControllerScriptLocalID).PPtr(0, sampleshell::kSceneStepScriptLocalID);
    body.PPtr(0, sampleshell::kPumpScriptLocalID).PPtr(0, sampleshell::kStartupCallScriptLocalID);
    body.Int32(4).String("OrvelEngine.dll").String("OrvelEngine.UI.dll").String("Assembly-CSharp-firstpass.dll");
    body.String("Assembly-CSharp.dll");
    return body.Bytes();
}

// The script asset of SampleLogger (global namespace, the game's assembly).
std::vector<uint8_t> SampleScriptBody()
{
    ObjectBodyWriter body;
    body.String("SampleLogger").Int32(0).UInt32Value(0).String("SampleLogger").String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

// The script asset of the sprite toolkit's camera (global namespace, the toolkits' assembly).
std::vector<uint8_t> ToolkitCameraScriptBody()
{
    ObjectBodyWriter body;
    body.String("skrimCamera").Int32(0).UInt32Value(0).String("skrimCamera").String("").String("Assembly-CSharp-firstpass.dll");
    body.Bool(false);
    return body.Bytes();
}

// "Main Camera" with its transform, camera, audio listener and toolkit camera, tagged "MainCamera" (tag 5).
std::vector<uint8_t> CameraGameObjectBody(int32_t transformPathID, int32_t cameraPathID, int32_t listenerPathID,
                                          int32_t toolkitCameraPathID)
{
    ObjectBodyWriter body;
    body.Int32(4).Int32(4).PPtr(0, transformPathID).Int32(20).PPtr(0, cameraPathID).Int32(81).PPtr(0, listenerPathID);
    body.Int32(114).PPtr(0, toolkitCameraPathID);
    body.UInt32Value(0).String("Main Camera").Int16(5).Bool(true);
    return body.Bytes();
}

// The toolkit camera on "Main Camera", stored in the first layout: on awake it upgrades itself (and says so in the
// log), taking the engine camera's perspective (60 degrees), so the level's 3D objects show as before.
std::vector<uint8_t> ToolkitCameraBody(int32_t gameObjectPathID, int32_t scriptPathID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObjectPathID).Bool(true).Align().PPtr(0, scriptPathID).String("");
    body.Int32(0);                                                    // layout version
    body.Int32(1).Float(10.0f).Float(100.0f).Int32(1).Int32(0).Int32(0).Float(60.0f); // setup: perspective
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);             // its viewport
    body.Int32(1).String("Default").Int32(2).Int32(0).Int32(0);      // one rule, for any screen
    body.Float(4.0f).Float(3.0f).Float(1.0f).Float(0.0f).Float(0.0f).Int32(3).Int32(1); // fit inside, centred
    body.PPtr(0, 0).Int32(960).Int32(640).Bool(false).Align();        // no parent, native size, no clipping
    body.Float(0.0f).Float(0.0f).Float(100.0f).Float(100.0f);         // viewport region
    body.Float(1.0f).Int32(960).Int32(640);                           // zoom, preview size
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);             // the full-screen rectangle
    return body.Bytes();
}

// An enabled behaviour without fields of its own (the audio listener).
std::vector<uint8_t> EnabledBehaviourBody(int32_t gameObjectPathID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObjectPathID).Bool(true).Align();
    return body.Bytes();
}

// "Music" with its transform and audio source.
std::vector<uint8_t> MusicBody(int32_t transformPathID, int32_t sourcePathID)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(4).PPtr(0, transformPathID).Int32(82).PPtr(0, sourcePathID);
    body.UInt32Value(0).String("Music").Int16(0).Bool(true);
    return body.Bytes();
}

// The audio source on "Music": the clip played on awake, looping, at full volume, panned to -0.5, out of the
// reverb zone.
std::vector<uint8_t> MusicSourceBody(int32_t gameObjectPathID, int32_t clipPathID)
{
    return samplesounds::AudioSourceBody(gameObjectPathID, clipPathID, true, true, -0.5f, true);
}

// The main camera: solid-colour clear over the whole screen, drawing every layer but the UI screen's.
std::vector<uint8_t> MainCameraBody(int32_t gameObjectPathID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObjectPathID).Bool(true).Align();
    body.UInt32Value(2);                                         // clear flags: solid colour
    body.Float(0.9f).Float(0.55f).Float(0.1f).Float(1.0f);       // background colour
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);        // normalized viewport rectangle
    body.Float(0.3f).Float(1000.0f).Float(60.0f).Bool(false).Align(); // near, far, field of view, orthographic
    body.Float(5.0f).Float(-1.0f).UInt32Value(~((1u << sampleuiscene::kUILayer) | (1u << samplephysics::kCornerLayer)));
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);                    // rendering path, target texture, display
    body.Bool(false).Bool(true).Align().Float(10.0f).Float(0.022f); // HDR, occlusion culling, stereo
    return body.Bytes();
}

// "Board" with its transform and the sample script.
std::vector<uint8_t> BoardBody(int32_t transformPathID, int32_t scriptComponentPathID)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(4).PPtr(0, transformPathID).Int32(114).PPtr(0, scriptComponentPathID);
    body.UInt32Value(0).String("Board").Int16(0).Bool(true);
    return body.Bytes();
}

// The script component on "Board": enabled, its script, no name of its own, then the script's fields
// with values unlike the constructor's.
std::vector<uint8_t> SampleLoggerBody(int32_t gameObjectPathID, int32_t scriptPathID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObjectPathID).Bool(true).Align().PPtr(0, scriptPathID).String("");
    body.String("hello from the bundle").Int32(3);
    return body.Bytes();
}

// The built-in shaders, the plain text material "Font.mat" and the default font "Arial.ttf" (DejaVu Sans
// embedded) with its material and texture.
bool WriteBuiltinResources(const std::string& path)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    if (!AddShaders(file, kBuiltinShaders, std::size(kBuiltinShaders)) || !AddShaders(file, kUIShaders, std::size(kUIShaders)) ||
        !AddShaders(file, kGUIShaders, std::size(kGUIShaders)) ||
        !AddShaders(file, kTerrainShaders, std::size(kTerrainShaders)))
        return false;
    const std::string terrainTemplate = TerrainTemplateShaderText();
    if (terrainTemplate.empty())
        return false;
    file.AddObject(kTerrainTemplateShader.localID, Shader::kClassID,
                   ShaderBody(kTerrainTemplateShader.objectName, terrainTemplate));
    if (!AddShaders(file, kTerrainDetailShaders, std::size(kTerrainDetailShaders)))
        return false;
    file.AddObject(samplefont::kFontMatLocalID, 21, samplefont::FontMatBody());
    if (!samplespotcookie::AddSoftCookie(file))
        return false;
    const std::vector<uint8_t> font = samplefont::FontBody(ORVEL_DEFAULT_FONT_FILE);
    const std::vector<uint8_t> texture = samplefont::TextureBody();
    if (font.empty() || texture.empty())
        return false;
    file.AddObject(samplefont::kMaterialLocalID, 21, samplefont::MaterialBody());
    if (!AddShaders(file, kFontShader, std::size(kFontShader)))
        return false;
    file.AddObject(samplefont::kFontLocalID, 128, font);
    file.AddObject(samplefont::kTextureLocalID, 28, texture);
    if (!samplelightmeshes::AddLightMeshes(file) || !samplewarningsign::AddWarningSign(file))
        return false;
    if (!AddShaders(file, kDefaultSpriteShader, std::size(kDefaultSpriteShader)))
        return false;
    samplespriterenderers::AddDefaultSpriteMaterial(file);
    if (!samplegameskin::AddGameSkin(file))
        return false;
    return file.WriteToFile(path);
}

// The animation clips from their text sources, under their resource names: the sample cube's turn in the
// sample bundle, the fish's and the cannon's clips in the boot bundle.
struct SampleClip
{
    int32_t localID;
    const char* resource;
    const char* source;
};
const SampleClip kSampleClips[] = {{1200, "sample/cubeturn", "CubeTurn.clip"}};
// --refused-clip: a clip of that name whose muscle clip's streamed words end inside a frame.
const SampleClip kRefusedSampleClips[] = {{1200, "sample/cubeturn", "RefusedCubeTurn.clip"}};
bool s_RefusedClip = false;
const SampleClip kBootClips[] = {{1800, "fish/swim", "FishSwim.clip"},
                                 {1801, "fish/hit", "FishHit.clip"},
                                 {1802, "fish/die", "FishDie.clip"},
                                 {1803, "cannon/fire", "CannonFire.clip"}};

bool AddAnimationClips(SerializedFileWriter& file, const SampleClip* clips, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const std::string path = std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + clips[i].source;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> body;
        std::string error;
        if (!in || !AnimationClipFixtureBody(text.str(), body, error))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot build the clip from '%s': %s\n", path.c_str(),
                    error.empty() ? "cannot read it" : error.c_str());
            return false;
        }
        file.AddObject(clips[i].localID, 74, body);
    }
    return true;
}

// The rigs from their text sources: the fish's and the cannon's generic rigs in the boot bundle, the humanoid
// sample figure in the sample bundle.
struct SampleRig
{
    int32_t localID;
    const char* source;
};
const SampleRig kBootRigs[] = {{1810, "FishRig.avatar"}, {1811, "CannonRig.avatar"}};
const SampleRig kSampleRigs[] = {{1201, "SampleFigure.avatar"}};
// --refused-avatar: the figure with a node whose parent comes after it.
const SampleRig kRefusedSampleRigs[] = {{1201, "RefusedSampleFigure.avatar"}};
bool s_RefusedAvatar = false;

bool AddAvatars(SerializedFileWriter& file, const SampleRig* rigs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const std::string path = std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + rigs[i].source;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> body;
        std::string error;
        if (!in || !AvatarFixtureBody(text.str(), body, error))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot build the avatar from '%s': %s\n", path.c_str(),
                    error.empty() ? "cannot read it" : error.c_str());
            return false;
        }
        file.AddObject(rigs[i].localID, 90, body);
    }
    return true;
}

// The boot bundle's animator controllers from their text sources (local IDs from 2150), over the clips above.
const SampleClip kBootControllers[] = {{2150, "fish/controller", "FishController.controller"},
                                       {2151, "cannon/controller", "CannonController.controller"}};
// The gun upgrade effect's pulse and its controller (local IDs 5400 and 5401).
const SampleClip kUpgradeEffectClips[] = {{5400, "guns/upgrade", "GunUpgradePulse.clip"}};
const SampleClip kUpgradeEffectControllers[] = {{5401, "guns/upgradecontroller", "GunUpgradeEffect.controller"}};

bool AddAnimatorControllers(SerializedFileWriter& file, const SampleClip* controllers, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const std::string path = std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + controllers[i].source;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> body;
        std::string error;
        if (!in || !AnimatorControllerFixtureBody(text.str(), body, error))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot build the controller from '%s': %s\n", path.c_str(),
                    error.empty() ? "cannot read it" : error.c_str());
            return false;
        }
        file.AddObject(controllers[i].localID, 91, body);
    }
    return true;
}

void AddClipResources(ObjectBodyWriter& body, const SampleClip* clips, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        body.String(clips[i].resource).PPtr(0, clips[i].localID);
}

constexpr int kBuildSettingsDynamicBatchingFlag = 4;
constexpr int kBuildSettingsMouseEventsFlag = 6;

// The boot bundle lists the shell's levels; the sample bundle its main level and the demo levels after it.
std::vector<uint8_t> BuildSettingsBody(bool boot)
{
    ObjectBodyWriter body;
    if (boot)
    {
        body.Int32(static_cast<int32_t>(std::size(sampleshell::kShellLevels)));
        for (const char* level : sampleshell::kShellLevels)
            body.String(std::string("Assets/") + level + ".scene");
    }
    else
        body.Int32(35)
            .String("Assets/Main.scene")
            .String(std::string("Assets/") + sampleskinnedarm::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleshadows::kLevelName + ".scene")
            .String(std::string("Assets/") + samplecanvasui::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleuicontrols::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleguidemo::kLevelName + ".scene")
            .String(std::string("Assets/") + samplelegacynet::kServerLevelName + ".scene")
            .String(std::string("Assets/") + samplelegacynet::kClientLevelName + ".scene")
            .String(std::string("Assets/") + sampleterrain::kLevelName + ".scene")
            .String(std::string("Assets/") + samplelegacyparticles::kLevelName + ".scene")
            .String(std::string("Assets/") + samplesceneeffects::kLevelName + ".scene")
            .String(std::string("Assets/") + samplehalfresolution::kLevelName + ".scene")
            .String(std::string("Assets/") + samplesocial::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleuiwidgets::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleparticlemodules::kLevelName + ".scene")
            .String(std::string("Assets/") + samplenavigation::kLevelName + ".scene")
            .String(std::string("Assets/") + samplesystemfonts::kLevelName + ".scene")
            .String(std::string("Assets/") + samplespritelegacy::kLevelName + ".scene")
            .String(std::string("Assets/") + sampledetailrooms::kLevelName + ".scene")
            .String(std::string("Assets/") + samplespritekinds::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleanimator::kLevelName + ".scene")
            .String(std::string("Assets/") + samplespriteui::kLevelName + ".scene")
            .String(std::string("Assets/") + samplespritecontrols::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleprocedural::kLevelName + ".scene")
            .String(std::string("Assets/") + samplecanvaslists::kLevelName + ".scene")
            .String(std::string("Assets/") + samplecanvasform::kLevelName + ".scene")
            .String(std::string("Assets/") + sampletilemap::kLevelName + ".scene")
            .String(std::string("Assets/") + samplewaypointexamples::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleskrimkitdemos::kLevelName + ".scene")
            .String(std::string("Assets/") + samplespritedemo::kLevelName + ".scene")
            .String(std::string("Assets/") + sampleuiexamples::kLevelName + ".scene")
            .String(std::string("Assets/") + samplebakedlighting::kLevelName + ".scene")
            .String(std::string("Assets/") + samplebakedlighting::kAnnexLevelName + ".scene")
            .String(std::string("Assets/") + sampleimagefilters::kLevelName + ".scene")
            .String(std::string("Assets/") + samplejoints::kLevelName + ".scene");
    // Embedded, shadows, soft shadows, local-light shadows, dynamic batching (on in the boot bundle: the game's
    // table draws hundreds of small sprites of one atlas), debug build, script mouse events (on in the sample
    // bundle: its GUI demo's panel counts taps through them), the head-mounted display plugin.
    for (int i = 0; i < 8; i++)
        body.Bool((i == kBuildSettingsMouseEventsFlag && !boot) || (i == kBuildSettingsDynamicBatchingFlag && boot));
    body.Align().String("4.6.1f1").Int32(0);
    return body.Bytes();
}

// The resources folder's entries: the cube mesh under "sample/cube", the notes text asset under
// "sample/notes", the UI toolkit's sample atlas and bitmap font under "ui/sampleatlas" and "ui/samplefont"; in the
// boot bundle also the game's sounds under "sound/clip_<row>".
const int32_t kSampleNotesPathID = 50;
// The toolkit camera's script asset and component, after the level's text objects.
const int32_t kToolkitCameraScriptPathID = 80;
const int32_t kToolkitCameraPathID = 81;
const int32_t kSampleCubePathID = 51;
// The navigation layers manager: after the first level's objects (20..33) in the main bundle, after the script
// manager's script in the others.
const int32_t kNavMeshLayersPathID = 34;
const int32_t kPhysics2DSettingsPathID = 35;

// The config tables' text assets, from local ID 300 in file-name order, under "tables/<name>".
const int32_t kSampleTablesPathID = 300; // after the UI toolkit's shaders (200..)

std::vector<uint8_t> ResourceManagerBody(const std::vector<sampletables::SampleTable>& tables, bool gameSounds)
{
    ObjectBodyWriter body;
    const auto panels = samplepanels::PanelResources();
    const size_t clipCount =
        gameSounds ? std::size(kBootClips) + std::size(kBootControllers) : std::size(kSampleClips);
    body.Int32(4 + static_cast<int32_t>(tables.size() + panels.size() + clipCount) + sampleshell::AtlasResourceCount() +
               (gameSounds ? samplesounds::GameSoundResourceCount() + sampletable::DecorFishResourceCount() +
                                     sampletable::TablePanelResourceCount()
                          : samplespritedemo::SpriteDemoResourceCount()));
    body.String("sample/cube").PPtr(0, kSampleCubePathID).String("sample/notes").PPtr(0, kSampleNotesPathID);
    body.String("ui/sampleatlas").PPtr(0, sampleatlas::kAtlasObjectLocalID);
    body.String("ui/samplefont").PPtr(0, sampleatlas::kFontObjectLocalID);
    for (size_t i = 0; i < tables.size(); ++i)
    {
        // Resource paths are found in lower case; the asset keeps its name (a language table's is the language's).
        const std::string path = SampleResourcePath("tables/" + tables[i].name);
        body.String(path).PPtr(0, kSampleTablesPathID + static_cast<int32_t>(i));
    }
    for (const auto& [path, localID] : panels)
        body.String(path).PPtr(0, localID);
    sampleshell::AddAtlasResources(body);
    if (gameSounds)
        samplesounds::AddGameSoundResources(body);
    if (gameSounds)
    {
        AddClipResources(body, kBootClips, std::size(kBootClips));
        AddClipResources(body, kBootControllers, std::size(kBootControllers));
        sampletable::AddDecorFishResources(body);
        sampletable::AddTablePanelResources(body);
    }
    else
        AddClipResources(body, kSampleClips, std::size(kSampleClips));
    if (!gameSounds)
        samplespritedemo::AddSpriteDemoResources(body);  // the toolkit's settings and the sprite demo's variant
    body.Int32(0);  // no dependency records
    return body.Bytes();
}

std::vector<uint8_t> SampleNotesBody()
{
    ObjectBodyWriter body;
    body.String("notes").String("notes from the sample resources\nsecond line\n").String("Assets/Resources/Sample/Notes.txt");
    return body.Bytes();
}

// The cube mesh "Cube" (24 vertices, 12 triangles), stored compressed at level 2 so that loading it
// unpacks the compressed record, and marked for a cooked collision mesh (cooked while it loads); empty (with a
// message) when its text cannot be read or built.
std::vector<uint8_t> SampleCubeBody() { return MeshFixtureBodyFromFile(ORVEL_SAMPLE_MESH_SOURCE, 2, "usage 4\n"); }

// The level the main data holds.
enum class SampleFirstLevel
{
    kMain,
    kEmpty,
    kBoot
};

bool WriteMainData(const std::string& path, SampleFirstLevel firstLevel)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    bool complete = true;
    auto addDefault = [&](int64_t localID, int32_t classID) {
        std::vector<uint8_t> body;
        complete = DefaultBody(classID, body) && complete;
        file.AddObject(localID, static_cast<uint16_t>(classID), body);
    };
    // Global managers, local IDs ascending: player settings, input, build settings, graphics and quality
    // settings, the script mapper, tags and layers, time, delayed calls and resources; the audio manager,
    // its clips, the physics manager and the script manager follow the sample shader; the 2D physics settings follow
    // the navigation layers.
    addDefault(1, 129);
    addDefault(2, kInputManagerClassID);
    file.AddObject(3, 141, BuildSettingsBody(firstLevel == SampleFirstLevel::kBoot));
    addDefault(4, 30);
    addDefault(5, 47);
    file.AddObject(6, ScriptMapper::kClassID, ScriptMapperBody(firstLevel != SampleFirstLevel::kEmpty));
    file.AddObject(7, 78, TagManagerBody());
    addDefault(8, 5);
    addDefault(9, 98);
    std::vector<sampletables::SampleTable> tables;
    if (!sampletables::ReadSampleTables(tables))
        return false;
    file.AddObject(10, 147, ResourceManagerBody(tables, firstLevel == SampleFirstLevel::kBoot));
    if (!complete)
        return false;
    if (!AddShaders(file, kSampleShaders, std::size(kSampleShaders)))
        return false;
    addDefault(12, 11); // the audio manager, after the sample shader
    if (!complete)
        return false;
    AddAudioClips(file, 13);
    file.AddObject(17, 55, samplephysics::PhysicsManagerBody()); // the physics manager, after the clips
    file.AddObject(18, 116, MonoManagerBody(19, kToolkitCameraScriptPathID)); // the script manager and its script
    file.AddObject(19, 115, SampleScriptBody());
    // The toolkit's shaders and then the config tables close the file (local IDs ascend through it), with or
    // without the level: the resource manager lists the tables either way.
    const auto addTables = [&file, &tables] {
        for (size_t i = 0; i < tables.size(); ++i)
            file.AddObject(kSampleTablesPathID + static_cast<int32_t>(i), 49, sampletables::SampleTableBody(tables[i]));
        samplesprites::AddToolkitScripts(file);  // listed by the script manager
        return true;
    };
    // The UI toolkit's sample atlas and bitmap font (local IDs 100..109) come before its shaders; the atlas picture
    // is also written beside the main data.
    const std::string atlasPicture = path.substr(0, path.rfind('/') + 1) + sampleatlas::kPngFileName;
    const auto addAtlasAndFont = [&file, &atlasPicture] {
        return sampleatlas::AddAtlasAndFont(file, static_cast<int32_t>(kToolkitShaders[0].localID), atlasPicture);
    };
    // The shell's five UI atlases close the file (local IDs from 860), in every bundle.
    const auto addShellAtlases = [&file] {
        return sampleshell::AddUIAtlases(file, static_cast<int32_t>(kToolkitShaders[0].localID),
                                         sampleatlas::kAtlasScriptLocalID);
    };
    if (firstLevel != SampleFirstLevel::kMain)
    {
        file.AddObject(kNavMeshLayersPathID, 126, samplenavigation::NavMeshLayersBody());
        addDefault(kPhysics2DSettingsPathID, 19);
        if (!complete)
            return false;
        file.AddObject(kToolkitCameraScriptPathID, 115, ToolkitCameraScriptBody());  // listed by the script manager
        if (!addAtlasAndFont() || !AddShaders(file, kToolkitShaders, std::size(kToolkitShaders)) || !addTables())
            return false;
        // The table's fish and rewards are sprites of the sprite toolkit.
        if (firstLevel == SampleFirstLevel::kBoot && !AddShaders(file, kSpriteShader, std::size(kSpriteShader)))
            return false;
        sampleanimatedsprite::AddAnimationScripts(file);
        samplemotion::AddMotionScripts(file);
        sampleuiscene::AddUIScripts(file);
        sampleuilabels::AddLabelScript(file);
        sampleuibutton::AddButtonScript(file);  // the start screen's buttons
        samplepanels::AddPanelPrefabs(file, sampleatlas::kAtlasLocalID, sampleatlas::kFontObjectLocalID + 2);
        if (!addShellAtlases())
            return false;
        if (firstLevel == SampleFirstLevel::kBoot && !sampleshell::AddBootLevel(file, sampleuiscene::kRootScriptLocalID))
            return false;
        samplestartscreen::AddWebViewContent(file, sampleatlas::kAtlasLocalID);  // local IDs 914..916
        samplestartscreen::AddAccountInputParts(file, sampleatlas::kFontObjectLocalID + 2);  // local IDs 917..928
        // The lobby's and the table's script assets and prefabs follow (local IDs from 1000).
        if (firstLevel == SampleFirstLevel::kBoot)
        {
            sampletable::AddTableMainData(file);
            samplesounds::AddGameSoundClips(file);  // local IDs from 1100, after the table's scripts
            if (!AddAnimationClips(file, kBootClips, std::size(kBootClips)))  // local IDs from 1800
                return false;
            if (!AddAvatars(file, kBootRigs, std::size(kBootRigs)))  // local IDs from 1810
                return false;
            if (!sampletable::AddDecorFishSprites(file))  // local IDs 1900..1909
                return false;
            samplestartscreen::AddLanguageChooserScript(file);  // local ID 1995
            // The particle shaders and materials of the table's bursts, local IDs 2100..2108; the objects' local IDs
            // ascend through the file.
            if (!AddShaders(file, kParticleShaders, std::size(kParticleShaders)) ||
                !sampleparticles::AddParticleAssets(file) ||
                !AddAnimatorControllers(file, kBootControllers, std::size(kBootControllers)))  // local IDs from 2150
                return false;
        }
        // The script mapper names the canvas UI's shaders there.
        file.AddExternal("library/orvel default resources");
        samplelegacynet::AddNetworkManager(file);  // local ID 2850
        if (firstLevel == SampleFirstLevel::kBoot)
            sampleshop::AddShopScripts(file);  // local IDs 3500..3508
        if (firstLevel == SampleFirstLevel::kBoot)
            samplebag::AddBagScripts(file);  // local IDs 3510..3516
        if (firstLevel == SampleFirstLevel::kBoot)
            samplemoney::AddMoneyScripts(file);  // local IDs 3520..3523
        if (firstLevel == SampleFirstLevel::kBoot)
            sampleextras::AddExtrasScripts(file);  // local IDs 5000..5003
        if (firstLevel == SampleFirstLevel::kBoot)
            sampleperiphery::AddPeripheryScripts(file);  // local IDs 5100..5105
        if (firstLevel == SampleFirstLevel::kBoot && !sampleperiphery::AddBoltSprites(file))  // local IDs 5110..5112
            return false;
        if (firstLevel == SampleFirstLevel::kBoot)
            samplelobbymenu::AddMenuScripts(file);  // local IDs 5200..5208
        if (firstLevel == SampleFirstLevel::kBoot)
            samplerewards::AddRewardScripts(file);  // local IDs 5300..5306, 5310..5313, 5320
        if (firstLevel == SampleFirstLevel::kBoot &&
            (!AddAnimationClips(file, kUpgradeEffectClips, std::size(kUpgradeEffectClips)) ||
             !AddAnimatorControllers(file, kUpgradeEffectControllers, std::size(kUpgradeEffectControllers))))
            return false;  // local IDs 5400, 5401
        if (firstLevel == SampleFirstLevel::kBoot && !sampletable::AddFlatFishAnimation(file))
            return false;  // local IDs 5450..5453
        if (firstLevel == SampleFirstLevel::kBoot)
            sampletable::AddDecorFishPrefabs(file);  // local IDs from 6000
        samplestartscreen::AddAccountCaptions(file, sampleatlas::kFontObjectLocalID + 2);  // the last of the file
        return file.WriteToFile(path);
    }
    // The first level from local ID 20: "Main Camera" (its camera at 29, its audio listener at 33), "Board" with
    // two children "Fish" and "Cannon" and the sample script, and "Music" playing the Ogg tone (local ID 14).
    const int32_t id = 20;
    file.AddObject(id + 0, 1, CameraGameObjectBody(id + 1, id + 9, id + 13, kToolkitCameraPathID));
    file.AddObject(id + 1, 4, TransformBody(id + 0, {}, 0));
    file.AddObject(id + 2, 1, BoardBody(id + 3, id + 8));
    file.AddObject(id + 3, 4, TransformBody(id + 2, {id + 5, id + 7}, 0));
    file.AddObject(id + 4, 1, GameObjectBody(id + 5, "Fish"));
    file.AddObject(id + 5, 4, TransformBody(id + 4, {}, id + 3, -1.0f));
    file.AddObject(id + 6, 1, GameObjectBody(id + 7, "Cannon"));
    file.AddObject(id + 7, 4, TransformBody(id + 6, {}, id + 3, 1.0f));
    file.AddObject(id + 8, 114, SampleLoggerBody(id + 2, 19));
    file.AddObject(id + 9, 20, MainCameraBody(id + 0));
    file.AddObject(id + 10, 1, MusicBody(id + 11, id + 12));
    file.AddObject(id + 11, 4, TransformBody(id + 10, {}, 0));
    file.AddObject(id + 12, 82, MusicSourceBody(id + 10, 14));
    file.AddObject(id + 13, 81, EnabledBehaviourBody(id + 0));
    file.AddObject(kNavMeshLayersPathID, 126, samplenavigation::NavMeshLayersBody());
    addDefault(kPhysics2DSettingsPathID, 19);
    if (!complete)
        return false;
    // A floor, a crate that falls onto it and a capsule, from local ID 40.
    samplephysics::AddPhysicsObjects(file, 40);
    // The text asset and the mesh the resources list (with an empty level they are missing, and load as null).
    file.AddObject(kSampleNotesPathID, 49, SampleNotesBody());
    const std::vector<uint8_t> cube = SampleCubeBody();
    if (cube.empty())
        return false;
    file.AddObject(kSampleCubePathID, 43, cube);
    // The cube drawn in front of the camera, lit by the sun through "Diffuse" (11), with its material from local ID 53.
    samplemesh::AddMeshObjects(file, 53, kSampleCubePathID, static_cast<int32_t>(kSampleShaders[0].localID));
    // The sun and the level's render settings, from local ID 60.
    samplelights::AddLightObjects(file, 60);
    // A text mesh with markup above the cube, drawn with the built-in font's material (the first external file),
    // from local ID 70.
    file.AddExternal("library/orvel default resources");
    sampletext::AddTextObjects(file, 70, 1, samplefont::kMaterialLocalID);
    // The sprite toolkit's camera script and its component on "Main Camera".
    file.AddObject(kToolkitCameraScriptPathID, 115, ToolkitCameraScriptBody());
    file.AddObject(kToolkitCameraPathID, 114, ToolkitCameraBody(id + 0, kToolkitCameraScriptPathID));
    // The sprite toolkit's atlas, collection and a sprite below the cube, then its font and digits below the
    // sprite, from local ID 500.
    if (!addAtlasAndFont() || !AddShaders(file, kToolkitShaders, std::size(kToolkitShaders)) || !addTables() ||
        !AddShaders(file, kSpriteShader, std::size(kSpriteShader)) || !samplesprites::AddSpriteObjects(file) ||
        !sampletoolkittext::AddToolkitTextObjects(file, samplesprites::kFirstObjectLocalID + 10,
                                                  samplesprites::kShaderLocalID, ORVEL_DEFAULT_FONT_FILE))
        return false;
    // A sprite beside the plain one playing a clip once at start, from local ID 525.
    sampleanimatedsprite::AddAnimationScripts(file);
    sampleanimatedsprite::AddAnimatedSpriteObjects(file);
    // Two small squares moving above the sign, one by a tween and one along a waypoint path, from local ID 534.
    samplemotion::AddMotionScripts(file);
    samplemotion::AddMotionObjects(file);
    // The UI screen over the level, from local ID 600: a root, its camera and a panel with a button.
    sampleuiscene::AddUIScripts(file);
    sampleuiscene::AddUIObjects(file, sampleatlas::kAtlasLocalID);
    // Its labels from local ID 620, under the panel: on the sample bitmap font and on the built-in engine font.
    sampleuilabels::AddLabelScript(file);
    sampleuilabels::AddLabelObjects(file, sampleuiscene::kFirstObjectLocalID + 8, sampleatlas::kFontObjectLocalID + 2, 1,
                                    samplefont::kFontLocalID);
    // Then its bars, a touch pad and a tinted button, from local ID 640.
    sampleuiscene::AddUIWidgets(file, sampleatlas::kAtlasLocalID);
    // The sample pool and its user, from local ID 700.
    samplepool::AddPoolObjects(file);
    // A square walking the sample path segment by segment in its own row below the cube, from local ID 720.
    samplesegmentwalker::AddSegmentWalker(file);
    // An unseen object shaken by its sample script, from local ID 730.
    sampleshaker::AddShaker(file);
    // The game's panel container under the UI root and its message box and waiting panel prefabs, from 736.
    samplepanels::AddPanelObjects(file, sampleuiscene::kFirstObjectLocalID + 1, sampleatlas::kAtlasLocalID,
                                  sampleatlas::kFontObjectLocalID + 2);
    // The UI screen's scroll list, text list and the slider's touch parts, from local ID 820.
    sampleuilists::AddListObjects(file, sampleuiscene::kFirstObjectLocalID + 8, sampleatlas::kAtlasLocalID,
                                  sampleatlas::kFontObjectLocalID + 2);
    if (!addShellAtlases())
        return false;
    // The UI screen's bottom rows, a sound volume slider and a money label, from local ID 900.
    sampleuivolume::AddVolumeRow(file, sampleuiscene::kFirstObjectLocalID + 8, sampleatlas::kAtlasLocalID,
                                 sampleatlas::kFontObjectLocalID + 2);
    // The web-page panel prefab's content rectangle, local IDs 914..916.
    samplestartscreen::AddWebViewContent(file, sampleatlas::kAtlasLocalID);
    // The account panel's fields' labels and colliders, local IDs 917..928.
    samplestartscreen::AddAccountInputParts(file, sampleatlas::kFontObjectLocalID + 2);
    // A square on a path tween left of the cube and its chaser, from local ID 930.
    samplepathtween::AddPathTween(file);
    // The scene behaviours: the pool's second template, the screen shaker and a drifting decoration, from 950.
    samplescenedecor::AddSceneDecor(file);
    // The engine sprites: a ring texture and two sprites on it, the full rectangle and a tight mesh, from 980.
    if (!sampleenginesprites::AddRingSprites(file))
        return false;
    // Both ring sprites drawn by sprite renderers top right, overlapping, from local ID 983.
    samplespriterenderers::AddRingSpriteRenderers(file, 1);
    // A looping particle system above the board, from local ID 990.
    sampleparticles::AddSparksObjects(file);
    // Sparkles leaving the cube's faces, local IDs 997..999.
    sampleparticles::AddCubeSparkleObjects(file, kSampleCubePathID, samplemesh::kCubeDistance);
    // The cube's compressed turn, local ID 1200.
    if (!AddAnimationClips(file, s_RefusedClip ? kRefusedSampleClips : kSampleClips, std::size(kSampleClips)))
        return false;
    // The humanoid figure's rig, local ID 1201.
    if (!AddAvatars(file, s_RefusedAvatar ? kRefusedSampleRigs : kSampleRigs, std::size(kSampleRigs)))
        return false;
    // The physics corner, after everything else (IDs ascend): a ball, a pusher its script carries into a loose
    // box, and a body on a raycast leg.
    samplephysics::AddPhysicsCorner(file);
    // The 2D stack, after the corner.
    samplestack2d::AddStack2D(file);
    // The corner's own camera in a low strip at the screen's lower left, with the ball's and the floor's looks (1773 on).
    samplephysics::AddPhysicsCornerCamera(file, samplesprites::kShaderLocalID);
    // The UI screen's tap demos, a badge and the scroll list's title, from local ID 2050.
    sampleuitaps::AddTapObjects(file, sampleuiscene::kFirstObjectLocalID + 8);
    // The particle shaders and materials (2100..2108), then the sheet, fountain and cube systems (2110..2122).
    if (!AddShaders(file, kParticleShaders, std::size(kParticleShaders)) || !sampleparticles::AddParticleAssets(file))
        return false;
    sampleparticles::AddDemoParticleSystems(file, kSampleCubePathID);
    // The 2D stack's messages and joints: a trigger strip, a hinge pendulum and a rope bob, from local ID 2200.
    samplecontacts2d::AddContacts2D(file);
    // The contact corner: a trigger zone, a pendulum, a weak fixed joint and a balloon, from local ID 2250.
    samplephysics::AddContactsCorner(file, 40 + 3, kSampleCubePathID,
                                    static_cast<int32_t>(kSampleShaders[0].localID));
    // A line between the sign and the cube and the trail of the path-tweened square, local IDs 2300..2304.
    samplestriprenderers::AddStripRenderers(file, 1, samplepathtween::kFirstObjectLocalID);
    // A character controller walking onto a step in the physics corner, local IDs 2400..2407.
    samplephysics::AddControllerWalk(file);
    // The 2D objects' looks, their camera at the screen's upper right and a toolkit button on the 2D world, 2500..2544.
    samplestack2d::AddStack2DLooks(file, samplesprites::kShaderLocalID);
    // The network manager among the global managers, local ID 2850.
    samplelegacynet::AddNetworkManager(file);
    // The sky camera with its texture on a quad below the cube, and the vertex-lit view of the cube, 3400..3416.
    if (!AddShaders(file, kSkyCameraShaders, std::size(kSkyCameraShaders)) ||
        !sampleskycamera::AddSkyCameraObjects(file))
        return false;
    // The script that trades the rings' sprites and tints the front one, 3630..3633.
    samplespriterenderers::AddSpriteSwap(file);
    // The reverb zone, its click and the webcam quad, 3700..3713.
    samplereverbwebcam::AddReverbWebcamObjects(file);
    // The segment walker's step logger, 7000..7001.
    samplesegmentwalker::AddWalkerSteps(file);
    // The sprite demo's toolkit settings, its fish's gold variant and its font, 8500..8549.
    if (!samplespritedemo::AddSpriteDemoMainData(file, ORVEL_DEFAULT_FONT_FILE))
        return false;
    // The hammock in the physics corner: a cloth between two posts holding a box, and its looks, 10000..10017; a body
    // on a spring joint beside it, 10018..10022.
    samplephysics::AddHammock(file, samplesprites::kShaderLocalID);
    // A cape of skinned cloth in the physics corner, 10200..10209.
    samplephysics::AddCape(file, samplesprites::kShaderLocalID);
    // A cart on four wheel colliders beside it, 10210..10217, its looks, 10218..10239, and their script, 10240..10241.
    samplephysics::AddCart(file, samplesprites::kShaderLocalID);
    // A pane of tinted glass showing the scene behind it through a grab, and a bar behind it, 10270..10281.
    if (!AddShaders(file, kTintedGlassShader, std::size(kTintedGlassShader)) ||
        !sampletintedglass::AddTintedGlass(file, samplesprites::kShaderLocalID))
        return false;
    // The account panel's captions, the last of the file.
    samplestartscreen::AddAccountCaptions(file, sampleatlas::kFontObjectLocalID + 2);
    return file.WriteToFile(path);
}
} // namespace

int main(int argc, char** argv)
{
    const char* const usage =
        "usage: orvel-sample-bundle [--empty-level | --boot | --refused-clip | --refused-avatar] BUNDLE_DIR\n"
        "  writes the sample bundle into BUNDLE_DIR: the demo level first (the default), an empty first level\n"
        "  (--empty-level), or the game's boot bundle: the boot, sign-in, lobby and table levels (--boot); with\n"
        "  --refused-clip the sample clip's muscle clip is damaged, so that loading it is refused;\n"
        "  with --refused-avatar the sample figure's skeleton is damaged likewise\n";
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0))
    {
        fputs(usage, stdout);
        return 0;
    }
    SampleFirstLevel firstLevel = SampleFirstLevel::kMain;
    if (argc == 3 && strcmp(argv[1], "--empty-level") == 0)
        firstLevel = SampleFirstLevel::kEmpty;
    else if (argc == 3 && strcmp(argv[1], "--refused-clip") == 0)
        s_RefusedClip = true;
    else if (argc == 3 && strcmp(argv[1], "--refused-avatar") == 0)
        s_RefusedAvatar = true;
    else if (argc == 3 && strcmp(argv[1], "--boot") == 0)
        firstLevel = SampleFirstLevel::kBoot;
    // An option it does not know is refused, never taken for the folder.
    const bool known = (argc == 2 && argv[1][0] != '-') ||
                       (argc == 3 && (firstLevel != SampleFirstLevel::kMain || s_RefusedClip || s_RefusedAvatar) && argv[2][0] != '-');
    if (!known)
    {
        if (argc >= 2 && argv[1][0] == '-' && firstLevel == SampleFirstLevel::kMain && !s_RefusedClip && !s_RefusedAvatar)
            fprintf(stderr, "orvel-sample-bundle: unknown option '%s'\n", argv[1]);
        fputs(usage, stderr);
        return 2;
    }
    InitializeThreadMemory();
    RunInitializeCallbacks();
    RegisterAllClasses();
    InitializeAllClasses();
    // The clips' material curves are parsed by the renderer's property binding; the class start above leaves it
    // out, so it is registered here (a second registration changes nothing).
    RegisterRendererAnimationBindings();
    const std::string bundle = argv[argc - 1];
    const std::string data = bundle + "/Data";
    const std::string metadata = data + "/Managed/Metadata";
    if (!MakeFolder(bundle) || !MakeFolder(data) || !MakeFolder(data + "/Managed") || !MakeFolder(metadata))
        return 1;
    if (!WriteMainData(data + "/mainData", firstLevel))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write '%s/mainData'\n", data.c_str());
        return 1;
    }
    const std::string armShader = ReadShaderSource(kArmShader.sourceFile);
    if (firstLevel != SampleFirstLevel::kBoot &&
        (armShader.empty() ||
         !sampleskinnedarm::WriteSkinnedArmLevel(data + "/level0", ShaderBody(kArmShader.objectName, armShader))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleskinnedarm::kLevelName);
        return 1;
    }
    const std::string diffuse = ReadShaderSource(kSampleShaders[0].sourceFile);
    if (firstLevel != SampleFirstLevel::kBoot &&
        (diffuse.empty() ||
         !sampleshadows::WriteShadowsLevel(data + "/level1", ShaderBody(kSampleShaders[0].objectName, diffuse))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleshadows::kLevelName);
        return 1;
    }
    if (firstLevel != SampleFirstLevel::kBoot &&
        !samplecanvasui::WriteCanvasUILevel(data + "/level2", kSampleCubePathID,
                                            static_cast<int32_t>(kSampleShaders[0].localID)))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplecanvasui::kLevelName);
        return 1;
    }
    // The toolkit's interaction controls, local IDs 2750..2797 and 3550..3624 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !sampleuicontrols::WriteUIControlsLevel(data + "/level3"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleuicontrols::kLevelName);
        return 1;
    }
    if (firstLevel != SampleFirstLevel::kBoot && !sampleguidemo::WriteGUIDemoLevel(data + "/level4"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleguidemo::kLevelName);
        return 1;
    }
    if (firstLevel != SampleFirstLevel::kBoot &&
        (!samplelegacynet::WriteLegacyNetLevel(data + "/level5", 0) || !samplelegacynet::WriteLegacyNetLevel(data + "/level6", 1)))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the levels '%s' and '%s'\n", samplelegacynet::kServerLevelName,
                samplelegacynet::kClientLevelName);
        return 1;
    }
    if (firstLevel != SampleFirstLevel::kBoot)
    {
        const sampleterrain::TerrainShaderSources terrainShaders = {ReadShaderSource("TreeBark.shader"),
                                                                    ReadShaderSource("TreeLeaves.shader"),
                                                                    ReadShaderSource("TreeImposter.shader")};
        if (terrainShaders.bark.empty() || terrainShaders.leaves.empty() || terrainShaders.billboard.empty() ||
            !sampleterrain::WriteTerrainLevel(data + "/level7", terrainShaders))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleterrain::kLevelName);
            return 1;
        }
        const std::string unlit = ReadShaderSource("UnlitColor.shader");
        const std::string projector = ReadShaderSource("ProjectorMultiply.shader");
        if (unlit.empty() || projector.empty() ||
            !samplesceneeffects::WriteSceneEffectsLevel(data + "/level9", ShaderBody("Sample-UnlitColor", unlit),
                                                        ShaderBody("Sample-ProjectorMultiply", projector)))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplesceneeffects::kLevelName);
            return 1;
        }
        if (!samplehalfresolution::WriteHalfResolutionLevel(data + "/level10", ShaderBody("Sample-UnlitColor", unlit)))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplehalfresolution::kLevelName);
            return 1;
        }
        if (!sampledetailrooms::WriteDetailRoomsLevel(data + "/level17", ShaderBody("Sample-UnlitColor", unlit),
                                                      ShaderBody(kSampleShaders[0].objectName, diffuse)))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampledetailrooms::kLevelName);
            return 1;
        }
    }
    // The legacy particle effects, local IDs 3300..3349 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot)
    {
        const std::string diffuseSource = ReadShaderSource(kSampleShaders[0].sourceFile);
        const std::string blendSource = ReadShaderSource(kSpriteShader[0].sourceFile);
        if (diffuseSource.empty() || blendSource.empty() ||
            !samplelegacyparticles::WriteLegacyParticlesLevel(
                data + "/level8", ShaderBody(kSampleShaders[0].objectName, diffuseSource),
                ShaderBody(kSpriteShader[0].objectName, blendSource)))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplelegacyparticles::kLevelName);
            return 1;
        }
    }
    // The game-centre walk, local IDs 3670..3676 of its own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplesocial::WriteSocialLevel(data + "/level11"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplesocial::kLevelName);
        return 1;
    }
    // The toolkit's small widgets, local IDs 3550..3593 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !sampleuiwidgets::WriteUIWidgetsLevel(data + "/level12"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleuiwidgets::kLevelName);
        return 1;
    }
    // The particle modules' fountain and rain, local IDs 4200..4239 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot)
    {
        const std::string diffuseSource = ReadShaderSource(kSampleShaders[0].sourceFile);
        if (diffuseSource.empty() ||
            !sampleparticlemodules::WriteParticleModulesLevel(data + "/level13",
                                                              ShaderBody(kSampleShaders[0].objectName, diffuseSource)))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleparticlemodules::kLevelName);
            return 1;
        }
    }
    // The navigation mesh's floor, local IDs 4240..4289 of its own level.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !samplenavigation::WriteNavigationLevel(data + "/level14",
                                                ShaderBody("Sample-UnlitColor", ReadShaderSource("UnlitColor.shader"))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplenavigation::kLevelName);
        return 1;
    }
    // The system font demonstration, local IDs 4290..4301 of its own level, with its font file in Data/Fonts.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !samplesystemfonts::WriteSystemFontsLevel(data + "/level15", data, ORVEL_SERIF_FONT_FILE))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplesystemfonts::kLevelName);
        return 1;
    }
    // The sprite toolkit's components kept for stored scenes, local IDs 4302..4314 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplespritelegacy::WriteSpriteLegacyLevel(data + "/level16"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplespritelegacy::kLevelName);
        return 1;
    }
    // The sprite toolkit's kinds side by side, local IDs 4700..4778 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplespritekinds::WriteSpriteKindsLevel(data + "/level18"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplespritekinds::kLevelName);
        return 1;
    }
    // The Animator's swimmer, local IDs 4500..4599 of its own level.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !sampleanimator::WriteAnimatorLevel(data + "/level19", ORVEL_SAMPLE_ANIMATION_DIR,
                                            ShaderBody("Sample-UnlitColor", ReadShaderSource("UnlitColor.shader"))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleanimator::kLevelName);
        return 1;
    }
    // The sprite toolkit's UI controls, local IDs 4900..5047 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !samplespriteui::WriteSpriteUILevel(data + "/level20",
                                            ShaderBody("Skrimkit-DepthMask", ReadShaderSource("SkrimkitDepthMask.shader"))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplespriteui::kLevelName);
        return 1;
    }
    // The sprite toolkit's UI controls, local IDs 7300..7454 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplespritecontrols::WriteSpriteControlsLevel(data + "/level21"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplespritecontrols::kLevelName);
        return 1;
    }
    // Procedural textures, local IDs 7400..7417 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !sampleprocedural::WriteProceduralLevel(data + "/level22",
                                                ShaderBody("Sample-UnlitTexture", ReadShaderSource("UnlitTexture.shader"))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleprocedural::kLevelName);
        return 1;
    }
    // The canvas value controls: toggles, a slider, a scroll view and its scrollbar, local IDs 7100..7199.
    if (firstLevel != SampleFirstLevel::kBoot && !samplecanvaslists::WriteCanvasListsLevel(data + "/level23"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplecanvaslists::kLevelName);
        return 1;
    }
    // The canvas input fields, local IDs 7200..7299 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplecanvasform::WriteCanvasFormLevel(data + "/level24"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplecanvasform::kLevelName);
        return 1;
    }
    // The sprite toolkit's tile map, local IDs 8000..8499 of its own level.
    if (firstLevel != SampleFirstLevel::kBoot && !sampletilemap::WriteTileMapLevel(data + "/level25"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampletilemap::kLevelName);
        return 1;
    }
    // The waypoint kit's example scripts, local IDs 9500..9999 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplewaypointexamples::WriteWaypointExamplesLevel(data + "/level26"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplewaypointexamples::kLevelName);
        return 1;
    }
    // The sprite toolkit's UI demonstrations, local IDs 8900..9499 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !sampleskrimkitdemos::WriteSpriteUIDemoLevel(data + "/level27"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleskrimkitdemos::kLevelName);
        return 1;
    }
    // The sprite toolkit's sprite demonstrations, local IDs 8550..8899 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !samplespritedemo::WriteSpriteDemoLevel(data + "/level28"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplespritedemo::kLevelName);
        return 1;
    }
    // The UI toolkit's example scripts, local IDs 11000..11999 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot && !sampleuiexamples::WriteUIExamplesLevel(data + "/level29"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleuiexamples::kLevelName);
        return 1;
    }
    // Baked lighting: a lightmapped floor and a probe-lit ball, local IDs 12000..12999 of their own level.
    const std::string lightmapped = ReadShaderSource("SampleLightmapped.shader");
    if (firstLevel != SampleFirstLevel::kBoot &&
        (lightmapped.empty() ||
         !samplebakedlighting::WriteBakedLightingLevel(data + "/level30",
                                                       ShaderBody(kSampleShaders[0].objectName, diffuse),
                                                       ShaderBody("Sample/Lightmapped", lightmapped))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplebakedlighting::kLevelName);
        return 1;
    }
    // The baked-lighting level's annex, loaded on top of it, local IDs 17000..17999.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !samplebakedlighting::WriteBakedLightingAnnexLevel(data + "/level31", ShaderBody(kSampleShaders[0].objectName, diffuse),
                                                           ShaderBody("Sample/Lightmapped", lightmapped)))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplebakedlighting::kAnnexLevelName);
        return 1;
    }
    // Two image filters on a camera, local IDs 17100..17199 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !sampleimagefilters::WriteImageFiltersLevel(data + "/level32", ShaderBody("Sample-UnlitColor", ReadShaderSource("UnlitColor.shader")),
                                                    ShaderBody("Sample/Image Filter", ReadShaderSource("SampleImageFilter.shader"))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", sampleimagefilters::kLevelName);
        return 1;
    }
    // Bodies on the 2D slider, spring and wheel joints and on the configurable and character joints, local IDs
    // 16000..16119 of their own level.
    if (firstLevel != SampleFirstLevel::kBoot &&
        !samplejoints::WriteJointsLevel(data + "/level33",
                                        ShaderBody("Sample-UnlitColor", ReadShaderSource("UnlitColor.shader"))))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the level '%s'\n", samplejoints::kLevelName);
        return 1;
    }
    if (firstLevel == SampleFirstLevel::kBoot)
        for (size_t i = 1; i < std::size(sampleshell::kShellLevels); ++i)
        {
            const std::string level = data + "/level" + std::to_string(i - 1);
            if (!sampleshell::WriteShellLevel(level, sampleshell::kShellLevels[i]))
            {
                fprintf(stderr, "orvel-sample-bundle: cannot write '%s'\n", level.c_str());
                return 1;
            }
        }
    if (!WriteBuiltinResources(data + "/orvel default resources"))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write the built-in resources in '%s'\n", data.c_str());
        return 1;
    }
    if (!WriteLaunchPictures(bundle))
        return 1;
    if (!managed::WriteMetadataFile(metadata + "/global-metadata.dat"))
        return 1;
    printf("wrote the sample bundle in %s\n", bundle.c_str());
    return 0;
}
