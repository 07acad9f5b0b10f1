#include "Toolkits/UI/PexaGeom.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaGeom, System::Object, "Assembly-CSharp.dll", "", "PexaGeom")
{
    c.Abstract();
    c.Sealed();
}

namespace
{
// Whole milliseconds of a frame, at most one second of them.
int32_t PexaGeomMilliseconds(float deltaTime)
{
    return Mathf::RoundToInt(Mathf::Min(deltaTime, 1.0f) * 1000.0f);
}

// The low 8 bits of a rounded channel, as the packed colour takes them.
uint32_t PexaGeomChannel(float value)
{
    return static_cast<uint32_t>(Mathf::RoundToInt(value * 255.0f));
}

// The pivot's fractions: x 0, 0.5, 1 by column; y 1, 0.5, 0 by row.
Vector2 PexaGeomPivotFraction(int32_t pivot)
{
    return PexaGeom::PivotOffset(pivot);
}
} // namespace

float PexaGeom::Blend(float from, float to, float t)
{
    return from * (1.0f - t) + to * t;
}

int32_t PexaGeom::ClampItemIndex(int32_t value, int32_t count)
{
    if (value < 0)
        return 0;
    if (value >= count)
        return count - 1;
    return value;
}

int32_t PexaGeom::WrapItemIndex(int32_t value, int32_t count)
{
    if (count < 1)
        return 0;
    while (value < 0)
        value += count;
    while (value >= count)
        value -= count;
    return value;
}

float PexaGeom::NormalizeDegrees(float angle)
{
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

float PexaGeom::FractionalPart(float value)
{
    return value - Mathf::Floor(value);
}

int32_t PexaGeom::HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 15;
}

char16_t PexaGeom::HexDigitChar(int32_t n)
{
    if (n > 15)
        return u'F';
    if (n > 9)
        return static_cast<char16_t>(u'A' + (n - 10));
    return static_cast<char16_t>(u'0' + n);
}

int32_t PexaGeom::PackColor(Color c)
{
    const uint32_t packed = (PexaGeomChannel(c.r) << 24) | (PexaGeomChannel(c.g) << 16) | (PexaGeomChannel(c.b) << 8) |
                            PexaGeomChannel(c.a);
    return static_cast<int32_t>(packed);
}

Color PexaGeom::UnpackColor(int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    const float scale = 0.003921569f;
    return Color(static_cast<float>((bits >> 24) & 0xFF) * scale, static_cast<float>((bits >> 16) & 0xFF) * scale,
                 static_cast<float>((bits >> 8) & 0xFF) * scale, static_cast<float>(bits & 0xFF) * scale);
}

Rect PexaGeom::PixelsToUv(Rect r, int32_t width, int32_t height)
{
    if (width == 0 || height == 0)
        return r;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Rect::MinMaxRect(r.get_xMin() / w, 1.0f - r.get_yMax() / h, r.get_xMax() / w, 1.0f - r.get_yMin() / h);
}

Rect PexaGeom::UvToPixels(Rect r, int32_t width, int32_t height, bool round)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float xMin = w * r.get_xMin(), xMax = w * r.get_xMax();
    float yMin = h * (1.0f - r.get_yMax()), yMax = h * (1.0f - r.get_yMin());
    if (round)
    {
        xMin = Mathf::Round(xMin);
        xMax = Mathf::Round(xMax);
        yMin = Mathf::Round(yMin);
        yMax = Mathf::Round(yMax);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect PexaGeom::SnapRect(Rect r)
{
    return Rect::MinMaxRect(Mathf::Round(r.get_xMin()), Mathf::Round(r.get_yMin()), Mathf::Round(r.get_xMax()),
                            Mathf::Round(r.get_yMax()));
}

Rect PexaGeom::SnapUvRect(Rect r, int32_t width, int32_t height)
{
    return PixelsToUv(SnapRect(UvToPixels(r, width, height, true)), width, height);
}

Vector2 PexaGeom::ContainmentOffset(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
{
    const Vector2 content = maxRect - minRect;
    const Vector2 area = maxArea - minArea;
    if (content.x > area.x)
    {
        const float grow = content.x - area.x;
        minArea.x -= grow;
        maxArea.x += grow;
    }
    if (content.y > area.y)
    {
        const float grow = content.y - area.y;
        minArea.y -= grow;
        maxArea.y += grow;
    }
    Vector2 offset(0.0f, 0.0f);
    if (minRect.x < minArea.x)
        offset.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x)
        offset.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y)
        offset.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y)
        offset.y -= maxRect.y - maxArea.y;
    return offset;
}

