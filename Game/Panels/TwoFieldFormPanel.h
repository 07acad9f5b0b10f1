#pragma once
// TwoFieldFormPanel: sends two free texts of at most 20 characters with one request and shows the text for the
// server's answer (message 74). Reopening clears the first field only.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class UIInput;

class TwoFieldFormPanel : public PanelBase
{
    ORVEL_CLASS(TwoFieldFormPanel)
public:
    static constexpr char kPrefabName[] = "TwoFieldFormPanel";
    static constexpr int32_t kWaitingReason = 0;
    static constexpr int32_t kDepthEntry = 9;
    static constexpr int32_t kCaptionText = 6100;
    static constexpr int32_t kFirstEmptyText = 6101;
    static constexpr int32_t kSecondEmptyText = 2062;
    static constexpr int32_t kFirstLongText = 6102;
    static constexpr int32_t kSecondLongText = 1012;
    static constexpr int32_t kFirstPlaceholderText = 6106;
    static constexpr int32_t kSecondPlaceholderText = 6107;
    static constexpr int32_t kLongestText = 20;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<TwoFieldFormPanel>);
    ORVEL_DECLARE_FIELD_WITH(firstInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(secondInput, (.NotSerialized()), managed::Ref<UIInput>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<TwoFieldFormPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    ORVEL_DECLARE_STATIC_METHOD(Submit, void(System::String* first, System::String* second));
    // The text of the result: 2 6108, 3 6104, 4 6105, any other 6103.
    static int32_t ResultText(int32_t result);
    ORVEL_EXPOSE(ResultText);
    static void OnMessage74(int32_t result);
    ORVEL_EXPOSE(OnMessage74);
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSubmitClick, void(OrvelEngine::GameObject* button));
};
