// How clips hold their data, stream, hand out channels, and come from downloads.
#include <cstdio>
#include <filesystem>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

namespace
{
class AudioClipTest : public AudioTest
{
protected:
    AudioClip* NewClip()
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        clips.push_back(clip);
        return clip;
    }
    AudioClip* ClipOf(const std::vector<uint8_t>& bytes, int32_t stream, int32_t type, bool hardware = false)
    {
        AudioClip* clip = NewClip();
        clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false, hardware, stream, false, type, 0);
        return clip;
    }
    void TearDown() override
    {
        for (AudioClip* clip : clips)
            if (Object::FindLoadedObject(clip->GetInstanceID()) == clip)
                DeleteObjectImmediately(clip);
        AudioTest::TearDown();
    }
    std::vector<AudioClip*> clips;
};
} // namespace

TEST_F(AudioClipTest, DecodingChoiceDecidesWhatTheClipKeeps)
{
    StartManager();
    AudioClip* decoded = ClipOf(ToneWav(), 0, audio::kTypeWav);
    EXPECT_NE(decoded->GetCurrentSound(), nullptr);
    EXPECT_FALSE(decoded->HasAudioDataInMemory());
    EXPECT_NEAR(decoded->GetLength(), 1.0f, 0.001f);
    EXPECT_EQ(decoded->GetFrequency(), 48000);
    EXPECT_EQ(decoded->GetChannelCount(), 1);
    EXPECT_EQ(decoded->m_Format, audio::kFormatPcm16);

    AudioClip* mpeg = NewClip();
    mpeg->m_Stream = 1;
    mpeg->m_Type = audio::kTypeMpeg;
    EXPECT_EQ(mpeg->GetMode() & (audio::kCreateCompressedSample | audio::kAccurateTime),
              audio::kCreateCompressedSample | audio::kAccurateTime);
    const std::vector<uint8_t> junk(512, 0x5A);
    EXPECT_FALSE(mpeg->SetDataFromMemory(junk.data(), 512, false, false, 1, false, audio::kTypeMpeg, 0));
    EXPECT_EQ(manager->GetLastErrorCode(), audio::kErrFormat);
    EXPECT_EQ(mpeg->GetCurrentSound(), nullptr);
    EXPECT_EQ(mpeg->GetLength(), 0.0f);

    AudioClip* ogg = ClipOf(ToneOgg(), 1, audio::kTypeOggVorbis);
    EXPECT_NE(ogg->GetMode() & audio::kCreateStream, 0u);
    EXPECT_TRUE(ogg->HasAudioDataInMemory());
    EXPECT_EQ(ogg->GetStreamInstanceCount(), 1u);
    EXPECT_NEAR(ogg->GetLength(), 1.0f, 0.01f);

    AudioClip* compressedWav = ClipOf(ToneWav(), 1, audio::kTypeWav);
    EXPECT_NE(compressedWav->GetMode() & audio::kCreateCompressedSample, 0u);
    EXPECT_FALSE(compressedWav->HasAudioDataInMemory());
}

TEST_F(AudioClipTest, CompanionFileRangeStreamsFromTheFile)
{
    StartManager();
    const std::vector<uint8_t> wav = ToneWav(4800);
    const std::string path = (std::filesystem::temp_directory_path() / "orvel-audio-clip.resS").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite("padding!", 1, 8, file);
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);

    AudioClip* clip = NewClip();
    clip->m_Stream = 2;
    clip->m_Type = audio::kTypeWav;
    clip->SetStreamingSource(path, 8, wav.size());
    ASSERT_TRUE(clip->LoadSound());
    EXPECT_FALSE(clip->HasAudioDataInMemory());
    EXPECT_NE(clip->GetMode() & audio::kCreateStream, 0u);
    EXPECT_NEAR(clip->GetLength(), 0.1f, 0.001f);
    EXPECT_FALSE(clip->CreateChannel().IsNull());

    AudioClip* outside = NewClip();
    outside->SetStreamingSource(path, 9, wav.size());
    EXPECT_FALSE(outside->LoadSound());
    std::filesystem::remove(path);
}

TEST_F(AudioClipTest, ConcurrentStreamsGetTheirOwnInstancesAndReuseForgetsTheOldOwner)
{
    StartManager();
    AudioClip* clip = ClipOf(ToneOgg(4800), 1, audio::kTypeOggVorbis);
    audio::System* system = manager->GetKitSystem();
    TestSource owners[3];
    audio::Channel channels[3];
    for (int i = 0; i < 3; ++i)
    {
        channels[i] = clip->CreateChannel();
        ASSERT_FALSE(channels[i].IsNull());
        system->SetUserData(channels[i], &owners[i]);
        system->SetPaused(channels[i], false);
    }
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    system->Stop(channels[0]);
    const audio::Channel reused = clip->CreateChannel();
    EXPECT_FALSE(reused.IsNull());
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    EXPECT_EQ(owners[0].releasedChannels, std::vector<audio::Channel>{channels[0]});
    // Channels 1 and 2 end by themselves; the next play takes instance 1 back from its owner.
    Render(4800 * 2);
    EXPECT_FALSE(clip->CreateChannel().IsNull());
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    EXPECT_EQ(owners[1].releasedChannels, std::vector<audio::Channel>{channels[1]});
    EXPECT_TRUE(owners[2].releasedChannels.empty());
}

