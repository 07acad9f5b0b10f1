#pragma once
// The game centre's screens over the application: the sign-in screen the framework hands the authenticate
// handler, and the achievements and leaderboard screens, each kept by one process-wide wrapper from the
// moment it shows until the player is done with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Host/GameKit.h"

// Presents the controller over the application delegate's root view controller, animated. The view
// hierarchy belongs to the main thread: from another thread the presentation waits for the main run loop's
// next turn. Without a root view controller nothing shows (logged).
void PresentGameCenterScreen(std::shared_ptr<host::HostViewController> controller);

class AchievementWrapper : public host::GKAchievementViewControllerDelegate
{
public:
    static AchievementWrapper& Shared();
    void showAchievementsUI();
    void achievementViewControllerDidFinish(host::GKAchievementViewController* controller) override;
    host::GKAchievementViewController* achievementsView() const { return m_AchievementsView.get(); }

private:
    friend void ResetGameCenterScreens();
    std::shared_ptr<host::GKAchievementViewController> m_AchievementsView;
};

class LeaderboardWrapper : public host::GKLeaderboardViewControllerDelegate
{
public:
    static LeaderboardWrapper& Shared();
    // Without a category the time scope is not applied.
    void showLeaderboardUI(const std::optional<std::string>& category, int32_t timeScope);
    void leaderboardViewControllerDidFinish(host::GKLeaderboardViewController* controller) override;
    host::GKLeaderboardViewController* leaderboardController() const { return m_LeaderboardController.get(); }

private:
    friend void ResetGameCenterScreens();
    std::shared_ptr<host::GKLeaderboardViewController> m_LeaderboardController;
};

// Both wrappers forget their screens (tests).
void ResetGameCenterScreens();
