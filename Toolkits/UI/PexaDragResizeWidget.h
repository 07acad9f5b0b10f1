#pragma once
// Sits on a handle: dragging it resizes a widget by moving the edge or corner its pivot names, within size
// limits. Every drag step starts again from the size at the drag's start, so rounding never accumulates.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaDragResizeWidget : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragResizeWidget)
public:
    ORVEL_DECLARE_FIELD(resizeTarget, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(dragPivot, PexaWidget::Pivot);
    ORVEL_DECLARE_FIELD(minWidth, int32_t);
    ORVEL_DECLARE_FIELD(minHeight, int32_t);
    ORVEL_DECLARE_FIELD(maxWidth, int32_t);
    ORVEL_DECLARE_FIELD(maxHeight, int32_t);
    ORVEL_DECLARE_FIELD_WITH(plane, (.NotSerialized()), OrvelEngine::Plane);
    ORVEL_DECLARE_FIELD_WITH(rayStart, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(startLocalPosition, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(startWidth, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(startHeight, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(dragging, (.NotSerialized()), bool);

    void Ctor()
    {
        dragPivot = PexaWidget::Pivot::BottomRight;
        minWidth = 100;
        minHeight = 100;
        maxWidth = 100000;
        maxHeight = 100000;
    }
    ORVEL_DECLARE_METHOD(OnDragStart, void());
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDragEnd, void());
};
