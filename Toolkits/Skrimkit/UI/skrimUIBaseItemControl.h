#pragma once
// The common base of the UI controls that sit beside a skrimUIItem and turn its events into behaviour: it holds
// the item, shows or hides state objects and sends named messages to the item's target.
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimUIItem;

class skrimUIBaseItemControl : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIBaseItemControl)
public:
    ORVEL_DECLARE_FIELD(uiItem, managed::Ref<skrimUIItem>);

    ORVEL_DECLARE_METHOD(get_MessageTarget, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(set_MessageTarget, void(OrvelEngine::GameObject* value));
    // A missing object is a null-reference error.
    ORVEL_DECLARE_STATIC_METHOD(SetObjectActive, void(OrvelEngine::GameObject* obj, bool active));
    ORVEL_DECLARE_STATIC_METHOD(SetObjectActiveIfPresent, void(OrvelEngine::GameObject* obj, bool active));
    ORVEL_DECLARE_METHOD(SendControlMessage, void(System::String* name, System::Object* argument));

protected:
    // The item when it exists.
    managed::Ref<skrimUIItem> LiveItem();
};
} // namespace Skrimkit
