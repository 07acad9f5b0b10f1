#pragma once
// PairedListPanel: the exchange panel: two catalogues (lists A and B) and the records of the exchanges made, each on
// its own tab. A tab asks the server at most once in its refresh delay while the panel stays open; rows are pooled
// (cloned only when the content and the holder together have too few). An entry of kind 1 is taken through the
// details form.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class PexaToggle;
class UIInput;
class UILabel;

class PairedListPanel : public PanelBase
{
    ORVEL_CLASS(PairedListPanel)
public:
    static constexpr char kPrefabName[] = "PairedListPanel";
    static constexpr char kBadCloneLine[] = "PairedListPanel: a row template that is no game object; the page stops here";
    static constexpr int32_t kWaitingReason = 5;
    static constexpr int32_t kPanelDepthEntry = 3;
    static constexpr int32_t kContentDepth = 8;
    static constexpr int32_t kOverlayDepth = 9;
    static constexpr int32_t kCaptionTexts[4] = {4803, 4804, 4805, 4806};
    static constexpr int32_t kEmptyRecordsText = 4807;
    static constexpr int32_t kDifferentTexts = 4809;
    static constexpr int32_t kCatalogueTitleText = 4810;
    static constexpr int32_t kRecordsTitleText = 4811;
    static constexpr int32_t kDetailCaptionText = 4825;
    static constexpr int32_t kSecretCaptionText = 4828;
    static constexpr int32_t kDetailLengthText = 2014;
    static constexpr int32_t kSecretLengthText = 2004;
    static constexpr int32_t kFormColourEntry = 5;
    static constexpr int32_t kTitleColourEntry = 6;
    static constexpr int32_t kCaptionColourEntry = 16;
    static constexpr int32_t kRecordsOnOnePage = 4;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PairedListPanel>);

    ORVEL_DECLARE_FIELD_WITH(tabToggle1, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tabToggle2, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tabToggle3, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(page1, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(content1, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowTemplate1, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowHolder1, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(firstRowY1, float);
    ORVEL_DECLARE_FIELD(rowStepY1, float);
    ORVEL_DECLARE_FIELD_WITH(page2, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(content2, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowTemplate2, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowHolder2, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(firstRowY2, float);
    ORVEL_DECLARE_FIELD(rowStepY2, float);
    ORVEL_DECLARE_FIELD_WITH(page3, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(content3, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowTemplate3, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowHolder3, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(emptyNotice3, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(firstRowY3, float);
    ORVEL_DECLARE_FIELD(rowStepY3, float);
    ORVEL_DECLARE_FIELD_WITH(formOverlay, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(form, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(detailInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(detailConfirmInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(secretInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(secretInputObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(secretRowObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(balanceLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(titleLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(requestTime1, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(requestTime2, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(requestTime3, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(selectedIdA, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(selectedIdB, (.NotSerialized()), int32_t);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<PairedListPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): shown with the points, tabs and selections reset, list A asked for.
    ORVEL_OVERRIDE(OnOpen, void());
    // Redraws while shown.
    ORVEL_DECLARE_METHOD(Refresh, void());
    // The records tab asks the server again next time.
    ORVEL_DECLARE_METHOD(ExpireRecords, void());
    // Writes the new balance and redraws.
    ORVEL_DECLARE_METHOD(Rebuild, void());
    ORVEL_DECLARE_METHOD(SelectA, void(int32_t id));
    ORVEL_DECLARE_METHOD(SelectB, void(int32_t id));
    int32_t get_SelectedIdA() { return selectedIdA; }
    ORVEL_EXPOSE(get_SelectedIdA);
    int32_t get_SelectedIdB() { return selectedIdB; }
    ORVEL_EXPOSE(get_SelectedIdB);
    ORVEL_DECLARE_STATIC_METHOD(RequestEntryA, void(int32_t id, System::String* detail, System::String* secret));
    ORVEL_DECLARE_STATIC_METHOD(RequestEntryB, void(int32_t id));
    ORVEL_DECLARE_METHOD(OpenForm, void());

    ORVEL_DECLARE_METHOD(OnCloseClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnTab1Changed, void());
    ORVEL_DECLARE_METHOD(OnTab2Changed, void());
    ORVEL_DECLARE_METHOD(OnTab3Changed, void());
    ORVEL_DECLARE_METHOD(OnFormCloseClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnFormSubmitClicked, void(OrvelEngine::GameObject* button));

    // Page n (1 to 3): scrolled to the top and shown alone; its list asked for unless it was within the delay.
    void ShowListPage(int32_t n);
    void RequestList(int32_t n);
    void BuildCatalogue(int32_t n);
    void BuildRecords();

private:
    void ResetTabs();
    void OnTabChanged(int32_t n);
    // Row n of a page: taken from the content, from the holder, or cloned; null ends the build.
    managed::Ref<OrvelEngine::GameObject> TakeRow(int32_t n, OrvelEngine::GameObject* content, OrvelEngine::GameObject* holder,
                                                  OrvelEngine::GameObject* rowTemplate, int32_t contentRows, int32_t heldRows,
                                                  bool& isNew);
    void ParkRows(int32_t used, OrvelEngine::GameObject* content, OrvelEngine::GameObject* holder);
};
