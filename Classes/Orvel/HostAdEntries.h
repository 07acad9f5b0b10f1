#pragma once
// The ad wrappers' entries into the engine: loaded and clicked ads reach scripts a frame later as their
// script events, and the banner's view tells touch intake how to treat touches on it.
#include <cstdint>

namespace host
{
class TouchView;
}

void HostBannerWasClicked();
void HostBannerWasLoaded();
void HostInterstitialWasLoaded();

// Policy 0 ignores the view's touches, 1 converts them in the main view's coordinates, any other value in
// the view's own.
void HostSetViewTouchPolicy(const host::TouchView* view, int32_t policy);
void HostForgetViewTouchPolicy(const host::TouchView* view);
