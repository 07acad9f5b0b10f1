#pragma once
// The full-screen movie: plays a movie file or URL over the game view with the system movie player while the
// player loop is paused, and resumes the loop when the movie ends, is touched away, stopped, or the
// application resigns. One plays at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Host/HostView.h"

namespace host
{
class HostMoviePlayerController;
}

class MovieHolderView : public host::HostView
{
public:
    static host::HostClass* StaticClass();
    // Frame = the root view's bounds; the movie view gets the same frame and joins it.
    MovieHolderView(std::shared_ptr<host::HostView> movieView, bool cancelOnTouch);
    // A touch ending over the movie finishes it when cancel-on-touch is set.
    void touchesEnded();

    std::shared_ptr<host::HostView> movieView;
    bool cancelOnTouch;
};

class MoviePlayerContext : public std::enable_shared_from_this<MoviePlayerContext>
{
public:
    // initAndPlay:backgroundColor:movieControlMode:scalingMode:cancelOnTouch: — pauses the player loop and
    // starts the movie on the next run-loop turn.
    static std::shared_ptr<MoviePlayerContext> initAndPlay(const std::string& url, const float backgroundColor[4], int64_t movieControlMode,
                                                           int64_t scalingMode, bool cancelOnTouch);
    ~MoviePlayerContext();

    void actuallyStartTheMovie(const std::string& url);
    void moviePlayBackDidFinish();
    void audioRouteChanged();
    void stop() { finish(); }
    void finish();

    static bool isPlaying();
    static MoviePlayerContext* currentPlayingContext();

    std::shared_ptr<host::HostMoviePlayerController> moviePlayer;
    std::shared_ptr<MovieHolderView> movieHolderView;
    int64_t movieControlMode = 0;
    float backgroundColor[4] = {0, 0, 0, 1};
    int64_t scalingMode = 0;
    bool cancelOnTouch = false;
};

// Stops the movie that is playing, if any (the application resigns active).
void HostStopMovie();

// How a movie pauses and resumes the player loop (SetPlayerPause by default; tests record it instead).
using MoviePauseFunction = void (*)(int32_t state);
void SetMoviePauseFunction(MoviePauseFunction function);