TEST_F(AudioClipTest, HardwareStreamHasNoSoundUntilPlayed)
{
    StartManager();
    AudioClip* clip = ClipOf(ToneOgg(), 1, audio::kTypeOggVorbis, true);
    EXPECT_EQ(clip->GetCurrentSound(), nullptr);
    EXPECT_EQ(clip->GetLength(), 0.0f);
    EXPECT_FALSE(clip->CreateChannel().IsNull());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.01f);
}

TEST(AudioClipNames, ExtensionsMapToTypesIgnoringCase)
{
    const std::pair<const char*, int32_t> types[] = {{"MP3", 13}, {"mp2", 13}, {"Ogg", 14}, {"wav", 20}, {"it", 10},
                                                     {"XM", 21},  {"s3m", 17}, {"mod", 12}, {"aif", 0},  {"", 0}};
    for (const auto& [extension, type] : types)
        EXPECT_EQ(AudioClip::TypeFromExtension(extension), type) << extension;
    AudioModule module;
    const std::pair<const char*, bool> supported[] = {{"MP3", true}, {"wav", true}, {"ogg", false}, {"aiff", false}, {"", false}};
    for (const auto& [text, expected] : supported)
        EXPECT_EQ(module.IsAudioExtensionSupported(text), expected) << text;
}

