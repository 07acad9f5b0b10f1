#pragma once
// OrvelEngine.ScrollViewStatus: one scroll view's state, kept per control ID: its frame, the visible part and the
// whole of its content, and the offset a wheel turn left for the next opening.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class ScrollViewStatus : public System::Object
{
    ORVEL_CLASS(ScrollViewStatus)
public:
    ORVEL_DECLARE_FIELD(frame, Rect);
    ORVEL_DECLARE_FIELD(visibleArea, Rect);
    ORVEL_DECLARE_FIELD(viewArea, Rect);
    ORVEL_DECLARE_FIELD(scrollOffset, Vector2);
    ORVEL_DECLARE_FIELD(wheelMoved, bool);

    void Ctor() {}
};
} // namespace OrvelEngine
