#include "Classes/Orvel/MoviePlayer.h"

#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostMovies.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
bool s_IsPlaying = false;
MoviePauseFunction s_Pause = nullptr;

void PausePlayer(int32_t state)
{
    if (s_Pause != nullptr)
        s_Pause(state);
    else
        SetPlayerPause(state);
}
std::shared_ptr<MoviePlayerContext>& CurrentContext()
{
    static std::shared_ptr<MoviePlayerContext> context;
    return context;
}

host::HostView* RootView()
{
    OrvelAppController* app = OrvelAppController::GetApplicationDelegate();
    return app != nullptr ? app->rootView.get() : nullptr;
}
} // namespace

host::HostClass* MovieHolderView::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("MovieHolderView", host::HostView::StaticClass());
    return cls;
}

MovieHolderView::MovieHolderView(std::shared_ptr<host::HostView> view, bool cancel)
    : host::HostView(RootView() != nullptr ? RootView()->GetBounds() : host::HostSize{}, StaticClass()), movieView(std::move(view)),
      cancelOnTouch(cancel)
{
    if (movieView)
    {
        movieView->SetBounds(GetBounds());
        AddSubview(movieView);
    }
}

void MovieHolderView::touchesEnded()
{
    if (cancelOnTouch)
        if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
            context->finish();
}

std::shared_ptr<MoviePlayerContext> MoviePlayerContext::initAndPlay(const std::string& url, const float color[4], int64_t controlMode,
                                                                    int64_t scaling, bool cancel)
{
    auto context = std::make_shared<MoviePlayerContext>();
    s_IsPlaying = true;
    CurrentContext() = context;
    PausePlayer(2);
    for (int i = 0; i < 4; ++i)
        context->backgroundColor[i] = color[i];
    context->movieControlMode = controlMode;
    context->scalingMode = scaling;
    context->cancelOnTouch = cancel;
    std::weak_ptr<MoviePlayerContext> weak = context;
    host::PerformOnNextTurn([weak, url] {
        if (std::shared_ptr<MoviePlayerContext> alive = weak.lock())
            alive->actuallyStartTheMovie(url);
    });
    return context;
}

MoviePlayerContext::~MoviePlayerContext()
{
    if (movieHolderView)
        finish();
}

void MoviePlayerContext::actuallyStartTheMovie(const std::string& url)
{
    moviePlayer = host::HostMoviePlayerController::WithContentURL(url);
    if (!moviePlayer)
    {
        // A movie the player cannot open shows nothing: the game resumes at once instead of staying paused.
        finish();
        return;
    }
    for (int i = 0; i < 4; ++i)
        moviePlayer->backgroundColor[i] = backgroundColor[i];
    moviePlayer->PrepareToPlay();
    moviePlayer->controlStyle = movieControlMode;
    moviePlayer->scalingMode = scalingMode;
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    std::weak_ptr<MoviePlayerContext> weak = weak_from_this();
    auto finished = [weak](const host::HostNotification&) {
        if (std::shared_ptr<MoviePlayerContext> alive = weak.lock())
            alive->moviePlayBackDidFinish();
    };
    center.AddObserver(this, host::kMoviePlayerPlaybackDidFinishNotification, finished, moviePlayer.get());
    center.AddObserver(this, host::kMoviePlayerDidExitFullscreenNotification, finished, moviePlayer.get());
    center.AddObserver(this, host::kAudioSessionRouteChangeNotification, [weak](const host::HostNotification&) {
        if (std::shared_ptr<MoviePlayerContext> alive = weak.lock())
            alive->audioRouteChanged();
    });
    movieHolderView = std::make_shared<MovieHolderView>(moviePlayer->view(), cancelOnTouch);
    if (host::HostView* root = RootView())
        root->AddSubview(movieHolderView);
}

void MoviePlayerContext::moviePlayBackDidFinish() { finish(); }

void MoviePlayerContext::audioRouteChanged()
{
    if (moviePlayer)
        moviePlayer->Play();
}

void MoviePlayerContext::finish()
{
    std::shared_ptr<MoviePlayerContext> keep = weak_from_this().lock(); // finish may drop the last reference
    if (CurrentContext().get() == this)
        CurrentContext().reset();
    if (moviePlayer)
    {
        moviePlayer->Pause();
        moviePlayer->Stop();
        host::HostNotificationCenter::DefaultCenter().RemoveObserver(this);
    }
    if (movieHolderView)
    {
        movieHolderView->RemoveFromSuperview();
        movieHolderView.reset();
    }
    PausePlayer(0);
    s_IsPlaying = false;
}

bool MoviePlayerContext::isPlaying() { return s_IsPlaying; }
MoviePlayerContext* MoviePlayerContext::currentPlayingContext() { return CurrentContext().get(); }

void SetMoviePauseFunction(MoviePauseFunction function) { s_Pause = function; }

void HostStopMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
        context->stop();
}
