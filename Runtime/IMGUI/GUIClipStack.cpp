#include "Runtime/IMGUI/GUIClipStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/InputEvent.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kGUIClipTextureMatrixIndex = 13;  // "_GUIClipTextureMatrix" among the device's built-in matrices

float GUIClipSnap(float value) { return std::floor(value + 0.5f); }

// The point (x, y, 0) through the matrix with the projective division; a vanishing divisor gives (0, 0).
Vector2f ProjectGUIPoint(const Matrix4x4f& m, float x, float y)
{
    const float px = m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 3);
    const float py = m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 3);
    const float w = m.Get(3, 0) * x + m.Get(3, 1) * y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(px / w, py / w);
}

bool RectContains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

GUIClipEntry RootGUIClipEntry()
{
    return GUIClipEntry{Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f), Vector2f(10000.0f, 10000.0f),
                        Vector2f(0.0f, 0.0f)};
}
} // namespace

GUIClipStack::GUIClipStack() : m_VisibleRect(0.0f, 0.0f, 0.0f, 0.0f)
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipStack::BeginPass(InputEvent& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    m_AbsoluteLastMousePosition = event.mousePosition - event.delta;
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Entries.clear();
    m_Entries.push_back(RootGUIClipEntry());
    Apply(event);
}

void GUIClipStack::EndPass(InputEvent& event)
{
    if (m_Entries.size() != 1 && event.type != kInputEventIgnored && event.type != kInputEventUsed)
    {
        if (m_Entries.empty())
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (m_Entries.empty())
        return;
    m_Entries.pop_back();
    event.mousePosition = m_AbsoluteMousePosition;
    event.delta = m_AbsoluteMousePosition - m_AbsoluteLastMousePosition;
}

void GUIClipStack::Push(InputEvent& event, const Rectf& r, const Vector2f& scroll, const Vector2f& ro, bool reset)
{
    if (m_Entries.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry& parent = m_Entries.back();
    const Rectf& pr = parent.physicalRect;
    float x = r.x + pr.x + parent.scrollOffset.x;
    float y = r.y + pr.y + parent.scrollOffset.y;
    float right = x + r.width;
    float bottom = y + r.height;
    Vector2f newScroll = scroll;
    if (x < pr.x)
    {
        newScroll.x = scroll.x + (x - pr.x);
        x = pr.x;
    }
    if (y < pr.y)
    {
        newScroll.y = scroll.y + (y - pr.y);
        y = pr.y;
    }
    right = std::max(std::min(right, pr.x + pr.width), x);
    bottom = std::max(std::min(bottom, pr.y + pr.height), y);
    GUIClipEntry entry;
    entry.physicalRect = Rectf(x, y, right - x, bottom - y);
    entry.scrollOffset = newScroll;
    entry.renderOffset = reset ? Vector2f(newScroll.x + x + ro.x, newScroll.y + y + ro.y) : parent.renderOffset + ro;
    m_Entries.push_back(entry);
    Apply(event);
}

void GUIClipStack::Pop(InputEvent& event)
{
    if (m_Entries.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Entries.pop_back();
    Apply(event);
}

void GUIClipStack::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    if (!InvertMatrixGeneral(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale "
                    "by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Entries.empty())
        Apply(event);
}

Vector2f GUIClipStack::ToLocal(const Vector2f& screenPoint) const
{
    if (m_Entries.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Entries.back();
    const Vector2f p = ProjectGUIPoint(m_InverseMatrix, screenPoint.x, screenPoint.y);
    return Vector2f(p.x - top.physicalRect.x - top.scrollOffset.x, p.y - top.physicalRect.y - top.scrollOffset.y);
}

void GUIClipStack::Apply(InputEvent& event)
{
    const GUIClipEntry& top = m_Entries.back();
    event.mousePosition = ToLocal(m_AbsoluteMousePosition);
    m_PointerInside = RectContains(top.physicalRect,
                                   ProjectGUIPoint(m_InverseMatrix, m_AbsoluteMousePosition.x, m_AbsoluteMousePosition.y));
    // A scroll's delta is the scroll amount, not a pointer movement.
    if (event.type != kInputEventScroll)
        event.delta = event.mousePosition - ToLocal(m_AbsoluteLastMousePosition);
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.physicalRect.width, top.physicalRect.height);
    if (event.type == kInputEventRepaint)
        SetupRepaintDevice(top);
}

void GUIClipStack::SetupRepaintDevice(const GUIClipEntry& top)
{
    if (!IsGfxDeviceCreated())
        return;
    const float px = GUIClipSnap(top.physicalRect.x - top.renderOffset.x);
    const float py = GUIClipSnap(top.physicalRect.y - top.renderOffset.y);
    const float pw = std::max(GUIClipSnap(top.physicalRect.width), 0.0f);
    const float ph = std::max(GUIClipSnap(top.physicalRect.height), 0.0f);
    float targetWidth = 0.0f, targetHeight = 0.0f;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        targetWidth = float(active->GetDataWidth());
        targetHeight = float(active->GetDataHeight());
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        targetWidth = float(screen->GetWidth());
        targetHeight = float(screen->GetHeight());
    }
    else if (RenderManager* manager = GetRenderManagerPtr())
    {
        // Without a screen (engine tests) the render manager's window stands in for it.
        targetWidth = manager->GetWindowRect().width;
        targetHeight = manager->GetWindowRect().height;
    }
    if (!(targetWidth > 0.0f && targetHeight > 0.0f))
        return;
    const Vector2f k(pw / targetWidth, ph / targetHeight);
    const Vector2f c = ProjectGUIPoint(m_Matrix, px, py);
    Matrix4x4f placement, scale;
    placement.SetTranslate(Vector3f(c.x * k.x, c.y * k.y, 0.0f));
    placement *= scale.SetScale(Vector3f(k.x, k.y, 1.0f));
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(0, 0, int(targetWidth), int(targetHeight));
    const Vector2f origin = ProjectGUIPoint(m_Matrix, -top.scrollOffset.x, -top.scrollOffset.y);
    const float ox = origin.x * k.x, oy = origin.y * k.y;
    // An empty clip area still gets a usable projection; the clip texture hides everything in it.
    const float extentX = pw > 0.0f ? pw : 1.0f, extentY = ph > 0.0f ? ph : 1.0f;
    Matrix4x4f projection;
    projection.SetOrtho(ox, ox + extentX, oy + extentY, oy, -1.0f, 100.0f);
    projection *= placement;
    projection *= m_Matrix;
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    device.SetProjectionMatrix(projection.GetPtr());
    SetGUIClipRect(m_VisibleRect);
}

void SetGUIClipRect(const Rectf& r)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float sx = r.width > 0.0f ? 0.875f / r.width : infinity;
    const float sy = r.height > 0.0f ? 0.875f / r.height : infinity;
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = sx;
    m.Get(1, 1) = sy;
    m.Get(2, 2) = 0.0f;
    m.Get(0, 3) = 0.0625f - r.x * sx;
    m.Get(1, 3) = 0.0625f - r.y * sy;
    m.Get(2, 3) = 1.0f;
    if (IsGfxDeviceCreated())
        std::copy(m.GetPtr(), m.GetPtr() + 16, GetGfxDevice().GetBuiltinValues().matrices[kGUIClipTextureMatrixIndex]);
}
