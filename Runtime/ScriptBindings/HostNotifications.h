#pragma once
// Host events scripts hear about a frame later: the host raises a flag (from its display observer or its ad
// delegates) and the player loop's delivery calls the matching static script method once, however often
// the flag was raised in between, in the order displays, banner clicked, banner loaded, interstitial loaded.
void NotifyDisplaysChanged();
void NotifyBannerClicked();
void NotifyBannerLoaded();
void NotifyInterstitialLoaded();

// Once per frame: a display list still waiting for the scripts goes first, then each raised flag's script
// method is invoked (what it throws is logged; the other flags still go) and every flag is cleared.
void DeliverHostNotifications();

// Puts the delivery into the player loop.
void InstallHostNotificationDelivery();
