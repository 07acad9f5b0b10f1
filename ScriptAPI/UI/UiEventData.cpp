#include "ScriptAPI/UI/UiEventData.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiMoveDirection, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiMoveDirection");

ORVEL_DEFINE_CLASS(UiEventData, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEventData") {}

ORVEL_DEFINE_CLASS(UiAxisEventData, UiEventData, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiAxisEventData") {}

void UiEventData::Reset()
{
    m_Used = false;
}

void UiEventData::Use()
{
    m_Used = true;
}

bool UiEventData::get_used()
{
    return m_Used;
}
} // namespace OrvelEngine::UI
