#pragma once
// SeatView: one seat's HUD objects on the table: its panel, labels, experience bar and chat bubble.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/UILabel.h"

class SeatView : public System::Object
{
    ORVEL_CLASS(SeatView)
public:
    ORVEL_DECLARE_FIELD(root, managed::Ref<OrvelEngine::GameObject>);
    // Shown instead of the root while the seat uses a special gun.
    ORVEL_DECLARE_FIELD(specialMark, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(nameLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(levelLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(expBar, managed::Ref<PexaProgressBar>);
    ORVEL_DECLARE_FIELD(expLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(goldLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(currencyLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(betLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(bubble, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(bubbleLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(bubbleLimitY, float);
    ORVEL_DECLARE_FIELD(bubbleIdle, bool);

    void Ctor() { bubbleIdle = true; }
};
