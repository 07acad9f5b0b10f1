#pragma once
// PairedListRecordRow: the view of one record of the paired lists' records page: its name, its value with the unit
// text, its text and its status.
#include <cstdint>
#include "Platform/Bcl/Text/StringBuilder.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PairedListPanel;
class UILabel;

class PairedListRecordRow : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PairedListRecordRow)
public:
    static constexpr int32_t kUnitText = 4800;
    static constexpr int32_t kStatusTexts[3] = {4812, 4801, 4802};
    ORVEL_DECLARE_FIELD_WITH(owner, (.NotSerialized()), managed::Ref<PairedListPanel>);
    ORVEL_DECLARE_FIELD_WITH(nameLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(amountLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(textLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(statusLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(text, (.NotSerialized()), managed::Ref<System::Text::StringBuilder>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Init, void(OrvelEngine::GameObject* row, PairedListPanel* panel, int32_t recordIndex));
    ORVEL_DECLARE_METHOD(Refresh, void(int32_t recordIndex));
};
