#pragma once
// The older way of pinning an object to a side or corner: of a widget's bounds, a panel's clip area (or the
// screen under a UI root), the widgets of a container object, or a camera's pixel rectangle. Positions once
// by default (and again when the screen size changes), or every frame. Rectangle anchors replaced it; prefabs
// still carry it.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaWidget;
class PexaRoot;

class PexaScreenAnchor : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaScreenAnchor)
public:
    enum class Side : int32_t
    {
        BottomLeft = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        Center = 8,
    };

    ORVEL_DECLARE_FIELD(viewCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(container, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(side, Side);
    ORVEL_DECLARE_FIELD(applyOnce, bool);
    ORVEL_DECLARE_FIELD(fractionOffset, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(unitOffset, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(legacyWidgetContainer, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(animation, (.NotSerialized()), managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD_WITH(rectangle, (.NotSerialized()), OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD_WITH(root, (.NotSerialized()), managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(ScreenSizeChanged, void());
    ORVEL_DECLARE_METHOD(Reposition, void());
};
ORVEL_DECLARE_ENUM(PexaScreenAnchor::Side);
