#pragma once
// The lobby menu bar and the mail panel as their level holds them: their children by the layout headers, so both
// bind at start-up as in the game.
#include <string>

#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Panels/MailPanelLayout.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UILabel.h"

namespace lobbypanelstest
{
inline void FillMail(OrvelEngine::GameObject* panel)
{
    using moneypanelstest::PathPart;
    using moneypanelstest::PathWith;
    namespace n = MailPanelLayout;
    panel->AddComponent<PexaPanel>();
    for (const char* object : {n::kCloseButton1, n::kRowPool, n::kDeleteButton, n::kCollectButton, n::kCollectRemoveButton,
                               n::kCellPool})
        PathPart(panel, object);
    for (const char* label : {n::kCountLabel, n::kHeadingLabel, n::kStatusLabel, n::kTitleLabel, n::kBodyLabel,
                              n::kSecondTextLabel, n::kSingleAmount})
        PathWith<UILabel>(panel, label);
    PathWith<PexaPanel>(panel, n::kListRoot)->get_gameObject()->AddComponent<PexaScrollArea>();
    PathWith<PexaPanel>(panel, n::kGridRoot)->get_gameObject()->AddComponent<PexaScrollArea>();
    PathPart(panel, n::kDetailView)->AddComponent<PexaPanel>();
    PathPart(panel, n::kDetailView)->SetActive(false);
    PathWith<PexaSprite>(panel, n::kSingleIcon);
    managed::Ref<OrvelEngine::GameObject> row = PathPart(panel, n::kRowTemplate, false);
    for (const char* sprite : {n::kRowStateIcon, n::kRowAttachmentIcon})
        PathWith<PexaSprite>(row, sprite);
    for (const char* label : {n::kRowTitle, n::kRowSecondText})
        PathWith<UILabel>(row, label);
    managed::Ref<OrvelEngine::GameObject> cell = PathPart(panel, n::kCellTemplate, false);
    PathWith<PexaSprite>(cell, n::kCellIcon);
    PathWith<UILabel>(cell, n::kCellAmount);
}

// The bar's children under its object: the page with the template and its marker, the note, the toggle and the
// second page's four buttons with their tweens.
inline void FillMenuBar(OrvelEngine::GameObject* barObject)
{
    using moneypanelstest::PathPart;
    namespace bar = LobbyMenuBarLayout;
    managed::Ref<OrvelEngine::GameObject> button = PathPart(barObject, bar::kButtonTemplate);
    button->AddComponent<PexaSprite>();
    button->AddComponent<PexaButton>();
    PathPart(button, bar::kMarkerChild, false);
    PathPart(barObject, bar::kClientModeChild);
    PathPart(barObject, bar::kMoreToggle)->AddComponent<PexaButton>();
    managed::Ref<OrvelEngine::GameObject> more = PathPart(barObject, bar::kMorePage, false);
    for (const char* name : bar::kPageButtonNames)
        PathPart(more, (std::string(bar::kButtonPrefix) + name).c_str())->AddComponent<PexaTweenPosition>();
}
} // namespace lobbypanelstest
