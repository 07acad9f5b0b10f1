// The full-screen movie and the video player on the playback stand-ins; texture frames are uploaded through
// the video texture cache on Mesa and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Orvel/MoviePlayer.h"
#include "Classes/Orvel/VideoPlayer.h"
#include "Platform/GL/GLContext.h"
#include "Tests/Classes/Orvel/TextureReadBack.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostMovies.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
const float kMovieBlack[4] = {0, 0, 0, 1};
int32_t s_MoviePause = 0;
int32_t MoviePause() { return s_MoviePause; }

class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState();
        host::ResetMovieStandIns();
        host::ClearRunLoop();
        s_MoviePause = 0;
        SetMoviePauseFunction([](int32_t state) { s_MoviePause = state; });
        m_App = std::make_unique<OrvelAppController>();
        m_App->rootView = std::make_shared<host::HostView>(host::HostSize{320, 480});
        host::SetMovieOpenable("file:///intro.mp4", true);
    }
    void TearDown() override
    {
        HostStopMovie();
        host::ClearRunLoop();
        m_App.reset();
        SetMoviePauseFunction(nullptr);
        host::ResetMovieStandIns();
        ResetHostLayerState();
    }
    std::shared_ptr<MoviePlayerContext> Start(bool cancelOnTouch, const char* url = "file:///intro.mp4")
    {
        std::shared_ptr<MoviePlayerContext> movie = MoviePlayerContext::initAndPlay(url, kMovieBlack, 1, 2, cancelOnTouch);
        EXPECT_EQ(MoviePause(), 2);
        EXPECT_TRUE(MoviePlayerContext::isPlaying());
        host::RunLoopTurn();
        return movie;
    }
    std::unique_ptr<OrvelAppController> m_App;
};
} // namespace

TEST_F(MovieTest, StartPausesThePlayerAndTheEndResumesIt)
{
    std::shared_ptr<MoviePlayerContext> movie = Start(false);
    ASSERT_NE(movie->moviePlayer, nullptr);
    EXPECT_TRUE(movie->moviePlayer->playing);
    EXPECT_EQ(movie->moviePlayer->controlStyle, 1);
    EXPECT_EQ(movie->moviePlayer->scalingMode, 2);
    ASSERT_NE(movie->movieHolderView, nullptr);
    EXPECT_EQ(movie->movieHolderView->GetSuperview(), m_App->rootView.get());
    EXPECT_EQ(movie->movieHolderView->GetBounds(), (host::HostSize{320, 480}));
    EXPECT_EQ(MoviePause(), 2);

    // A notification of another player does nothing; this player's end finishes the movie.
    host::HostMoviePlayerController other("file:///other.mp4");
    host::HostNotificationCenter::DefaultCenter().PostNotification(host::kMoviePlayerPlaybackDidFinishNotification, &other);
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    host::HostNotificationCenter::DefaultCenter().PostNotification(host::kMoviePlayerPlaybackDidFinishNotification, movie->moviePlayer.get());
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
    EXPECT_EQ(MoviePause(), 0);
    EXPECT_TRUE(m_App->rootView->GetSubviews().empty());
    EXPECT_FALSE(movie->moviePlayer->playing);
}

TEST_F(MovieTest, TouchesCancelOnlyWhenAskedAndResignationStops)
{
    std::shared_ptr<MoviePlayerContext> movie = Start(false);
    movie->movieHolderView->touchesEnded();
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    // A route change keeps the movie playing.
    const int plays = movie->moviePlayer->playCalls;
    host::HostNotificationCenter::DefaultCenter().PostNotification(host::kAudioSessionRouteChangeNotification, nullptr);
    EXPECT_EQ(movie->moviePlayer->playCalls, plays + 1);
    HostStopMovie();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePause(), 0);

    movie = Start(true);
    ASSERT_NE(movie->movieHolderView, nullptr);
    movie->movieHolderView->touchesEnded();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePause(), 0);

    // Resigning active stops the movie.
    movie = Start(false);
    GetOrvelHostFlags().engineStarted = true;
    testing::internal::CaptureStdout();
    m_App->willResignActive();
    testing::internal::GetCapturedStdout();
    GetOrvelHostFlags().engineStarted = false;
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(movie->movieHolderView, nullptr);
}

TEST_F(MovieTest, AMovieThatCannotOpenResumesTheGameAtOnce)
{
    std::shared_ptr<MoviePlayerContext> movie = Start(false, "http://example.invalid/missing.mp4");
    EXPECT_EQ(movie->moviePlayer, nullptr);
    EXPECT_EQ(movie->movieHolderView, nullptr);
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePause(), 0);
}