TEST_F(AudioClipTest, DownloadsRefuseTrackersWhileStreamingAndOgg)
{
    StartManager();
    struct Case
    {
        const char* url;
        bool stream;
        int32_t type;
        const char* message; // null: accepted
    } cases[] = {
        {"http://h/a/song.xm", true, 0,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play."},
        {"http://h/a/song.xm", false, 0, nullptr},
        {"http://h/a/song.OGG", false, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"http://h/a/noext", false, 0, "Unable to determine the audio type from the URL (http://h/a/noext) . Please specify the type."},
        {"http://h/a/song.xm", true, 22, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        log.messages.clear();
        auto* download = new TestDownload(c.url);
        AudioClip* clip = AudioClip::CreateClipFromDownload(download, false, c.stream, false, c.type);
        if (c.message != nullptr)
        {
            EXPECT_EQ(clip, nullptr);
            EXPECT_TRUE(log.Contains(c.message));
            EXPECT_EQ(download->GetReferenceCount(), 1);
        }
        else
        {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(download->GetAudioClip(), clip);
            EXPECT_EQ(download->GetReferenceCount(), 2);
            DeleteObjectImmediately(clip);
            EXPECT_EQ(download->GetAudioClip(), nullptr);
        }
        download->Release();
    }
}

TEST_F(AudioClipTest, DownloadNotDoneLeavesTheClipPendingUntilItIsReady)
{
    StartManager();
    auto* download = new TestDownload("http://h/tone.wav");
    const std::vector<uint8_t> wav = ToneWav(4800);
    download->bytes.assign(wav.begin(), wav.begin() + 100);
    download->progress = 0.1f;
    AudioClip* clip = AudioClip::CreateClipFromDownload(download, false, false, false, 0);
    ASSERT_NE(clip, nullptr);
    clips.push_back(clip);
    EXPECT_FALSE(clip->IsLoaded());
    EXPECT_FALSE(clip->EnsureReadyToPlay());
    download->bytes = wav;
    download->progress = 1.0f;
    download->done = true;
    EXPECT_TRUE(clip->EnsureReadyToPlay());
    EXPECT_NEAR(clip->GetLength(), 0.1f, 0.001f);
    EXPECT_EQ(download->locks, 0);
    download->Release();
}

TEST(AudioClipDownloadCallbacks, ReadsOnlyEndWhenTheDownloadIsDone)
{
    const struct
    {
        uint32_t received;
        float progress;
        uint32_t expected;
    } sizes[] = {{100, 0.5f, 200}, {100, 1.0f, 100}, {100, 2.0f, 100}, {4000000, 1e-6f, 0xFFFFFFFFu}, {1, 1e-30f, 0xFFFFFFFFu}};
    for (const auto& s : sizes)
        EXPECT_EQ(ExpectedDownloadSize(s.received, s.progress), s.expected) << s.progress;

    auto* download = new TestDownload("http://h/x.wav");
    uint32_t size = 0;
    void* handle = nullptr;
    EXPECT_EQ(DownloadOpen(download, &size, &handle, nullptr), audio::kErrInvalidParam);
    EXPECT_EQ(DownloadOpen(download, &size, &handle, download), audio::kErrNotReady);
    download->bytes = {1, 2, 3, 4};
    EXPECT_EQ(DownloadOpen(download, &size, &handle, download), audio::kErrNotReady); // progress 0
    download->progress = 0.5f;
    ASSERT_EQ(DownloadOpen(download, &size, &handle, download), audio::kOk);
    EXPECT_EQ(size, 8u);
    uint8_t buffer[8];
    uint32_t got = 0;
    EXPECT_EQ(DownloadRead(handle, buffer, 3, &got, download), audio::kOk);
    EXPECT_EQ(DownloadRead(handle, buffer, 3, &got, download), audio::kOk); // partial while running
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(DownloadRead(handle, buffer, 3, &got, download), audio::kErrNotReady);
    EXPECT_EQ(DownloadSeek(handle, 5, download), audio::kErrFileCouldNotSeek);
    EXPECT_EQ(DownloadSeek(handle, 2, download), audio::kOk);
    download->done = true;
    EXPECT_EQ(DownloadRead(handle, buffer, 3, &got, download), audio::kErrFileEof);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(download->locks, 0);
    EXPECT_EQ(DownloadClose(handle, download), audio::kOk);
    download->Release();
}

TEST_F(AudioClipTest, CompressedClipFromBytesStreamsOggAndIsNamedAfterTheLastPathPart)
{
    StartManager();
    auto* download = new TestDownload("http://h/music/theme.ogg");
    download->bytes = ToneOgg();
    download->done = true;
    AudioClip* clip = AudioClip::CreateCompressedClip(download);
    ASSERT_NE(clip, nullptr);
    clips.push_back(clip);
    EXPECT_STREQ(clip->GetName(), "theme.ogg");
    EXPECT_EQ(clip->m_Type, audio::kTypeOggVorbis);
    EXPECT_TRUE(clip->HasAudioDataInMemory());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.01f);
    download->bytes.assign(64, 0);
    EXPECT_EQ(AudioClip::CreateCompressedClip(download), nullptr);
    download->Release();
}

TEST_F(AudioClipTest, BinaryFormRoundTripsAndAHostileByteCountReadsAsNoData)
{
    StartManager(2, false, false);
    AudioClip* written = NewClip();
    written->m_Type = audio::kTypeWav;
    written->m_Format = audio::kFormatPcm16;
    written->m_3D = false;
    written->m_Stream = 2;
    written->m_AudioData = {1, 2, 3, 4, 5};
    std::vector<UInt8> body;
    WriteObjectToMemory(*written, body, kNoTransferInstructionFlags);
    // m_Name (count 0), two ints, two bools padded to 4, m_Stream, count 5 and five bytes padded to 8.
    EXPECT_EQ(body.size(), 4u + 8u + 4u + 4u + 4u + 8u);

    AudioClip* read = NewClip();
    ReadObjectFromMemory(*read, body, kNoTransferInstructionFlags);
    EXPECT_EQ(read->m_Type, audio::kTypeWav);
    EXPECT_EQ(read->m_Format, audio::kFormatPcm16);
    EXPECT_FALSE(read->m_3D);
    EXPECT_EQ(read->m_Stream, 2);
    EXPECT_EQ(read->GetAudioData(), written->m_AudioData);
    EXPECT_TRUE(read->GetStreamingPath().empty()); // no companion file beside this body

    body[22] = 0xFF; // the byte count claims far more than the body holds
    body[23] = 0x7F;
    AudioClip* hostile = NewClip();
    ReadObjectFromMemory(*hostile, body, kNoTransferInstructionFlags);
    EXPECT_TRUE(hostile->GetAudioData().empty());
}

TEST_F(AudioClipTest, AClipPlayedInTheVolumeGroupIsHeardAtTheMasterAndChannelVolumes)
{
    AudioManager& audio = StartManager();
    AudioClip* clip = ClipOf(ToneOgg(), 1, audio::kTypeOggVorbis);
    audio::System* system = audio.GetKitSystem();
    const audio::Channel channel = clip->CreateChannel();
    ASSERT_FALSE(channel.IsNull());
    system->SetChannelGroup(channel, audio.GetChannelGroupFXUseVolume());
    system->SetVolume(channel, 0.8f);
    system->SetPaused(channel, false);
    auto amplitude = [system](int32_t frames) {
        std::vector<float> out(size_t(frames) * 2);
        system->RenderLoopback(out.data(), frames);
        const std::vector<float> left = audiotest::Plane(out, 0);
        EXPECT_NEAR(audiotest::PeakFrequency(left, 430, 450), 440.0, 1.0);
        return audiotest::GoertzelAmplitude(left, 440.0);
    };
    float panLeft, panRight;
    audio::PanGains(0.0f, &panLeft, &panRight);
    const double full = amplitude(12000);
    EXPECT_NEAR(audiotest::Decibels(full / (0.5 * 0.8 * panLeft)), 0.0, 0.5);
    audio.m_Volume = 0.5f;
    audio.FinishLoad(0);
    EXPECT_NEAR(amplitude(12000) / full, 0.5, 0.02);
}
