#pragma once
// CataloguePanel: a read-only catalogue of three tabs, each a scrolling list of rows of four entries from the
// config tables: name, icon and either a price or a note. Rows are reused: a tab that needs fewer parks the rest.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

class CategoryEntryRow;
class PexaToggle;

class CataloguePanel : public PanelBase
{
    ORVEL_CLASS(CataloguePanel)
public:
    static constexpr char kPrefabName[] = "CataloguePanel";
    static constexpr int32_t kSlotsARow = 4;
    static constexpr int32_t kPriceNoteText = 1552;
    static constexpr int32_t kPlainFontSize = 23;
    static constexpr int32_t kTextFontSize = 17;
    static constexpr char kMissingRowError[] = "CataloguePanel: a row could be neither found nor made";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<CataloguePanel>);
    ORVEL_DECLARE_FIELD_WITH(rowContainer, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(rowTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(spareContainer, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(tab1, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tab2, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tab3, (.NotSerialized()), managed::Ref<PexaToggle>);

    void Ctor() { PanelBase::Ctor(); }
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<CataloguePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): shown on tab 1.
    ORVEL_OVERRIDE(OnOpen, void());
    ORVEL_DECLARE_METHOD(ShowTab, void(int32_t tab));
    ORVEL_DECLARE_METHOD(FillEntry, void(OrvelEngine::GameObject* slot, CategoryEntryRow* entry));
    // Whether the entry shows a note block (a note text and not the special icon).
    static bool HasNote(CategoryEntryRow* entry);
    ORVEL_EXPOSE(HasNote);
    ORVEL_DECLARE_METHOD(OnTab1Changed, void());
    ORVEL_DECLARE_METHOD(OnTab2Changed, void());
    ORVEL_DECLARE_METHOD(OnTab3Changed, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));

private:
    void OnTabChanged(PexaToggle* tab, int32_t number);
};