namespace
{
struct VideoTestDelegate : VideoPlayerDelegate
{
    int ready = 0, finished = 0;
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
};

class VideoPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState(apiOpenGLES2);
        host::ResetMovieStandIns();
        host::ClearRunLoop();
        GLContextSettings settings;
        settings.api = apiOpenGLES2;
        std::string error;
        m_Context = GLContext::Create(settings, &error);
        if (!m_Context)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context: " << error;
        ASSERT_TRUE(m_Context->MakeCurrent());
        host::HostVideoAssetDesc video;
        video.duration = 1.5;
        video.frames = {{0.1, {0, 0, 255, 255}}, {0.5, {0, 255, 0, 255}}, {0.9, {255, 0, 0, 255}}};
        host::RegisterVideoAsset("file:///clip.mp4", video);
        host::RegisterVideoAsset("http://example.invalid/clip.mp4", video);
        m_Player = std::make_shared<VideoPlayer>();
        m_Player->delegate = m_Delegate;
    }
    void TearDown() override
    {
        m_Player.reset();
        host::ClearRunLoop();
        host::ResetMovieStandIns();
        m_Context.reset();
        ResetHostLayerState();
    }
    void Load(const char* url)
    {
        ASSERT_TRUE(m_Player->loadVideo(url));
        EXPECT_FALSE(m_Player->readyToPlay());
        host::RunLoopTurn();
    }
    std::unique_ptr<GLContext> m_Context;
    std::shared_ptr<VideoTestDelegate> m_Delegate = std::make_shared<VideoTestDelegate>();
    std::shared_ptr<VideoPlayer> m_Player;
};
} // namespace

TEST_F(VideoPlayerTest, TextureFramesShowAtTheirTimeNotBeforeAndNoneAfterTheLast)
{
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///clip.mp4"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://example.invalid/clip.mp4"));
    Load("file:///clip.mp4");
    ASSERT_TRUE(m_Player->readyToPlay());
    EXPECT_EQ(m_Delegate->ready, 1);
    EXPECT_DOUBLE_EQ(m_Player->durationSeconds(), 1.5);
    m_Player->playToTexture();
    EXPECT_TRUE(m_Player->isPlaying());

    struct Step
    {
        double time;
        int frame; // -1: no texture
    };
    const Step steps[] = {{0.0, -1}, {0.1, 0}, {0.4, 0}, {0.5, 1}, {0.89, 1}, {0.9, 2}, {1.2, -1}};
    const std::vector<std::vector<uint8_t>> colours = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.time);
        m_Player->_player->currentTime = step.time;
        const uintptr_t texture = m_Player->curFrameTexture();
        if (step.frame < 0)
        {
            EXPECT_EQ(texture, 0u);
            continue;
        }
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(ReadTextureTexel(texture, 1, 1), colours[static_cast<size_t>(step.frame)]);
    }

    // Volume, pause and resume, then unloading.
    EXPECT_TRUE(m_Player->setAudioVolume(0.5f));
    ASSERT_EQ(m_Player->_playerItem->audioMix.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(m_Player->_playerItem->audioMix[0].second), 0.5f);
    m_Player->pause();
    EXPECT_FALSE(m_Player->isPlaying());
    m_Player->resume();
    EXPECT_TRUE(m_Player->isPlaying());
    host::HostNotificationCenter::DefaultCenter().PostNotification(host::kPlayerItemDidPlayToEndTimeNotification, m_Player->_playerItem.get());
    EXPECT_EQ(m_Delegate->finished, 1);
    m_Player->unloadPlayer();
    EXPECT_FALSE(m_Player->readyToPlay());
    EXPECT_EQ(m_Player->curFrameTexture(), 0u);
}

TEST_F(VideoPlayerTest, ErrorsArePrintedWithTheirCategory)
{
    Load("http://example.invalid/clip.mp4");
    ASSERT_TRUE(m_Player->readyToPlay());
    testing::internal::CaptureStdout();
    m_Player->playToTexture();
    const bool noTexture = m_Player->curFrameTexture() == 0;
    auto unknown = std::make_shared<VideoPlayer>();
    const bool loaded = unknown->loadVideo("file:///unknown.mp4");
    host::RunLoopTurn();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(noTexture);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(unknown->readyToPlay());
    EXPECT_NE(printed.find("[prepareReader]Error: non-file url. no video to texture.\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[prepareAsset]Error: Item cannot be played\n"), std::string::npos) << printed;
    EXPECT_FALSE(m_Player->loadVideo(""));
}
