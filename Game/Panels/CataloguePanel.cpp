#include "Game/Panels/CataloguePanel.h"

#include <algorithm>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameUtil.h"
#include "Game/Panels/CatalogueLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace cataloguenames = CatalogueLayout;

ORVEL_DEFINE_CLASS(CataloguePanel, PanelBase, "Assembly-CSharp.dll", "", "CataloguePanel")
{
}

namespace
{
Ref<Transform> CatalogueChild(Transform* parent, String* name)
{
    Ref<Transform> found = parent->Find(name);
    return panelchildren::Exists(found.Get()) ? found : nullptr;
}

Ref<Transform> CataloguePart(CataloguePanel* panel, const char* name)
{
    Ref<GameObject> child = panelchildren::Child(panel, name);
    return child != nullptr ? child->get_transform() : nullptr;
}

Ref<String> CatalogueName(const char* prefix, int32_t number)
{
    return String::Concat(String::New(prefix).Borrow(), bcl::Int32ToString(number).Borrow());
}

void CatalogueText(GameObject* slot, const char* path, String* text)
{
    if (Ref<UILabel> label = panelchildren::ChildPart<UILabel>(slot, path))
        label->set_text(text);
}

void CatalogueBindTab(PexaToggle* tab, EventDelegate::Callback* handler)
{
    if (!panelchildren::Exists(tab))
        return;
    if (tab->onChange == nullptr)
        tab->onChange = managed::New<EventDelegate::List>();
    EventDelegate::Add(tab->onChange.Get(), handler);
}

bool CatalogueSpecialIcon(CategoryEntryRow* entry)
{
    return entry->iconName != nullptr && entry->iconName->EqualsUtf8(cataloguenames::kSpecialSprite);
}
} // namespace

managed::NullChecked<CataloguePanel> CataloguePanel::get_Instance()
{
    return LoadedPanel<CataloguePanel>(instance, kPrefabName);
}

bool CataloguePanel::HasNote(CategoryEntryRow* entry)
{
    return entry != nullptr && entry->count != 0 && !CatalogueSpecialIcon(entry);
}

void CataloguePanel::OnInit_Impl()
{
    Ref<CataloguePanel> keep(this);
    rowContainer = CataloguePart(this, cataloguenames::kRowContainer);
    rowTemplate = CataloguePart(this, cataloguenames::kRowTemplate);
    spareContainer = CataloguePart(this, cataloguenames::kSpareContainer);
    tab1 = panelchildren::ChildPart<PexaToggle>(this, cataloguenames::kTab1);
    tab2 = panelchildren::ChildPart<PexaToggle>(this, cataloguenames::kTab2);
    tab3 = panelchildren::ChildPart<PexaToggle>(this, cataloguenames::kTab3);
    CatalogueBindTab(tab1, EventDelegate::Callback::Create<&CataloguePanel::OnTab1Changed>(this).Borrow());
    CatalogueBindTab(tab2, EventDelegate::Callback::Create<&CataloguePanel::OnTab2Changed>(this).Borrow());
    CatalogueBindTab(tab3, EventDelegate::Callback::Create<&CataloguePanel::OnTab3Changed>(this).Borrow());
    panelchildren::OnClick<&CataloguePanel::OnCloseClick>(panelchildren::Child(this, cataloguenames::kCloseButton1).Borrow(), this);
    panelchildren::OnClick<&CataloguePanel::OnCloseClick>(panelchildren::Child(this, cataloguenames::kCloseButton2).Borrow(), this);
    if (panelchildren::Exists(rowTemplate.Get()))
        rowTemplate->get_gameObject()->SetActive(false);
    ShowTab(1);
}

void CataloguePanel::OnOpen_Impl()
{
    Ref<CataloguePanel> keep(this);
    EnsureInit();
    get_gameObject()->SetActive(true);
    if (panelchildren::Exists(tab1.Get()))
        tab1->set_value(true);
    ShowTab(1);
}

