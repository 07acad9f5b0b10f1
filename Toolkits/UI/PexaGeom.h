#pragma once
// The toolkit's numeric and geometric helpers: index and angle wrapping, colour codes, texture
// rectangles, frame-rate independent springs, point-to-quad distances, widget bounds and the
// edge-by-edge moving and resizing of widgets.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

class PexaRect;
class PexaWidget;

class PexaGeom : public System::Object
{
    ORVEL_CLASS(PexaGeom)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using Rect = OrvelEngine::Rect;

    ORVEL_DECLARE_STATIC_METHOD(Blend, float(float from, float to, float t));
    ORVEL_DECLARE_STATIC_METHOD(ClampItemIndex, int32_t(int32_t value, int32_t count));
    ORVEL_DECLARE_STATIC_METHOD(WrapItemIndex, int32_t(int32_t value, int32_t count));
    ORVEL_DECLARE_STATIC_METHOD(NormalizeDegrees, float(float angle));
    ORVEL_DECLARE_STATIC_METHOD(FractionalPart, float(float value));
    ORVEL_DECLARE_STATIC_METHOD(HexDigitValue, int32_t(char16_t c));
    ORVEL_DECLARE_STATIC_METHOD(HexDigitChar, char16_t(int32_t n));
    // Goes in front of bits 23, 15 and 7; the text engine's placeholder for an empty text is the same literal.
    static constexpr const char* kBitSeparator = " ";

