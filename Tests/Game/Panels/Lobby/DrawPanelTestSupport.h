#pragma once
// The draw panel's children as the panel binds them, for its tests and its benchmark: buttons, the wheel with its
// turning tween and prize icons, the ring's templates and chasers, the two logs, the balances, the coin and the two
// marker lists.
#include <string>

#include "Game/Panels/DrawPanelLayout.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTextLog.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UILabel.h"

namespace drawpaneltestsupport
{
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using OrvelEngine::GameObject;
namespace n = DrawPanelLayout;

inline void FillLog(GameObject* panel, const char* path)
{
    managed::Ref<UILabel> label = PathWith<UILabel>(panel, path);
    label->get_gameObject()->AddComponent<PexaTextLog>()->textLabel = label;
}

inline void FillDraw(GameObject* panel)
{
    for (const char* object : {n::kCloseButtonA, n::kCloseButtonB, n::kLightRing, n::kItemHolder, n::kCoinTarget})
        PathPart(panel, object);
    PathWith<UILabel>(panel, n::kSpinLabel);
    PathWith<PexaTweenRotation>(panel, n::kWheel);
    for (int32_t slot = 1; slot <= 8; ++slot)
        PathWith<PexaSprite>(panel, (n::kPrizePrefix + std::to_string(slot) + n::kPrizeIcon).c_str());
    for (int32_t i = 1; i <= 3; ++i)
        PathPart(panel, (n::kItemTemplatePrefix + std::to_string(i) + "/" + n::kItemLight).c_str());
    for (int32_t i = 1; i <= 4; ++i)
        PathPart(panel, (n::kChaserPrefix + std::to_string(i)).c_str());
    FillLog(panel, n::kWinnersLog);
    FillLog(panel, n::kRecordLog);
    PathWith<UILabel>(panel, n::kGoldLabel);
    PathWith<UILabel>(panel, n::kPointsLabel);
    PathWith<PexaSprite>(panel, n::kCoinTemplate);
    for (const char* list : {n::kWinnerMarkers, n::kRecordMarkers})
        PathPart(panel, (std::string(list) + "/" + n::kMarkerTemplate).c_str(), false);
}
} // namespace drawpaneltestsupport
