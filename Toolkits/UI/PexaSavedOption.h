#pragma once
// Keeps the choice of the toggle, the popup list or the child toggles on its object in the preferences and
// restores it when enabled.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaToggle;
class UIPopupList;

class PexaSavedOption : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaSavedOption)
public:
    // Without a key of its own the option stores under this prefix and its object's name.
    static constexpr const char* kKeyPrefix = "PexaOption ";

    ORVEL_DECLARE_FIELD(prefKey, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(popupList, (.NotSerialized()), managed::Ref<UIPopupList>);
    ORVEL_DECLARE_FIELD_WITH(toggle, (.NotSerialized()), managed::Ref<PexaToggle>);

    ORVEL_DECLARE_METHOD(get_key, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(StoreSelection, void());
    ORVEL_DECLARE_METHOD(StoreState, void());
};
