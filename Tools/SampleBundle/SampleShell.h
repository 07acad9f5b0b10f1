#pragma once
// The game shell's sample content: the five UI atlases the atlas manager loads from the resources (drawn by
// code: a solid and an outlined square per atlas, and the default sprite in the common atlas), and, for the
// boot bundle, the boot level (a UI root with its panel container and camera, the boot controller with the two
// boot tables and the start-up call, the message pump and the two objects kept across loads) and the sign-in,
// lobby and table levels (the last two from SampleTable).
#include <cstdint>
#include <string>
#include <vector>

class ObjectBodyWriter;
class SerializedFileWriter;

namespace sampleshell
{
// Local IDs 860..876 of the main data: the atlases' texture and material, then three objects per atlas.
constexpr int32_t kAtlasTextureLocalID = 860;
constexpr int32_t kFirstAtlasObjectLocalID = 862;
// The table atlas's component (its object's third local ID): the HUD's icons.
constexpr int32_t kTableUIAtlasLocalID = kFirstAtlasObjectLocalID + 2 * 3 + 2;
// Local ID 853: the script asset of the boot level's start-up call (before the atlases, as IDs ascend).
constexpr int32_t kStartupCallScriptLocalID = 853;
// Local IDs 877..879: the script assets of the boot level's behaviours, in every bundle (the script manager
// lists them; the later levels refer to them in the main data).
constexpr int32_t kBootControllerScriptLocalID = 877;
constexpr int32_t kSceneStepScriptLocalID = 878;
constexpr int32_t kPumpScriptLocalID = 879;
// Local IDs 880..899: the boot level's objects and its two text assets; 900 and 901 the kept audio's music source
// and sound manager (before the web-page content at 914).
constexpr int32_t kFirstBootObjectLocalID = 880;
// The boot level's kept message pump object (its store listener is written with the lobby's scripts).
constexpr int32_t kPumpObjectLocalID = kFirstBootObjectLocalID + 12;
constexpr int32_t kKeptAudioSourceLocalID = 900;
// Local ID 902: the boot level's panel container's event sink (after the kept audio source).
constexpr int32_t kContainerInputLocalID = 902;

constexpr int32_t kAtlasCount = 5;
constexpr const char* kAtlasNames[kAtlasCount] = {"CommonAtlas", "LobbyAtlas", "TableAtlas", "ItemAtlas", "IconAtlas"};
// The prefix of each atlas's two sprite names ("CommonSolid", "CommonOutline", ...).
constexpr const char* kSpritePrefixes[kAtlasCount] = {"Common", "Lobby", "Table", "Item", "Icon"};
constexpr const char* kDefaultSprite = "Default";
// The levels of the boot bundle in build order, and the updates the boot level waits before it changes to
// the sign-in level.
constexpr const char* kShellLevels[] = {"Boot", "SignIn", "Lobby", "Table", "Practice", "Periphery", "Tutorial"};
constexpr int32_t kSignInAfterUpdates = 5;
// The boot screen's clear colour.
constexpr float kBootClearColor[3] = {0.1f, 0.2f, 0.4f};

// The resources' paths of the five atlases with their holders' local IDs.
void AddAtlasResources(ObjectBodyWriter& body);
int32_t AtlasResourceCount();
// The texture, material and the five inactive atlas holders on the atlas script asset, then the boot level's
// three script assets.
bool AddUIAtlases(SerializedFileWriter& file, int32_t plainShaderLocalID, int32_t atlasScriptLocalID);
// The boot level's objects, on the UI root's script asset, then the lobby's and table's script assets; false
// when a boot table cannot be read.
bool AddBootLevel(SerializedFileWriter& file, int32_t rootScriptLocalID);
// A level file of its own holding one object named after the level that says when it started (its script
// asset in the main data).
bool WriteShellLevel(const std::string& path, const char* levelName);
} // namespace sampleshell