    ORVEL_DECLARE_STATIC_METHOD(ToHexRgb, managed::Ref<System::String>(int32_t value));
    ORVEL_DECLARE_STATIC_METHOD(ToBitString, managed::Ref<System::String>(int32_t value, int32_t bits));
    ORVEL_DECLARE_STATIC_METHOD(UnpackColorHex, OrvelEngine::Color(uint32_t value));
    ORVEL_DECLARE_STATIC_METHOD(PackColor, int32_t(OrvelEngine::Color c));
    ORVEL_DECLARE_STATIC_METHOD(UnpackColor, OrvelEngine::Color(int32_t value));
    ORVEL_DECLARE_STATIC_METHOD(PixelsToUv, Rect(Rect r, int32_t width, int32_t height));
    ORVEL_DECLARE_STATIC_METHOD(UvToPixels, Rect(Rect r, int32_t width, int32_t height, bool round));
    ORVEL_DECLARE_STATIC_METHOD(SnapRect, Rect(Rect r));
    ORVEL_DECLARE_STATIC_METHOD(SnapUvRect, Rect(Rect r, int32_t width, int32_t height));
    ORVEL_DECLARE_STATIC_METHOD(ContainmentOffset, Vector2(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea));
    ORVEL_DECLARE_STATIC_METHOD(PivotOffset, Vector2(int32_t pivot));
    // The pivot whose fractions are nearest the offset.
    ORVEL_DECLARE_STATIC_METHOD(PivotForOffset, int32_t(Vector2 offset));
    ORVEL_DECLARE_STATIC_METHOD(WorldWidgetBounds, OrvelEngine::Bounds(OrvelEngine::Transform* t));
    static OrvelEngine::Bounds LocalWidgetBounds(OrvelEngine::Transform* relativeTo, OrvelEngine::Transform* content,
                                                 bool includeInactive);
    ORVEL_EXPOSE_AS(LocalWidgetBounds,
                    OrvelEngine::Bounds (*)(OrvelEngine::Transform*, OrvelEngine::Transform*, bool));
    static OrvelEngine::Bounds LocalWidgetBounds(OrvelEngine::Transform* t) { return LocalWidgetBounds(t, t, false); }
    ORVEL_EXPOSE_AS(LocalWidgetBounds, OrvelEngine::Bounds (*)(OrvelEngine::Transform*));
    static OrvelEngine::Bounds LocalWidgetBounds(OrvelEngine::Transform* relativeTo, OrvelEngine::Transform* content)
    {
        return LocalWidgetBounds(relativeTo, content, false);
    }
    ORVEL_EXPOSE_AS(LocalWidgetBounds, OrvelEngine::Bounds (*)(OrvelEngine::Transform*, OrvelEngine::Transform*));
    static OrvelEngine::Bounds LocalWidgetBounds(OrvelEngine::Transform* t, bool includeInactive)
    {
        return LocalWidgetBounds(t, t, includeInactive);
    }
    ORVEL_EXPOSE_AS(LocalWidgetBounds, OrvelEngine::Bounds (*)(OrvelEngine::Transform*, bool));
    static Vector2 DampVelocity(Vector2& velocity, float strength, float deltaTime);
    ORVEL_EXPOSE_AS(DampVelocity, Vector2 (*)(Vector2&, float, float));
    static Vector3 DampVelocity(Vector3& velocity, float strength, float deltaTime);
    ORVEL_EXPOSE_AS(DampVelocity, Vector3 (*)(Vector3&, float, float));
    ORVEL_DECLARE_STATIC_METHOD(SpringFactor, float(float strength, float deltaTime));
    static float SpringBlend(float from, float to, float strength, float deltaTime);
    ORVEL_EXPOSE_AS(SpringBlend, float (*)(float, float, float, float));
    static Vector2 SpringBlend(Vector2 a, Vector2 b, float strength, float deltaTime);
    ORVEL_EXPOSE_AS(SpringBlend, Vector2 (*)(Vector2, Vector2, float, float));
    static Vector3 SpringBlend(Vector3 a, Vector3 b, float strength, float deltaTime);
    ORVEL_EXPOSE_AS(SpringBlend, Vector3 (*)(Vector3, Vector3, float, float));
    static OrvelEngine::Quaternion SpringBlend(OrvelEngine::Quaternion a, OrvelEngine::Quaternion b, float strength,
                                               float deltaTime);
    ORVEL_EXPOSE_AS(SpringBlend, OrvelEngine::Quaternion (*)(OrvelEngine::Quaternion, OrvelEngine::Quaternion, float, float));
    ORVEL_DECLARE_STATIC_METHOD(StepAngleTowards, float(float from, float to, float maxStep));
    ORVEL_DECLARE_STATIC_METHOD(SegmentDistance, float(Vector2 p, Vector2 a, Vector2 b));
    ORVEL_DECLARE_STATIC_METHOD(ScreenQuadDistance, float(managed::Array<Vector2>* corners, Vector2 p));
    ORVEL_DECLARE_STATIC_METHOD(WorldQuadDistance, float(managed::Array<Vector3>* corners, Vector2 p, OrvelEngine::Camera* cam));
    ORVEL_DECLARE_STATIC_METHOD(ShiftRect, void(PexaRect* r, float dx, float dy));
    static void ShiftWidget(PexaRect* r, float dx, float dy) { ShiftRect(r, dx, dy); }
    ORVEL_EXPOSE(ShiftWidget);
    static void DragResizeWidget(PexaWidget* w, int32_t pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                                 int32_t maxWidth, int32_t maxHeight);
    ORVEL_EXPOSE_AS(DragResizeWidget, void (*)(PexaWidget*, int32_t, float, float, int32_t, int32_t, int32_t, int32_t));
    static void DragResizeWidget(PexaWidget* w, int32_t pivot, float x, float y)
    {
        DragResizeWidget(w, pivot, x, y, 2, 2, 100000, 100000);
    }
    static void MoveWidgetEdges(PexaWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                                int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
    ORVEL_EXPOSE_AS(MoveWidgetEdges, void (*)(PexaWidget*, float, float, float, float, int32_t, int32_t, int32_t, int32_t));
    static void MoveWidgetEdges(PexaWidget* w, float left, float bottom, float right, float top)
    {
        MoveWidgetEdges(w, left, bottom, right, top, 2, 2, 100000, 100000);
    }
};
