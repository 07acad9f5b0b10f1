// Path drawing: straight lines through the points or samples of the curve, as gizmo lines. The
// handle forms have nothing to draw with and log an error for every line they would draw.
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Gizmos.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector3;
using Points = HashTween::Points;
using Transforms = HashTween::Transforms;
using Mode = HashTween::DrawMode;
namespace texts = HashTweenTexts;

namespace
{
constexpr Color kDrawingLineColor = Color(1.0f, 1.0f, 1.0f, 1.0f);

Ref<Points> DrawingPoints(Points* path)
{
    return Ref<Points>(path);
}

Ref<Points> DrawingPoints(Transforms* path)
{
    return HashTween::PathPositions(path);
}

template <typename Path>
void DrawingLines(Path* path, Color color, Mode mode)
{
    if (managed::NullCheck(path)->get_Length() == 0)
        return;
    Ref<Points> points = DrawingPoints(path);
    HashTween::TraceLine(points, color, mode);
}

template <typename Path>
void DrawingCurve(Path* path, Color color, Mode mode)
{
    if (managed::NullCheck(path)->get_Length() == 0)
        return;
    Ref<Points> points = DrawingPoints(path);
    HashTween::TracePath(points, color, mode);
}

void DrawingSegment(Vector3 from, Vector3 to, Mode mode, std::string_view handleError)
{
    if (mode == Mode::Gizmo)
        OrvelEngine::Gizmos::DrawLine(from, to);
    else
        OrvelEngine::Debug::LogError(TweenText(handleError));
}
} // namespace

void HashTween::TraceLine(Points* points, Color color, DrawMode mode)
{
    OrvelEngine::Gizmos::set_color(color);
    for (int32_t i = 0; i + 1 < managed::NullCheck(points)->get_Length(); ++i)
        DrawingSegment((*points)[i], (*points)[i + 1], mode, texts::kLineHandleDrawingError);
}

void HashTween::TracePath(Points* points, Color color, DrawMode mode)
{
    Ref<Points> controls = PathControlPoints(points);
    Vector3 previous = InterpolatePath(controls, 0.0f);
    OrvelEngine::Gizmos::set_color(color);
    int32_t samples = 20 * points->get_Length();
    for (int32_t i = 1; i <= samples; ++i)
    {
        Vector3 current = InterpolatePath(controls, static_cast<float>(i) / static_cast<float>(samples));
        DrawingSegment(current, previous, mode, texts::kPathHandleDrawingError);
        previous = current;
    }
}

void HashTween::DrawLine(Transforms* path, Color color) { DrawingLines(path, color, Mode::Gizmo); }
void HashTween::DrawLine(Transforms* path) { DrawingLines(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawLine(Points* path, Color color) { DrawingLines(path, color, Mode::Gizmo); }
void HashTween::DrawLine(Points* path) { DrawingLines(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawLineAsGizmo(Transforms* path, Color color) { DrawingLines(path, color, Mode::Gizmo); }
void HashTween::DrawLineAsGizmo(Transforms* path) { DrawingLines(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawLineAsGizmo(Points* path, Color color) { DrawingLines(path, color, Mode::Gizmo); }
void HashTween::DrawLineAsGizmo(Points* path) { DrawingLines(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawLineAsHandle(Transforms* path, Color color) { DrawingLines(path, color, Mode::Handle); }
void HashTween::DrawLineAsHandle(Transforms* path) { DrawingLines(path, kDrawingLineColor, Mode::Handle); }
void HashTween::DrawLineAsHandle(Points* path, Color color) { DrawingLines(path, color, Mode::Handle); }
void HashTween::DrawLineAsHandle(Points* path) { DrawingLines(path, kDrawingLineColor, Mode::Handle); }
void HashTween::DrawPath(Transforms* path, Color color) { DrawingCurve(path, color, Mode::Gizmo); }
void HashTween::DrawPath(Transforms* path) { DrawingCurve(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawPath(Points* path, Color color) { DrawingCurve(path, color, Mode::Gizmo); }
void HashTween::DrawPath(Points* path) { DrawingCurve(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawPathAsGizmo(Transforms* path, Color color) { DrawingCurve(path, color, Mode::Gizmo); }
void HashTween::DrawPathAsGizmo(Transforms* path) { DrawingCurve(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawPathAsGizmo(Points* path, Color color) { DrawingCurve(path, color, Mode::Gizmo); }
void HashTween::DrawPathAsGizmo(Points* path) { DrawingCurve(path, kDrawingLineColor, Mode::Gizmo); }
void HashTween::DrawPathAsHandle(Transforms* path, Color color) { DrawingCurve(path, color, Mode::Handle); }
void HashTween::DrawPathAsHandle(Transforms* path) { DrawingCurve(path, kDrawingLineColor, Mode::Handle); }
void HashTween::DrawPathAsHandle(Points* path, Color color) { DrawingCurve(path, color, Mode::Handle); }
void HashTween::DrawPathAsHandle(Points* path) { DrawingCurve(path, kDrawingLineColor, Mode::Handle); }
} // namespace HashTweenKit
