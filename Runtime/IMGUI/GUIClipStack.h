#pragma once
// The GUI clip stack: GUI code draws in the local coordinates of its innermost group; the stack turns them into
// screen pixels, keeps drawing inside the visible part of every enclosing group (per pixel, through the clip
// texture and its matrix) and rewrites the current event's pointer into local coordinates while a pass runs.
// It also carries the GUI matrix, a 4 x 4 transform of the whole GUI.
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class InputEvent;
class Texture2D;

struct GUIClipEntry
{
    Rectf physicalRect;      // the visible rectangle in root coordinates (before the GUI matrix)
    Vector2f scrollOffset;   // from the physical rectangle's origin to the local origin
    Vector2f renderOffset;   // subtracted from the physical rectangle for the on-screen pixel position
};

class GUIClipStack
{
public:
    GUIClipStack();

    // Resets the stack to the root entry for a new pass over the event.
    void BeginPass(InputEvent& event);
    // Reports unbalanced pushes (not for Ignored or Used events), drops the top and restores the pointer.
    void EndPass(InputEvent& event);
    // Removes every entry (a pass that ended by an exception).
    void Clear() { m_Entries.clear(); }
    void Push(InputEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    // A singular matrix is refused with an error and the current one kept.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    // A screen point in the top entry's local coordinates ((0, 0) with an empty stack).
    Vector2f ToLocal(const Vector2f& screenPoint) const;

    const std::vector<GUIClipEntry>& GetEntries() const { return m_Entries; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsPointerInside() const { return m_PointerInside; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }

private:
    void Apply(InputEvent& event);
    void SetupRepaintDevice(const GUIClipEntry& top);

    std::vector<GUIClipEntry> m_Entries;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    bool m_PointerInside = false;
};

// Stores the clip texture matrix that maps the local rectangle onto the opaque inside of the clip texture.
void SetGUIClipRect(const Rectf& localRect);
// The 16 x 16 alpha clip texture (border 0, inside 255), made and published as "_GUIClipTexture" on first use.
Texture2D* GetGUIClipTexture();