Vector2 PexaGeom::PivotOffset(int32_t pivot)
{
    Vector2 v(0.0f, 0.0f);
    if (pivot < 0 || pivot > 8)
        return v;
    const int32_t column = pivot % 3, row = pivot / 3;
    v.x = column == 0 ? 0.0f : (column == 1 ? 0.5f : 1.0f);
    v.y = row == 0 ? 1.0f : (row == 1 ? 0.5f : 0.0f);
    return v;
}

Bounds PexaGeom::WorldWidgetBounds(Transform* t)
{
    if (!OrvelEngine::Object::op_Implicit(t))
        return Bounds(Vector3::get_zero(), Vector3::get_zero());
    Ref<managed::Array<PexaWidget>> widgets = t->GetComponentsInChildren<PexaWidget>(false);
    const Vector3 origin = t->get_position();
    bool any = false;
    Vector3 lo, hi;
    for (Ref<PexaWidget> widget : *widgets)
    {
        if (!widget->get_enabled())
            continue;
        Ref<managed::Array<Vector3>> corners = widget->get_worldQuad();
        for (int32_t i = 0; i < 4; ++i)
        {
            const Vector3 p = (*corners)[i];
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    if (!any)
        return Bounds(origin, Vector3::get_zero());
    Bounds box(lo, Vector3::get_zero());
    box.Encapsulate(hi);
    return box;
}

Bounds PexaGeom::LocalWidgetBounds(Transform* relativeTo, Transform* content, bool includeInactive)
{
    if (!OrvelEngine::Object::op_Implicit(content) || !OrvelEngine::Object::op_Implicit(relativeTo))
        return Bounds(Vector3::get_zero(), Vector3::get_zero());
    Ref<managed::Array<PexaWidget>> widgets = content->GetComponentsInChildren<PexaWidget>(includeInactive);
    const Matrix4x4 toLocal = relativeTo->get_worldToLocalMatrix();
    bool any = false;
    Vector3 lo, hi;
    for (Ref<PexaWidget> widget : *widgets)
    {
        if (!includeInactive && !widget->get_enabled())
            continue;
        Ref<managed::Array<Vector3>> corners = widget->get_worldQuad();
        for (int32_t i = 0; i < 4; ++i)
        {
            const Vector3 p = toLocal.MultiplyPoint3x4((*corners)[i]);
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    if (!any)
        return Bounds(Vector3::get_zero(), Vector3::get_zero());
    Bounds box(lo, Vector3::get_zero());
    box.Encapsulate(hi);
    return box;
}

// d = 1 - strength/1000 is kept in 0..1; at d = 1 the sum of the powers is ms itself (the limit of
// (d^ms - 1) / ln d), so no strength divides zero by zero or takes the logarithm of zero or less.
Vector2 PexaGeom::DampVelocity(Vector2& velocity, float strength, float deltaTime)
{
    const int32_t ms = PexaGeomMilliseconds(deltaTime);
    const float d = Mathf::Clamp(1.0f - strength * 0.001f, 0.0f, 1.0f);
    const float total = Mathf::Pow(d, static_cast<float>(ms));
    Vector2 moved;
    if (d >= 1.0f)
        moved = velocity * static_cast<float>(ms);
    else if (d <= 0.0f)
        moved = velocity * (ms > 0 ? 1.0f : 0.0f);
    else
        moved = velocity * ((total - 1.0f) / Mathf::Log(d));
    velocity = velocity * total;
    return moved * 0.06f;
}

float PexaGeom::SpringFactor(float strength, float deltaTime)
{
    const int32_t ms = PexaGeomMilliseconds(deltaTime);
    float f = 0.0f;
    const float step = strength * 0.001f;
    for (int32_t i = 0; i < ms; ++i)
        f = Mathf::Lerp(f, 1.0f, step);
    return f;
}

float PexaGeom::SpringBlend(float from, float to, float strength, float deltaTime)
{
    const int32_t ms = PexaGeomMilliseconds(deltaTime);
    float value = from;
    const float step = strength * 0.001f;
    for (int32_t i = 0; i < ms; ++i)
        value = Mathf::Lerp(value, to, step);
    return value;
}

float PexaGeom::StepAngleTowards(float from, float to, float maxStep)
{
    float diff = NormalizeDegrees(to - from);
    if (std::fabs(diff) > maxStep)
        diff = maxStep * Mathf::Sign(diff);
    return from + diff;
}

float PexaGeom::SegmentDistance(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 d = b - a;
    const float length = Vector2::SqrMagnitude(d);
    if (length == 0.0f)
        return Vector2::Distance(p, a);
    const float t = Vector2::Dot(p - a, d) / length;
    if (t < 0.0f)
        return Vector2::Distance(p, a);
    if (t > 1.0f)
        return Vector2::Distance(p, b);
    return Vector2::Distance(p, a + d * t);
}

float PexaGeom::ScreenQuadDistance(managed::Array<Vector2>* corners, Vector2 p)
{
    managed::NullCheck(corners);
    static constexpr int32_t kEdges[5][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {0, 3}};
    bool inside = false;
    for (const auto& edge : kEdges)
    {
        const Vector2 u = (*corners)[edge[0]], v = (*corners)[edge[1]];
        if ((u.y > p.y) != (v.y > p.y) && p.x < u.x + (p.y - u.y) * (v.x - u.x) / (v.y - u.y))
            inside = !inside;
    }
    if (inside)
        return 0.0f;
    float best = SegmentDistance(p, (*corners)[0], (*corners)[1]);
    for (int32_t i = 1; i < 4; ++i)
        best = Mathf::Min(best, SegmentDistance(p, (*corners)[i], (*corners)[(i + 1) % 4]));
    return best;
}

void PexaGeom::ShiftRect(PexaRect* r, float dx, float dy)
{
    managed::NullCheck(r);
    const int32_t ix = Mathf::FloorToInt(dx + 0.5f), iy = Mathf::FloorToInt(dy + 0.5f);
    Ref<Transform> t(r->get_cachedTransform());
    t->set_localPosition(t->get_localPosition() + Vector3(static_cast<float>(ix), static_cast<float>(iy), 0.0f));
    bool changed = false;
    for (PexaRect::EdgeAnchor* anchor : {r->anchorLeft.Get(), r->anchorRight.Get()})
        if (anchor->HasTarget())
        {
            anchor->offset += ix;
            changed = true;
        }
    for (PexaRect::EdgeAnchor* anchor : {r->anchorBottom.Get(), r->anchorTop.Get()})
        if (anchor->HasTarget())
        {
            anchor->offset += iy;
            changed = true;
        }
    if (changed)
        r->ApplyAnchorsNow();
}

void PexaGeom::DragResizeWidget(PexaWidget* w, int32_t pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                                int32_t maxWidth, int32_t maxHeight)
{
    managed::NullCheck(w);
    if (pivot == 4)
    {
        const int32_t dx = Mathf::RoundToInt(x - static_cast<float>(w->width));
        const int32_t dy = Mathf::RoundToInt(y - static_cast<float>(w->height));
        if ((static_cast<uint32_t>(dx) | static_cast<uint32_t>(dy)) < 2u)
            return;
        const int32_t hx = dx >> 1, hy = dy >> 1;
        MoveWidgetEdges(w, static_cast<float>(-hx), static_cast<float>(-hy), static_cast<float>(hx), static_cast<float>(hy),
                        minWidth, minHeight, 100000, 100000);
        return;
    }
    if (pivot < 0 || pivot > 8)
        return;
    Ref<Transform> t(w->get_cachedTransform());
    const Vector3 local = Quaternion::Inverse(t->get_localRotation()) * Vector3(x, y, 0.0f);
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    const int32_t column = pivot % 3, row = pivot / 3;
    if (column == 0)
        left = local.x;
    if (column == 2)
        right = local.x;
    if (row == 0)
        top = local.y;
    if (row == 2)
        bottom = local.y;
    MoveWidgetEdges(w, left, bottom, right, top, minWidth, minHeight, maxWidth, maxHeight);
}

void PexaGeom::MoveWidgetEdges(PexaWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                               int32_t minHeight, int32_t maxWidth, int32_t maxHeight)
{
    managed::NullCheck(w);
    const Vector2 p = PexaGeomPivotFraction(static_cast<int32_t>(w->pivot));
    Ref<Transform> t(w->get_cachedTransform());
    const Quaternion rotation = t->get_localRotation();
    int32_t l = Mathf::FloorToInt(left + 0.5f), b = Mathf::FloorToInt(bottom + 0.5f);
    int32_t r = Mathf::FloorToInt(right + 0.5f), tp = Mathf::FloorToInt(top + 0.5f);
    if (p.x == 0.5f && (l == 0 || r == 0))
    {
        l &= ~1;
        r &= ~1;
    }
    if (p.y == 0.5f && (b == 0 || tp == 0))
    {
        b &= ~1;
        tp &= ~1;
    }
    const float sx = p.x == 0.0f ? static_cast<float>(l) : (p.x == 1.0f ? static_cast<float>(r) : (l + r) * 0.5f);
    const float sy = p.y == 0.0f ? static_cast<float>(b) : (p.y == 1.0f ? static_cast<float>(tp) : (b + tp) * 0.5f);
    const Vector3 o = rotation * Vector3(sx, sy, 0.0f);
    minWidth = Mathf::Max(minWidth, w->get_minimumWidth());
    minHeight = Mathf::Max(minHeight, w->get_minimumHeight());
    const int32_t rawWidth = w->width + r - l, rawHeight = w->height + tp - b;
    int32_t width = rawWidth < minWidth ? minWidth : (rawWidth > maxWidth ? maxWidth : rawWidth);
    int32_t height = rawHeight < minHeight ? minHeight : (rawHeight > maxHeight ? maxHeight : rawHeight);
    Vector3 correction(0.0f, 0.0f, 0.0f);
    if (width != rawWidth)
    {
        const float diff = static_cast<float>(width - rawWidth);
        if (l != 0)
            correction.x -= Mathf::Lerp(diff, 0.0f, p.x);
        else
            correction.x += Mathf::Lerp(0.0f, diff, p.x);
    }
    if (height != rawHeight)
    {
        const float diff = static_cast<float>(height - rawHeight);
        if (b != 0)
            correction.y -= Mathf::Lerp(diff, 0.0f, p.y);
        else
            correction.y += Mathf::Lerp(0.0f, diff, p.y);
    }
    const Vector3 position = t->get_localPosition() + o + rotation * correction;
    t->set_localPosition(position);
    if (p.x == 0.5f)
        width &= ~1;
    if (p.y == 0.5f)
        height &= ~1;
    w->SetDimensions(width, height);
    if (!w->get_anchored())
        return;
    Ref<Transform> parent = t->get_parent();
    const float x0 = position.x - p.x * static_cast<float>(width);
    const float y0 = position.y - p.y * static_cast<float>(height);
    if (w->anchorLeft->HasTarget())
        w->anchorLeft->RebaseHorizontal(parent.Get(), x0);
    if (w->anchorRight->HasTarget())
        w->anchorRight->RebaseHorizontal(parent.Get(), x0 + static_cast<float>(width));
    if (w->anchorBottom->HasTarget())
        w->anchorBottom->RebaseVertical(parent.Get(), y0);
    if (w->anchorTop->HasTarget())
        w->anchorTop->RebaseVertical(parent.Get(), y0 + static_cast<float>(height));
}

Ref<System::String> PexaGeom::ToHexRgb(int32_t value)
{
    char text[8];
    snprintf(text, sizeof(text), "%06X", static_cast<uint32_t>(value) & 0xFFFFFFu);
    return System::String::New(text);
}

Ref<System::String> PexaGeom::ToBitString(int32_t value, int32_t bits)
{
    std::string text;
    for (int32_t bit = bits - 1; bit >= 0; --bit)
    {
        if (bit == 23 || bit == 15 || bit == 7)
            text += kBitSeparator;
        text += (bit < 32 && ((static_cast<uint32_t>(value) >> bit) & 1u) != 0) ? '1' : '0';
    }
    return System::String::New(text.c_str());
}

Color PexaGeom::UnpackColorHex(uint32_t value)
{
    return UnpackColor(static_cast<int32_t>(value));
}

int32_t PexaGeom::PivotForOffset(Vector2 offset)
{
    const int32_t column = offset.x < 0.25f ? 0 : (offset.x > 0.75f ? 2 : 1);
    const int32_t row = offset.y > 0.75f ? 0 : (offset.y < 0.25f ? 2 : 1);
    return row * 3 + column;
}

Vector3 PexaGeom::DampVelocity(Vector3& velocity, float strength, float deltaTime)
{
    Vector2 xy(velocity.x, velocity.y), z(velocity.z, 0.0f);
    const Vector2 movedXY = DampVelocity(xy, strength, deltaTime);
    const Vector2 movedZ = DampVelocity(z, strength, deltaTime);
    velocity = Vector3(xy.x, xy.y, z.x);
    return Vector3(movedXY.x, movedXY.y, movedZ.x);
}

Vector2 PexaGeom::SpringBlend(Vector2 a, Vector2 b, float strength, float deltaTime)
{
    return Vector2::Lerp(a, b, SpringFactor(strength, deltaTime));
}

Vector3 PexaGeom::SpringBlend(Vector3 a, Vector3 b, float strength, float deltaTime)
{
    return Vector3::Lerp(a, b, SpringFactor(strength, deltaTime));
}

Quaternion PexaGeom::SpringBlend(Quaternion a, Quaternion b, float strength, float deltaTime)
{
    return Quaternion::Slerp(a, b, SpringFactor(strength, deltaTime));
}

float PexaGeom::WorldQuadDistance(managed::Array<Vector3>* corners, Vector2 p, Camera* cam)
{
    managed::NullCheck(corners);
    managed::NullCheck(cam);
    Ref<managed::Array<Vector2>> screen = managed::Array<Vector2>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        const Vector3 s = cam->WorldToScreenPoint((*corners)[i]);
        (*screen)[i] = Vector2(s.x, s.y);
    }
    return ScreenQuadDistance(screen.Get(), p);
}
