#pragma once
// A script of the host's media facilities, one command a line:
//   frame N movie URL          the full-screen movie plays URL over the game view
//   frame N movie-end          the playing movie reaches its end
//   frame N banner LAYOUT      a banner ad is placed in the root view at the layout value
//   frame N banner-load        the banner's ad arrives and the banner is shown
//   frame N interstitial       an interstitial ad is made on the root view controller
//   frame N interstitial-load  the interstitial's ad arrives (it is then shown)
//   frame N camera W H FPS     the first camera opens at that size and rate and starts
//   frame N camera-frame W H   the camera delivers a frame of that size
//   frame N camera-stop        the camera stops
//   frame N gamecenter ALIAS   the device has the game centre, with a local player of that name
//   frame N gamecenter-authenticate     the game signs the local user in through the script API
//   frame N gamecenter-score BOARD VALUE  the game reports a score on the leaderboard
//   frame N bundle URL         the game downloads a bundle container through the download cache and loads from it
// Frames count the display's refreshes, which go on while a movie pauses the player. The script plays the
// system's part: it says which movie the player can open, provides the camera when the
// system lists none, and raises the ads' and camera's events. The player prints what each facility did.
#include <memory>
#include <string>
#include <vector>

class OrvelADBanner;
class OrvelInterstitialAd;
class CameraCaptureController;

struct MediaScriptCommand
{
    enum Kind
    {
        kMovie,
        kMovieEnd,
        kBanner,
        kBannerLoad,
        kInterstitial,
        kInterstitialLoad,
        kCamera,
        kCameraFrame,
        kCameraStop,
        kGameCenter,
        kGameCenterAuthenticate,
        kGameCenterScore,
        kBundle,
    };
    long long frame = 0;
    Kind kind = kMovie;
    std::string text;           // the movie's or bundle's URL; the player's alias; the leaderboard
    long long numbers[3] = {};  // layout; width, height, frame rate; the score
};

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong").
bool ParseMediaScript(const std::string& path, std::vector<MediaScriptCommand>& outCommands, std::string& outError);

class MediaScriptPlayer
{
public:
    explicit MediaScriptPlayer(std::vector<MediaScriptCommand> commands);
    ~MediaScriptPlayer();
    MediaScriptPlayer(const MediaScriptPlayer&) = delete;
    MediaScriptPlayer& operator=(const MediaScriptPlayer&) = delete;

    // Runs the next frame's commands.
    void DeliverNextFrame();
    // Ends what the script started (the movie, the camera, the ads) while the graphics context exists.
    void Stop();

private:
    void Run(const MediaScriptCommand& command);

    std::vector<MediaScriptCommand> m_Commands;
    size_t m_Next = 0;
    long long m_Frame = 0;
    std::unique_ptr<OrvelADBanner> m_Banner;
    std::unique_ptr<OrvelInterstitialAd> m_Interstitial;
    CameraCaptureController* m_Camera = nullptr;
};
