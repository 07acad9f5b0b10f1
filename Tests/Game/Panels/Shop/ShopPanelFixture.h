#pragma once
// The shop's panels built in code as their prefabs lay them out (the names of the layout headers): the shop with
// its tabs, page roots, containers, page templates and parking objects, the pay choice with its choices, and the
// shop model filled with entries, over the feature models' fixture (tables, waiting panel, logging peer).
#include <string>

#include "Game/Data/ShopModel.h"
#include "Game/Panels/PayChoicePanel.h"
#include "Game/Panels/ShopPanel.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"

namespace shoppaneltest
{
class ShopPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override;
    void TearDown() override;

    // The loaded shop (placed in the panel container, initialised) and the loaded pay choice.
    managed::Ref<ShopPanel> MakeShop();
    managed::Ref<PayChoicePanel> MakePayChoice();
    // count entries of the kind in the model (kind 3: bundles with the given first reward).
    void FillKind(int32_t kind, int32_t count);
    void AddBundle(const char* rewardName, int32_t rewardCount);

    // The pages under an object, by name.
    static std::string ChildNames(const managed::Ref<OrvelEngine::GameObject>& parent);
    static managed::Ref<OrvelEngine::GameObject> Child(const managed::Ref<OrvelEngine::GameObject>& parent, const std::string& path);
    size_t SoundsPlayed() { return NotedCount("SoundManager.PlayEffect"); }
};
} // namespace shoppaneltest
