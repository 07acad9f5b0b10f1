#include "Tests/Game/Panels/Shop/ShopPanelFixture.h"

#include "Game/Fishing/SoundManager.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UILabel.h"

namespace shoppaneltest
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace shop = ShopPanelLayout;
namespace pay = PayChoiceLayout;

namespace
{
Ref<GameObject> Labelled(GameObject* parent, const std::string& name)
{
    Ref<GameObject> child = paneltest::PanelTest::NewChild(parent, name.c_str());
    child->AddComponent<UILabel>();
    return child;
}

Ref<GameObject> Sprited(GameObject* parent, const std::string& name)
{
    Ref<GameObject> child = paneltest::PanelTest::NewChild(parent, name.c_str());
    child->AddComponent<PexaSprite>();
    return child;
}

void AddSlots(GameObject* page, int32_t tab)
{
    for (int32_t i = 1; i <= shop::kSlotsPerPage[tab - 1]; ++i)
    {
        Ref<GameObject> slot = paneltest::PanelTest::NewChild(page, (shop::kSlotPrefix + std::to_string(i)).c_str());
        Sprited(slot, shop::kIcon);
        Sprited(slot, shop::kBadge);
        Labelled(slot, shop::kName);
        Labelled(slot, shop::kAmount);
        if (tab != 3)
        {
            Labelled(slot, shop::kPrice);
            continue;
        }
        Labelled(slot, shop::kNameShadow);
        Labelled(paneltest::PanelTest::NewChild(slot, shop::kBuyButton).Borrow(), shop::kPrice);
        for (int32_t r = 1; r <= shop::kRowCount; ++r)
        {
            const std::string row = shop::kRowPrefix + std::to_string(r);
            Ref<GameObject> rowObject = paneltest::PanelTest::NewChild(slot, row.c_str());
            Labelled(rowObject, row + shop::kRowNameSuffix);
            Labelled(rowObject, row + shop::kRowAmountSuffix);
        }
    }
}
} // namespace

void ShopPanelTest::SetUp()
{
    FeatureModelTest::SetUp();
    SoundManager::Instance = NewChild(nullptr, "Sounds", false)->AddComponent<SoundManager>();
    PayChoicePanel::instance = nullptr;
}

void ShopPanelTest::TearDown()
{
    PayChoicePanel::instance = nullptr;
    SoundManager::Instance = nullptr;
    FeatureModelTest::TearDown();
}

Ref<ShopPanel> ShopPanelTest::MakeShop()
{
    Ref<GameObject> container = Child(root->get_gameObject(), PanelPaths::kContainer);
    Ref<GameObject> panel = NewChild(container, shop::kPrefabName);
    panel->AddComponent<PexaPanel>();
    NewChild(panel, shop::kCloseButton);
    NewChild(panel, shop::kCloseButton2);
    const char* tabs[3] = {shop::kTab1, shop::kTab2, shop::kTab3};
    for (int32_t t = 0; t < 3; ++t)
    {
        Ref<PexaToggle> toggle = NewChild(panel, tabs[t])->AddComponent<PexaToggle>();
        toggle->groupId = 5;
        toggle->set_value(t == 0);
    }
    for (int32_t tab = 1; tab <= 3; ++tab)
    {
        Ref<GameObject> pageRoot = NewChild(panel, shop::kPageRoots[tab - 1], tab == 1);
        Ref<GameObject> scroll = NewChild(pageRoot, "Scroll");
        scroll->AddComponent<PexaPanel>();
        scroll->AddComponent<PexaScrollArea>();
        AddSlots(NewChild(pageRoot, "Template", false).Borrow(), tab);
        NewChild(pageRoot, "Spares");
    }
    Ref<ShopPanel> made = panel->AddComponent<ShopPanel>();
    ShopPanel::instance = made;
    made->EnsureInit();
    return made;
}

Ref<PayChoicePanel> ShopPanelTest::MakePayChoice()
{
    Ref<GameObject> container = Child(root->get_gameObject(), PanelPaths::kContainer);
    Ref<GameObject> panel = NewChild(container, pay::kPrefabName, false);
    panel->AddComponent<PexaPanel>();
    Labelled(panel, pay::kPriceLabel);
    const char* choices[3] = {pay::kChoice1, pay::kChoice2, pay::kChoice3};
    for (int32_t c = 0; c < 3; ++c)
        NewChild(panel, choices[c])->get_transform()->set_localPosition(OrvelEngine::Vector3(7.0f, 60.0f - 100.0f * c, 3.0f));
    NewChild(panel, pay::kCloseButton);
    Ref<PayChoicePanel> made = panel->AddComponent<PayChoicePanel>();
    PayChoicePanel::instance = made;
    made->EnsureInit();
    return made;
}

void ShopPanelTest::FillKind(int32_t kind, int32_t count)
{
    Ref<ShopModel> model = ShopModel::get_Instance();
    Ref<ShopModel::ItemList> list = kind == 1 ? model->ListKind1 : model->ListKind2;
    list->Clear();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<ShopItem> item = managed::New<ShopItem>();
        item->ProductId = 100 + i;
        item->Number = 900 + i;
        item->Amount = 10 * (i + 1);
        item->Price = 6 + i;
        item->Name = String::New("Gold " + std::to_string(i));
        item->Icon1 = String::New("shop_icon_" + std::to_string(i % 7 + 1));
        item->Icon2 = String::New("shop_badge_hot");
        item->Kind = kind;
        list->Add(item);
    }
}

void ShopPanelTest::AddBundle(const char* rewardName, int32_t rewardCount)
{
    Ref<ShopBundle> bundle = managed::New<ShopBundle>();
    bundle->ProductId = 300 + ShopModel::get_Instance()->ListKind3->get_Count();
    bundle->Price = 30;
    bundle->Name = String::New("Bundle");
    (*bundle->RewardNames)[0] = String::New(rewardName);
    (*bundle->RewardCounts)[0] = rewardCount;
    (*bundle->RewardNames)[1] = String::New("Pearls");
    (*bundle->RewardCounts)[1] = 2;
    ShopModel::get_Instance()->ListKind3->Add(bundle);
}

std::string ShopPanelTest::ChildNames(const Ref<GameObject>& parent)
{
    std::string names;
    Ref<OrvelEngine::Transform> from = parent->get_transform();
    for (int32_t i = 0; i < from->get_childCount(); ++i)
    {
        Ref<GameObject> child = from->GetChild(i)->get_gameObject();
        names += (names.empty() ? "" : " ") + child->get_name()->ToUtf8() + (child->get_activeSelf() ? "" : "(off)");
    }
    return names;
}

Ref<GameObject> ShopPanelTest::Child(const Ref<GameObject>& parent, const std::string& path)
{
    Ref<OrvelEngine::Transform> found = parent->get_transform()->Find(String::New(path).Borrow());
    return OrvelEngine::Object::op_Implicit(found.Get()) ? found->get_gameObject() : nullptr;
}
} // namespace shoppaneltest
