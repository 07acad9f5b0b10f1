#pragma once
// LeaderboardPanel: the three server leaderboards (kinds 1, 3 and 2 on tabs 1 to 3; tab 2 is hidden), twenty rows
// built once and filled from the ranking model: medals for the first three, name, gold, avatar, and the player's
// tier in the title. A kind loaded once shows again without a request.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Text/StringBuilder.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"

class PexaScrollArea;
class PexaToggle;
class UILabel;

class LeaderboardPanel : public PanelBase
{
    ORVEL_CLASS(LeaderboardPanel)
public:
    static constexpr char kPrefabName[] = "LeaderboardPanel";
    static constexpr int32_t kEmptyText = 2076;
    static constexpr int32_t kTierTitleText = 2077;
    static constexpr int32_t kTitleText = 2078;
    static constexpr int32_t kTierNamesText = 2080;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<LeaderboardPanel>);

    ORVEL_DECLARE_FIELD_WITH(tab1Toggle, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tab2Toggle, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tab3Toggle, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(rowTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(listObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(listScroll, (.NotSerialized()), managed::Ref<PexaScrollArea>);
    ORVEL_DECLARE_FIELD_WITH(emptyNote, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(titleLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(nameBuilder, (.NotSerialized()), managed::Ref<System::Text::StringBuilder>);
    ORVEL_DECLARE_FIELD_WITH(rowCount, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(tierNames, (.NotSerialized()), managed::Ref<managed::Array<System::String>>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<LeaderboardPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): shown on tab 1.
    ORVEL_OVERRIDE(OnOpen, void());
    ORVEL_DECLARE_METHOD(Select, void(int32_t kind));
    // Fills the rows from the stored list of the kind.
    ORVEL_DECLARE_METHOD(Show, void(int32_t kind));
    ORVEL_DECLARE_METHOD(OnTab1Changed, void());
    ORVEL_DECLARE_METHOD(OnTab2Changed, void());
    ORVEL_DECLARE_METHOD(OnTab3Changed, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));

private:
    managed::Ref<OrvelEngine::GameObject> Row(int32_t number);
    void OnTabChanged(PexaToggle* tab, int32_t kind);
};
