#include "Game/Panels/ShopPanel.h"

#include "Game/Net/ModelTrace.h"

#include <cmath>
#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Data/ShopModel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/PayChoicePanel.h"
#include "Game/Panels/ShopItemViews.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "Game/Panels/WaitingPanel.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaToggle.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace shoplayout = ShopPanelLayout;

ORVEL_DEFINE_CLASS(ShopPanel, PanelBase, "Assembly-CSharp.dll", "", "ShopPanel")
{
}

namespace
{
void ShopLog(const std::string& line)
{
    OrvelEngine::Debug::Log(String::New(line).Borrow());
}

void ShopBindTab(ShopPanel* panel, Ref<PexaToggle>& slot, const char* path, EventDelegate::Callback* callback)
{
    slot = panelchildren::ChildPart<PexaToggle>(panel, path);
    if (slot == nullptr)
        return;
    slot->clickOnlySwitchesOn = true;
    if (slot->onChange == nullptr)
        slot->onChange = managed::New<EventDelegate::List>();
    EventDelegate::Add(slot->onChange.Get(), callback);
}

void ShopSetPanelDepth(GameObject* object, int32_t depth)
{
    if (!panelchildren::Exists(object))
        return;
    if (Ref<PexaPanel> panel = object->GetComponent<PexaPanel>())
        panel->set_depth(depth);
}

int32_t ShopKindCount(int32_t kind)
{
    Ref<ShopModel> model = ShopModel::get_Instance();
    switch (kind)
    {
    case 1: return model->get_ListKind1()->get_Count();
    case 2: return model->get_ListKind2()->get_Count();
    case 3: return model->get_ListKind3()->get_Count();
    default: return 0;
    }
}

// The entry's two numbers the view is set up with; false when the kind's list has no entry there.
bool ShopEntryNumbers(int32_t kind, int32_t index, int32_t& extra, int32_t& itemId)
{
    Ref<ShopModel> model = ShopModel::get_Instance();
    if (kind == 3)
    {
        Ref<ShopBundle> bundle = model->GetBundle(index);
        if (bundle == nullptr)
            return false;
        extra = bundle->Number;
        itemId = bundle->ProductId;
        return true;
    }
    Ref<ShopItem> item = kind == 1 ? model->GetItemKind1(index) : model->GetItemKind2(index);
    if (item == nullptr)
        return false;
    extra = item->Number;
    itemId = item->ProductId;
    return true;
}

Ref<PanelBase> ShopAddView(GameObject* slot, int32_t kind)
{
    switch (kind)
    {
    case 1: return slot->AddComponent<ShopItemViewA>();
    case 2: return slot->AddComponent<ShopItemViewB>();
    default: return slot->AddComponent<ShopBundleView>();
    }
}

Ref<PanelBase> ShopFindView(GameObject* slot, int32_t kind)
{
    switch (kind)
    {
    case 1: return slot->GetComponent<ShopItemViewA>();
    case 2: return slot->GetComponent<ShopItemViewB>();
    default: return slot->GetComponent<ShopBundleView>();
    }
}

Ref<GameObject> ShopNamedChild(GameObject* parent, const std::string& name)
{
    return panelchildren::Child(parent, name.c_str());
}
} // namespace

void ShopPanel::Ctor()
{
    PanelBase::Ctor();
    page1Width = shoplayout::kPageWidth;
    page2Width = shoplayout::kPageWidth;
    page3Width = shoplayout::kPageWidth;
}

managed::NullChecked<ShopPanel> ShopPanel::get_Instance()
{
    return LoadedPanel<ShopPanel>(instance, kPrefabName);
}

