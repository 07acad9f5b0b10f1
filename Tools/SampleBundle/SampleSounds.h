#pragma once
// The bundle's audio: clip and audio-source bodies, and the table game's synthesised clips that the resources
// list under the sound table's names ("sound/clip_<row>").
#include <cstdint>
#include <string>
#include <vector>

class ObjectBodyWriter;
class SerializedFileWriter;

namespace samplesounds
{
// Local IDs 1100..1137 of the boot bundle's main data: one clip per sound table row, 1001 to 1038.
constexpr int32_t kFirstGameSoundLocalID = 1100;

// A clip holding its encoded bytes (an audio layer type): WAV decoded on load, Ogg Vorbis kept compressed and
// streamed.
std::vector<uint8_t> AudioClipBody(const std::string& name, int32_t type, const std::vector<uint8_t>& bytes);
// An audio source: its clip (0: none), whether it plays on awake and loops, at full volume, panned as given, kept
// out of the reverb zones when asked.
std::vector<uint8_t> AudioSourceBody(int32_t gameObject, int32_t clip, bool playOnAwake, bool loop, float pan,
                                     bool bypassReverbZones = false);

// The game's clips (short sounds as WAV, the tracks as Ogg Vorbis), from kFirstGameSoundLocalID on.
void AddGameSoundClips(SerializedFileWriter& file);
// The resources' entries of those clips, and how many there are.
int32_t GameSoundResourceCount();
void AddGameSoundResources(ObjectBodyWriter& body);
} // namespace samplesounds