void CataloguePanel::ShowTab(int32_t tab)
{
    Ref<CataloguePanel> keep(this);
    if (!panelchildren::Exists(rowContainer.Get()) || !panelchildren::Exists(rowTemplate.Get()) ||
        !panelchildren::Exists(spareContainer.Get()))
        return;
    Ref<System::Collections::Generic::List<int32_t>> ids = GameUtil::GetCategoryEntryIds(tab);
    const int32_t n = ids == nullptr ? 0 : ids->get_Count();
    const int32_t rows = (n + kSlotsARow - 1) / kSlotsARow;
    const int32_t visible = rowContainer->get_childCount();
    const int32_t spare = spareContainer->get_childCount();
    if (Ref<PexaScrollArea> area = rowContainer->get_gameObject()->GetComponent<PexaScrollArea>())
    {
        area->set_enabled(rows > 1);
        area->ResetPosition();
    }
    const int32_t last = std::max(rows, visible + spare);
    float y = cataloguenames::kFirstRowY;
    for (int32_t j = 1; j <= last; ++j)
    {
        Ref<String> rowName = CatalogueName(cataloguenames::kRowPrefix, j);
        if (j > rows)
        {
            Ref<Transform> surplus = CatalogueChild(rowContainer, rowName.Get());
            if (surplus == nullptr)
                break;
            surplus->get_gameObject()->SetActive(false);
            surplus->set_parent(spareContainer.Get());
            continue;
        }
        Ref<GameObject> row;
        if (rowContainer->get_childCount() >= j)
        {
            if (Ref<Transform> found = CatalogueChild(rowContainer, rowName.Get()))
                row = found->get_gameObject();
        }
        else if (j <= visible + spare)
        {
            if (Ref<Transform> found = CatalogueChild(spareContainer, rowName.Get()))
                row = found->get_gameObject();
        }
        else
        {
            row = managed::As<GameObject>(OrvelEngine::Object::Instantiate(rowTemplate->get_gameObject().Borrow()));
        }
        if (!panelchildren::Exists(row.Get()))
        {
            OrvelEngine::Debug::LogError(String::New(kMissingRowError).Borrow());
            break;
        }
        row->set_name(rowName.Get());
        Ref<Transform> transform = row->get_transform();
        transform->set_parent(rowContainer.Get());
        transform->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        transform->set_localPosition(Vector3{0.0f, y, 0.0f});
        row->SetActive(true);
        bool withNote = false;
        for (int32_t i = 1; i <= kSlotsARow; ++i)
        {
            Ref<GameObject> slot = panelchildren::Child(row.Get(), CatalogueName(cataloguenames::kSlotPrefix, i)->ToUtf8().c_str());
            const int32_t k = kSlotsARow * (j - 1) + i;
            if (k > n)
            {
                panelchildren::SetShown(slot, false);
                continue;
            }
            panelchildren::SetShown(slot, true);
            Ref<CategoryEntryRow> entry = GameUtil::GetCategoryEntry(ids->get_Item(k - 1));
            withNote = withNote || HasNote(entry);
            if (panelchildren::Exists(slot.Get()) && entry != nullptr)
                FillEntry(slot, entry);
        }
        y -= withNote ? cataloguenames::kNoteRowHeight : cataloguenames::kPlainRowHeight;
    }
    LobbyPanelTrace::Line("catalogue: tab %d shows %d entries in %d rows", tab, n, rows);
}

void CataloguePanel::FillEntry(GameObject* slot, CategoryEntryRow* entry)
{
    Ref<CategoryEntryRow> kept(entry);
    CatalogueText(slot, cataloguenames::kName, GameUtil::GetText(entry->nameText).Borrow());
    if (Ref<PexaSprite> icon = panelchildren::ChildPart<PexaSprite>(slot, cataloguenames::kIcon))
        AtlasManager::get_Instance()->SetSprite(icon, entry->iconName.Get(), false);
    const bool note = HasNote(entry);
    panelchildren::SetShown(panelchildren::Child(slot, cataloguenames::kPriceBlock).Borrow(), !note);
    panelchildren::SetShown(panelchildren::Child(slot, cataloguenames::kNoteBlock).Borrow(), note);
    if (note)
    {
        CatalogueText(slot, cataloguenames::kNoteLabel, GameUtil::GetText(entry->count).Borrow());
        return;
    }
    Ref<UILabel> price = panelchildren::ChildPart<UILabel>(slot, cataloguenames::kPriceLabel);
    Ref<GameObject> badge = panelchildren::Child(slot, cataloguenames::kBadge);
    if (CatalogueSpecialIcon(entry))
    {
        if (price != nullptr)
        {
            price->set_text(GameUtil::GetText(entry->count).Borrow());
            price->set_fontSize(kTextFontSize);
        }
        panelchildren::SetShown(badge, false);
        return;
    }
    if (price != nullptr)
    {
        Ref<String> priceText = entry->note == nullptr ? Ref<String>(String::Empty()) : entry->note;
        price->set_text(String::Concat(String::New(cataloguenames::kPricePrefix).Borrow(),
                                       String::Concat(priceText.Get(), String::New(cataloguenames::kPriceSuffix).Borrow()).Borrow(),
                                       GameUtil::GetText(kPriceNoteText).Borrow())
                            .Borrow());
        price->set_fontSize(kPlainFontSize);
    }
    panelchildren::SetShown(badge, true);
}

void CataloguePanel::OnTabChanged(PexaToggle* tab, int32_t number)
{
    panelchildren::PlayClick();
    if (panelchildren::Exists(tab) && tab->get_value())
        ShowTab(number);
}

void CataloguePanel::OnTab1Changed()
{
    Ref<CataloguePanel> keep(this);
    OnTabChanged(tab1, 1);
}

void CataloguePanel::OnTab2Changed()
{
    Ref<CataloguePanel> keep(this);
    OnTabChanged(tab2, 2);
}

void CataloguePanel::OnTab3Changed()
{
    Ref<CataloguePanel> keep(this);
    OnTabChanged(tab3, 3);
}

void CataloguePanel::OnCloseClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    get_gameObject()->SetActive(false);
}