void ShopPanel::OnInit_Impl()
{
    ShopSetPanelDepth(get_gameObject().Get(), PanelDepths::Get(shoplayout::kPanelDepthEntry));
    panelchildren::OnClick<&ShopPanel::OnCloseClick>(panelchildren::Child(this, shoplayout::kCloseButton).Get(), this);
    panelchildren::OnClick<&ShopPanel::OnCloseClick>(panelchildren::Child(this, shoplayout::kCloseButton2).Get(), this);
    ShopBindTab(this, tab1Toggle, shoplayout::kTab1, EventDelegate::Callback::Create<&ShopPanel::OnTab1Changed>(this).Borrow());
    ShopBindTab(this, tab2Toggle, shoplayout::kTab2, EventDelegate::Callback::Create<&ShopPanel::OnTab2Changed>(this).Borrow());
    ShopBindTab(this, tab3Toggle, shoplayout::kTab3, EventDelegate::Callback::Create<&ShopPanel::OnTab3Changed>(this).Borrow());
    page1Root = panelchildren::Child(this, shoplayout::kPageRoots[0]);
    page1Scroll = panelchildren::Child(this, shoplayout::kScrolls[0]);
    page1Prefab = panelchildren::Child(this, shoplayout::kTemplates[0]);
    page1Spares = panelchildren::Child(this, shoplayout::kSpares[0]);
    page2Root = panelchildren::Child(this, shoplayout::kPageRoots[1]);
    page2Scroll = panelchildren::Child(this, shoplayout::kScrolls[1]);
    page2Prefab = panelchildren::Child(this, shoplayout::kTemplates[1]);
    page2Spares = panelchildren::Child(this, shoplayout::kSpares[1]);
    page3Root = panelchildren::Child(this, shoplayout::kPageRoots[2]);
    page3Scroll = panelchildren::Child(this, shoplayout::kScrolls[2]);
    page3Prefab = panelchildren::Child(this, shoplayout::kTemplates[2]);
    page3Spares = panelchildren::Child(this, shoplayout::kSpares[2]);
    ShopSetPanelDepth(page1Scroll.Get(), shoplayout::kPageDepth);
    ShopSetPanelDepth(page2Scroll.Get(), shoplayout::kPageDepth);
    ShopSetPanelDepth(page3Scroll.Get(), shoplayout::kPageDepth);
}

void ShopPanel::HideWaiting()
{
    WaitingPanel::get_Instance()->Hide(kHideReason);
    if (!get_gameObject()->get_activeSelf())
        SetVisible(true);
    RequestCatalogue(1);
}

void ShopPanel::OnClose_Impl()
{
    SelectFirstTab();
    SetVisible(false);
}

void ShopPanel::SelectFirstTab()
{
    if (tab1Toggle != nullptr)
        tab1Toggle->set_value(true);
}

void ShopPanel::OnCloseClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    Close();
}

void ShopPanel::OnTab1Changed()
{
    OnTabChanged(tab1Toggle, 1);
}

void ShopPanel::OnTab2Changed()
{
    OnTabChanged(tab2Toggle, 2);
}

void ShopPanel::OnTab3Changed()
{
    OnTabChanged(tab3Toggle, 3);
}

void ShopPanel::OnTabChanged(PexaToggle* toggle, int32_t tab)
{
    panelchildren::PlayClick();
    if (toggle == nullptr || !toggle->get_value())
        return;
    Ref<managed::Array<int32_t>> keys = ShopModel::get_Instance()->TabIds;
    if (keys == nullptr || tab > keys->get_Length())
        return;
    RequestTab((*keys)[tab - 1]);
}

void ShopPanel::RequestTab(int32_t key)
{
    ShopModel::get_Instance()->OpenTab(key);
}

void ShopPanel::RequestCatalogue(int32_t kind)
{
    ShopModel::get_Instance()->RequestLoad(kind);
}

void ShopPanel::OnModelEvent(int32_t kind)
{
    HandlerCalls::Record("ShopPanel.OnModelEvent");
    if (!get_gameObject()->get_activeSelf())
        return;
    if (kind == 3)
        ShowPage3();
    else if (kind == 2)
        ShowPage2();
    else if (kind == 1)
        ShowPage1();
    Refresh(kind);
}

void ShopPanel::ShowPage1()
{
    ShowPage(1);
}

void ShopPanel::ShowPage2()
{
    ShowPage(2);
}

void ShopPanel::ShowPage3()
{
    ShowPage(3);
}

void ShopPanel::ShowPage(int32_t tab)
{
    Ref<GameObject> roots[3] = {page1Root, page2Root, page3Root};
    Ref<GameObject> containers[3] = {page1Scroll, page2Scroll, page3Scroll};
    if (Ref<GameObject> container = containers[tab - 1]; panelchildren::Exists(container.Get()))
    {
        if (Ref<PexaScrollArea> scroll = container->GetComponent<PexaScrollArea>())
            scroll->ResetPosition();
        container->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        if (Ref<PexaPanel> clip = container->GetComponent<PexaPanel>())
            clip->set_ClipShift(OrvelEngine::Vector2(0.0f, 0.0f));
    }
    panelchildren::SetShown(roots[tab - 1].Get(), true);
    for (int32_t other = 1; other <= 3; ++other)
        if (other != tab)
            panelchildren::SetShown(roots[other - 1].Get(), false);
}

