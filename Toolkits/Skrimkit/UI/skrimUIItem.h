#pragma once
// The UI's hit target, on an object with a collider: the UI manager presses, moves, releases and hovers it; it
// keeps its pressed and hovered state and announces each change as an event, an event with the item and (for
// down, up, click and release) a named message to its target. Items marked as children pass presses, touch
// updates, releases and hovers up to the nearest item among their transform's ancestors.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/UI/skrimUIInputTouch.h"

namespace Skrimkit
{
class skrimUIItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIItem)
public:
    using ItemEvent = managed::Event<void(skrimUIItem*)>;

    ORVEL_DECLARE_FIELD(messageTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(downMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(upMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(clickMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(releaseMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(isChildOfAnotherItem, bool);
    ORVEL_DECLARE_FIELD(registerPressFromChildren, bool);
    ORVEL_DECLARE_FIELD(isHoverEnabled, bool);
    // Kept with stored scenes; nothing reads them at run time.
    ORVEL_DECLARE_FIELD(editorExtraBounds, managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD(editorIgnoreBounds, managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD_WITH(isPressed, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(isHoverOver, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(touch, (.NotSerialized()), skrimUIInputTouch);
    ORVEL_DECLARE_FIELD_WITH(parentItem, (.NotSerialized()), managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(OnDown, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnUp, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnClick, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnRelease, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnHoverOver, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnHoverOut, managed::Event<void()>);
    ORVEL_DECLARE_FIELD(OnDownItem, ItemEvent);
    ORVEL_DECLARE_FIELD(OnUpItem, ItemEvent);
    ORVEL_DECLARE_FIELD(OnClickItem, ItemEvent);
    ORVEL_DECLARE_FIELD(OnReleaseItem, ItemEvent);
    ORVEL_DECLARE_FIELD(OnHoverOverItem, ItemEvent);
    ORVEL_DECLARE_FIELD(OnHoverOutItem, ItemEvent);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_IsPressed, bool());
    ORVEL_DECLARE_METHOD(get_Touch, skrimUIInputTouch());
    ORVEL_DECLARE_METHOD(get_ParentItem, managed::Ref<skrimUIItem>());
    ORVEL_DECLARE_METHOD(get_IsChildOfAnotherItem, bool());
    ORVEL_DECLARE_METHOD(set_IsChildOfAnotherItem, void(bool value));

    bool Press(skrimUIInputTouch pressTouch) { return Press(pressTouch, nullptr); }
    bool Press(skrimUIInputTouch pressTouch, skrimUIItem* fromChild);
    ORVEL_DECLARE_METHOD(UpdateTouch, void(skrimUIInputTouch newTouch));
    ORVEL_DECLARE_METHOD(Release, void());
    ORVEL_DECLARE_METHOD(Exit, void());
    ORVEL_DECLARE_METHOD(CurrentOverItem, void(skrimUIItem* over));
    ORVEL_DECLARE_METHOD(HoverOver, bool(skrimUIItem* previous));
    ORVEL_DECLARE_METHOD(HoverOut, void(skrimUIItem* newHover));
    ORVEL_DECLARE_METHOD(IsParentOf, bool(skrimUIItem* other));
    ORVEL_DECLARE_METHOD(SimulateClick, void());
    ORVEL_DECLARE_METHOD(FindParentItem, managed::Ref<skrimUIItem>());
    ORVEL_DECLARE_METHOD(UpdateParent, void());
    ORVEL_DECLARE_METHOD(ManuallySetParent, void(skrimUIItem* item));
    ORVEL_DECLARE_METHOD(RemoveParent, void());
    ORVEL_DECLARE_METHOD(SendItemMessage, void(System::String* name));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());

private:
    // A destroyed parent counts as none.
    managed::Ref<skrimUIItem> LiveParent();
    void FireDown();
    void FireUp();
    void FireClick();
    void FireRelease();
};
} // namespace Skrimkit
