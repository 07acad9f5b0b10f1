#pragma once
// What a move event means to a control with a value along one axis (the slider, the scrollbar): along its own
// axis, with no neighbour that way, the value steps; any other move navigates. Automatic navigation finds no
// neighbour along that axis at all.
#include <cstdint>

#include "ScriptAPI/UI/UiEventData.h"
#include "ScriptAPI/UI/UiNavigation.h"

namespace OrvelEngine::UI::uiaxisstep
{
// +1 or -1 when the move steps the value (reversed controls step the other way), 0 when it navigates.
template <class Control>
int32_t StepOfMove(Control* control, UiMoveDirection direction, bool horizontal, bool reversed)
{
    const int32_t forward = reversed ? -1 : 1;
    switch (direction)
    {
    case UiMoveDirection::Left: return horizontal && control->NeighbourLeft() == nullptr ? -forward : 0;
    case UiMoveDirection::Right: return horizontal && control->NeighbourRight() == nullptr ? forward : 0;
    case UiMoveDirection::Up: return !horizontal && control->NeighbourUp() == nullptr ? forward : 0;
    case UiMoveDirection::Down: return !horizontal && control->NeighbourDown() == nullptr ? -forward : 0;
    default: return 0;
    }
}

// Whether a neighbour query along queryAxis (0 left and right, 1 up and down) answers none outright.
inline bool QueryBlocked(UiNavigationMode mode, int32_t ownAxis, int32_t queryAxis)
{
    return mode == UiNavigationMode::Automatic && ownAxis == queryAxis;
}
} // namespace OrvelEngine::UI::uiaxisstep
