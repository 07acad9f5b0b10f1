#include "Classes/Orvel/GameCenterScreens.h"

#include <utility>

#include "Classes/Orvel/GameCenter.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

namespace
{
void PresentOnRoot(const std::shared_ptr<host::HostViewController>& controller)
{
    OrvelAppController* app = OrvelAppController::GetApplicationDelegate();
    host::HostViewController* root = app != nullptr ? app->rootViewController() : nullptr;
    if (root == nullptr)
    {
        ErrorString(("Game Center: no root view controller to present " + controller->GetClass()->GetName() + " on").c_str());
        return;
    }
    root->PresentViewController(controller, true, nullptr);
}
} // namespace

void PresentGameCenterScreen(std::shared_ptr<host::HostViewController> controller)
{
    if (!controller)
        return;
    if (Thread::CurrentThreadIsMainThread())
        PresentOnRoot(controller);
    else
        host::PerformOnNextTurn([controller = std::move(controller)] { PresentOnRoot(controller); });
}

AchievementWrapper& AchievementWrapper::Shared()
{
    static AchievementWrapper* const wrapper = new AchievementWrapper(); // lives as long as the process
    return *wrapper;
}

void AchievementWrapper::showAchievementsUI()
{
    m_AchievementsView = GameKitClassFound("GKAchievementViewController") ? host::GKAchievementViewController::New() : nullptr;
    if (!m_AchievementsView)
        return;
    m_AchievementsView->SetAchievementDelegate(this);
    PresentGameCenterScreen(m_AchievementsView);
}

void AchievementWrapper::achievementViewControllerDidFinish(host::GKAchievementViewController* controller)
{
    // Kept while it leaves the screen: the field and the presenter may hold the last references.
    std::shared_ptr<host::HostObject> keep = controller != nullptr ? controller->shared_from_this() : nullptr;
    m_AchievementsView.reset();
    if (controller != nullptr)
        controller->DismissViewControllerAnimated(true, nullptr);
}

LeaderboardWrapper& LeaderboardWrapper::Shared()
{
    static LeaderboardWrapper* const wrapper = new LeaderboardWrapper();
    return *wrapper;
}

void LeaderboardWrapper::showLeaderboardUI(const std::optional<std::string>& category, int32_t timeScope)
{
    m_LeaderboardController = GameKitClassFound("GKLeaderboardViewController") ? host::GKLeaderboardViewController::New() : nullptr;
    if (!m_LeaderboardController)
        return;
    m_LeaderboardController->SetLeaderboardDelegate(this);
    if (category)
    {
        m_LeaderboardController->SetCategory(*category);
        m_LeaderboardController->SetTimeScope(timeScope);
    }
    PresentGameCenterScreen(m_LeaderboardController);
}

void LeaderboardWrapper::leaderboardViewControllerDidFinish(host::GKLeaderboardViewController* controller)
{
    std::shared_ptr<host::HostObject> keep = controller != nullptr ? controller->shared_from_this() : nullptr;
    if (controller != nullptr)
        controller->DismissViewControllerAnimated(true, nullptr);
    m_LeaderboardController.reset();
}

void ResetGameCenterScreens()
{
    AchievementWrapper::Shared().m_AchievementsView.reset();
    LeaderboardWrapper::Shared().m_LeaderboardController.reset();
}
