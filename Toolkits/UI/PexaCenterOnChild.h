#pragma once
// Sits on the object whose children are a scroll view's items. When a drag of the view ends it springs the
// panel so the child nearest the panel's centre sits there (a swipe past the page threshold turns to the
// neighbour instead); paged lists read CenteredChild and jump with CenterOn.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaScrollArea;

class PexaCenterOnChild : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaCenterOnChild)
public:
    using FinishedHandler = managed::Delegate<void()>;

    ORVEL_DECLARE_FIELD(centerStrength, float);
    ORVEL_DECLARE_FIELD(pageSwipeThreshold, float);
    ORVEL_DECLARE_FIELD_WITH(onCentered, (.NotSerialized()), managed::Ref<FinishedHandler>);
    ORVEL_DECLARE_FIELD_WITH(scrollArea, (.NotSerialized()), managed::Ref<PexaScrollArea>);
    ORVEL_DECLARE_FIELD_WITH(centeredObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor() { centerStrength = 8.0f; }
    OrvelEngine::GameObject* get_CenteredChild() { return centeredObject.Get(); }
    ORVEL_EXPOSE(get_CenteredChild);
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnValidate, void());
    ORVEL_DECLARE_METHOD(OnDragFinished, void());
    ORVEL_DECLARE_METHOD(Recenter, void());
    ORVEL_DECLARE_METHOD(CenterOn, void(OrvelEngine::Transform* target));

private:
    // False (and the component disabled) when no scroll view lies above.
    bool FindScrollArea();
    OrvelEngine::Vector3 PanelCentre();
    void CenterOn(OrvelEngine::Transform* target, OrvelEngine::Vector3 panelCentre);
};
