#pragma once
// Sits on the items of a scroll view and hands their press, drag and wheel notifications to the scroll view
// above them, so dragging an item scrolls the list. A scroll view found by search is searched again after each
// release (the item may have moved to another list).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaScrollArea;

class PexaDragScrollView : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragScrollView)
public:
    ORVEL_DECLARE_FIELD(scrollArea, managed::Ref<PexaScrollArea>);
    ORVEL_DECLARE_FIELD(legacyScrollArea, managed::Ref<PexaScrollArea>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(lastScrollArea, (.NotSerialized()), managed::Ref<PexaScrollArea>);
    ORVEL_DECLARE_FIELD_WITH(autoFound, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));

private:
    void FindScrollArea();
};