void ShopPanel::Refresh(int32_t kind)
{
    switch (kind)
    {
    case 1: FillPages(1, page1Scroll, page1Spares, page1Prefab, ShopKindCount(1), 6, page1OffsetX, page1Width); break;
    case 2: FillPages(2, page2Scroll, page2Spares, page2Prefab, ShopKindCount(2), 4, page2OffsetX, page2Width); break;
    case 3: FillPages(3, page3Scroll, page3Spares, page3Prefab, ShopKindCount(3), 2, page3OffsetX, page3Width); break;
    default: break;
    }
}

void ShopPanel::FillPages(int32_t kind, GameObject* container, GameObject* spares, GameObject* pagePrefab, int32_t count,
                          int32_t slots, float offsetX, float pageWidth)
{
    if (!panelchildren::Exists(container) || !panelchildren::Exists(spares) || slots < 1)
    {
        ShopLog(std::string(shoplayout::kFillFailedLog) + "kind " + std::to_string(kind));
        return;
    }
    if (count < 1 && container->get_activeSelf())
    {
        container->SetActive(false);
        return;
    }
    if (count >= 1 && !container->get_activeSelf())
        container->SetActive(true);
    int32_t pages = count < 1 ? 0 : static_cast<int32_t>(std::ceil(static_cast<double>(count) / slots));
    if (pages > shoplayout::kMostPages)
    {
        ShopLog(shoplayout::kTooManyPagesLog + std::to_string(kind));
        pages = shoplayout::kMostPages;
    }
    Ref<Transform> containerTransform = container->get_transform();
    Ref<Transform> sparesTransform = spares->get_transform();
    const int32_t inContainer = containerTransform->get_childCount();
    const int32_t total = inContainer + sparesTransform->get_childCount();
    if (Ref<PexaScrollArea> scroll = container->GetComponent<PexaScrollArea>())
        scroll->set_enabled(pages >= 2);
    for (int32_t j = 1; j <= pages; ++j)
    {
        const std::string name = shoplayout::kPagePrefix + std::to_string(j);
        Ref<GameObject> page;
        bool isNew = false;
        if (inContainer >= j)
            page = ShopNamedChild(container, name);
        else if (total >= j)
            page = ShopNamedChild(spares, name);
        else if (panelchildren::Exists(pagePrefab))
        {
            page = managed::As<GameObject>(OrvelEngine::Object::Instantiate(pagePrefab));
            isNew = true;
        }
        if (!panelchildren::Exists(page.Get()))
        {
            ShopLog(shoplayout::kFillFailedLog + name);
            return;
        }
        page->set_name(String::New(name).Borrow());
        Ref<Transform> pageTransform = page->get_transform();
        pageTransform->set_parent(containerTransform);
        pageTransform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        pageTransform->set_localPosition(Vector3(static_cast<float>(j - 1) * pageWidth + offsetX, 0.0f, 0.0f));
        page->SetActive(true);
        for (int32_t i = 1; i <= slots; ++i)
        {
            Ref<GameObject> slot = ShopNamedChild(page, shoplayout::kSlotPrefix + std::to_string(i));
            if (slot == nullptr)
                continue;
            const int32_t number = i + slots * (j - 1);
            Ref<PanelBase> view = isNew ? ShopAddView(slot, kind) : ShopFindView(slot, kind);
            int32_t extra = 0;
            int32_t itemId = 0;
            if (count < number || !ShopEntryNumbers(kind, number - 1, extra, itemId))
            {
                slot->SetActive(false);
                continue;
            }
            slot->SetActive(true);
            if (view == nullptr)
                view = ShopAddView(slot, kind);
            view->SetupItem(extra, number - 1, itemId, slot, this);
        }
    }
    // Every page past the needed ones goes to the spares, however many the container held.
    const int32_t held = containerTransform->get_childCount();
    for (int32_t j = pages + 1; j <= held; ++j)
    {
        Ref<GameObject> surplus = ShopNamedChild(container, shoplayout::kPagePrefix + std::to_string(j));
        if (surplus == nullptr)
            continue;
        surplus->SetActive(false);
        surplus->get_transform()->set_parent(sparesTransform);
    }
    ModelTrace::Line("shop panel: kind %d, %d entries on %d pages", kind, count, pages);
}

void ShopPanel::Buy(int32_t itemId, int32_t price)
{
    if (GameState::get_Instance()->get_ClientMode() == 1)
    {
        ShopModel::get_Instance()->RequestOrder(itemId, 2, String::Empty());
        return;
    }
    if (Ref<PayChoicePanel> choice = PayChoicePanel::get_Instance().Get())
        choice->Show(price, itemId);
}
