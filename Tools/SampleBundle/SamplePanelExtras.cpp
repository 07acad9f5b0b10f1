#include "Tools/SampleBundle/SamplePanelExtras.h"

#include <iterator>

#include "Game/Panels/HelpTextViewLayout.h"
#include "Game/Panels/NoticeBannerLayout.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleextras
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;
namespace help = HelpTextViewLayout;
namespace banner = NoticeBannerLayout;

const char* const kExtrasClasses[] = {"HelpTextView", "ComponentHolder", "NoticeBanner", "ResourceSpawner"};
constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kHelpBack[3] = {0.1f, 0.15f, 0.3f};
constexpr float kGold[3] = {1.0f, 0.8f, 0.2f};

void AddHelpView(TableTree& tree, TableNode& uiRoot)
{
    TableNode& view = sampletable::AddTablePanel(tree, &uiRoot, "HelpText", kHelpX, kHelpY, 6);
    sampleshop::ShopScript(tree, view, kHelpTextViewScript, "HelpTextView");
    sampleshop::ShopScript(tree, view, kComponentHolderScript, "ComponentHolder");
    TableNode& frame = sampletable::AddTableSprite(tree, view, help::kFrame, 0.0f, 0.0f, kHelpWidth, kHelpHeight, 0, kHelpBack);
    // The frame's two corner marks, which the view hides.
    sampletable::AddTableSprite(tree, frame, "CornerA", -kHelpWidth / 2.0f, kHelpHeight / 2.0f, 20, 20, 1, kHiddenTint);
    sampletable::AddTableSprite(tree, frame, "CornerB", kHelpWidth / 2.0f, kHelpHeight / 2.0f, 20, 20, 1, kHiddenTint);
    sampletable::AddTableSprite(tree, view, help::kIconA, kHelpIconX, kHelpIconY, 32, 32, 2, kWhite);
    sampletable::AddTableSprite(tree, view, help::kIconB, kHelpIconX, kHelpIconY - 45.0f, 32, 32, 2, kWhite);
    sampletable::AddTableLabel(tree, view, help::kHint1, 20.0f, kHelpIconY, "", 290, 26, 3);
    sampletable::AddTableLabel(tree, view, help::kHint2, 20.0f, kHelpIconY - 45.0f, "", 290, 26, 3);
    sampletable::AddTableLabel(tree, view, help::kHint3, 0.0f, -40.0f, "", 330, 26, 3);
    sampletable::AddTableLabel(tree, view, help::kHint4, 0.0f, kHelpExtraY, "hidden", 330, 24, 3);
    sampletable::AddTableSprite(tree, view, help::kExtra, 0.0f, kHelpExtraY, 330, 24, 2, kHiddenTint);
}

void AddBanner(TableTree& tree, TableNode& panels)
{
    TableNode& panel = sampleshop::ShopHidden(sampletable::AddTablePanel(tree, &panels, banner::kPrefabName, kBannerX, kBannerY, 12));
    sampleshop::ShopScript(tree, panel, kNoticeBannerScript, "NoticeBanner");
    sampletable::AddTableSprite(tree, panel, banner::kBackdrop, 0.0f, 0.0f, kBannerWidth, kBannerHeight, 0, kBannerTint);
    sampletable::AddTableSprite(tree, panel, banner::kBadge, -kBannerWidth / 2.0f + 30.0f, 0.0f, 36, 36, 1, kGold);
    sampletable::AddTableSprite(tree, panel, banner::kCloseMark, kBannerWidth / 2.0f - 26.0f, 0.0f, 28, 28, 1, kHiddenTint);
    sampletable::AddTableLabel(tree, panel, banner::kLabel, 10.0f, 0.0f, "", kBannerWidth - 100, 34, 2);
}
} // namespace

void AddExtrasScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kHelpTextViewScript, kExtrasClasses, std::size(kExtrasClasses));
}

void AddPracticeExtras(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    AddHelpView(tree, uiRoot);
    AddBanner(tree, panels);
    TableNode& spawner = tree.Add("ResourceSpawner", nullptr);
    sampleshop::ShopScript(tree, spawner, kResourceSpawnerScript, "ResourceSpawner");
}
} // namespace sampleextras
