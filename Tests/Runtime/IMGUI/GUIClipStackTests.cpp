// The clip stack's rectangles, offsets and pointer rewriting, its refusals and balance reports, and the clip
// texture matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
class GUIClipStackTest : public ::testing::Test
{
protected:
    void Begin(int32_t type, Vector2f pointer, Vector2f delta = Vector2f(0, 0))
    {
        event.type = type;
        event.mousePosition = pointer;
        event.delta = delta;
        clip.BeginPass(event);
    }
    void Push(const Rectf& r, Vector2f scroll = Vector2f(0, 0), Vector2f render = Vector2f(0, 0), bool reset = false)
    {
        clip.Push(event, r, scroll, render, reset);
    }
    const GUIClipEntry& Top() const { return clip.GetEntries().back(); }
    static int CountOf(LogCapture& log, const char* text)
    {
        int count = 0;
        for (const LogCapture::Line& line : log.Lines())
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    InputEvent event;
    GUIClipStack clip;
};

TEST_F(GUIClipStackTest, AChildIsCutToItsParentAndItsScrollKeepsItsLocalOrigin)
{
    Begin(kInputEventPointerDown, Vector2f(12.0f, 15.0f));
    Push(Rectf(10, 10, 100, 100));
    Push(Rectf(-5, 0, 20, 20));
    EXPECT_EQ(Top().physicalRect, Rectf(10, 10, 15, 20));
    EXPECT_FLOAT_EQ(Top().scrollOffset.x, -5.0f);
    // The local point (5, 0) lies on the visible left edge: screen (10, 10).
    EXPECT_FLOAT_EQ(clip.ToLocal(Vector2f(10.0f, 10.0f)).x, 5.0f);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 7.0f);
    EXPECT_FLOAT_EQ(event.mousePosition.y, 5.0f);
    EXPECT_TRUE(clip.IsPointerInside());
    EXPECT_EQ(clip.GetVisibleRect(), Rectf(5, 0, 15, 20));

    clip.Pop(event);
    Push(Rectf(150, 0, 20, 20));  // right of the parent
    EXPECT_FLOAT_EQ(Top().physicalRect.width, 0.0f);
    EXPECT_FALSE(clip.IsPointerInside());
}

TEST_F(GUIClipStackTest, TheResetFlagIgnoresTheParentsRenderOffset)
{
    Begin(kInputEventLayout, Vector2f(0, 0));
    Push(Rectf(10, 10, 100, 100), Vector2f(0, 0), Vector2f(3, 4));
    Push(Rectf(5, 5, 20, 20), Vector2f(0, 0), Vector2f(1, 1));
    EXPECT_FLOAT_EQ(Top().renderOffset.x, 4.0f);  // the parent's 3 plus 1
    clip.Pop(event);
    Push(Rectf(5, 5, 20, 20), Vector2f(2, 0), Vector2f(1, 1), true);
    EXPECT_FLOAT_EQ(Top().renderOffset.x, 2.0f + 15.0f + 1.0f);  // scroll + x + render offset
    EXPECT_FLOAT_EQ(Top().renderOffset.y, 0.0f + 15.0f + 1.0f);
}

TEST_F(GUIClipStackTest, RefusalsAndBalanceReportsLeaveTheStackUsable)
{
    Begin(kInputEventPointerDown, Vector2f(0, 0));
    {
        LogCapture log;
        clip.Pop(event);
        EXPECT_EQ(CountOf(log, "Invalid GUIClip stack popping"), 1);
        EXPECT_EQ(clip.GetEntries().size(), 1u);
    }
    struct Case
    {
        int32_t type;
        int expectedReports;
    };
    for (const Case c : {Case{kInputEventPointerDown, 1}, Case{kInputEventUsed, 0}, Case{kInputEventIgnored, 0}})
    {
        Begin(kInputEventPointerDown, Vector2f(0, 0));
        Push(Rectf(0, 0, 10, 10));
        Push(Rectf(0, 0, 5, 5));
        event.type = c.type;
        LogCapture log;
        clip.EndPass(event);
        EXPECT_EQ(CountOf(log, "You are pushing more GUIClips than you are popping"), c.expectedReports) << c.type;
        EXPECT_EQ(clip.GetEntries().size(), 2u);
    }
    {
        clip.Clear();
        LogCapture log;
        Push(Rectf(0, 0, 10, 10));
        EXPECT_EQ(CountOf(log, "GUIClip pushing empty stack not allowed."), 1);
        clip.EndPass(event);
        event.type = kInputEventPointerDown;
        clip.EndPass(event);
        EXPECT_EQ(CountOf(log, "You are popping more GUIClips than you are pushing"), 1);
    }
}

TEST_F(GUIClipStackTest, TheEndOfAPassRestoresThePointerAndAScrollKeepsItsDelta)
{
    Begin(kInputEventScroll, Vector2f(50, 60), Vector2f(0, -3));
    Push(Rectf(10, 20, 100, 100));
    EXPECT_FLOAT_EQ(event.mousePosition.x, 40.0f);
    EXPECT_FLOAT_EQ(event.delta.y, -3.0f);
    clip.Pop(event);
    clip.EndPass(event);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 50.0f);
    EXPECT_FLOAT_EQ(event.delta.y, -3.0f);

    Begin(kInputEventPointerDrag, Vector2f(50, 60), Vector2f(4, 0));
    Push(Rectf(10, 20, 100, 100));
    EXPECT_FLOAT_EQ(event.delta.x, 4.0f);  // both positions move with the clip
    clip.Pop(event);
    clip.EndPass(event);
}

TEST_F(GUIClipStackTest, ASingularMatrixIsRefusedAndTheCurrentOneKept)
{
    Begin(kInputEventLayout, Vector2f(20, 20));
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, doubled);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 10.0f);  // the pointer through the inverse
    Matrix4x4f flat;
    flat.SetScale(Vector3f(1, 1, 0));
    LogCapture log;
    clip.SetMatrix(event, flat);
    EXPECT_TRUE(log.Contains("Ignoring invalid matrix assinged to GUI.matrix"));
    EXPECT_FLOAT_EQ(clip.GetMatrix().Get(0, 0), 2.0f);
}

TEST_F(GUIClipStackTest, TheClipRectMapsOntoTheTexturesOpaqueInside)
{
    std::unique_ptr<RecordingGfxDevice> device(new RecordingGfxDevice());
    SetGfxDevice(device.get());
    const float* m = device->GetBuiltinValues().matrices[13];
    SetGUIClipRect(Rectf(10, 20, 100, 50));
    EXPECT_FLOAT_EQ(m[0] * 10 + m[12], 0.0625f);
    EXPECT_FLOAT_EQ(m[0] * 110 + m[12], 0.9375f);
    EXPECT_FLOAT_EQ(m[5] * 70 + m[13], 0.9375f);
    EXPECT_FLOAT_EQ(m[10], 0.0f);
    SetGUIClipRect(Rectf(10, 20, 0, 50));
    EXPECT_TRUE(std::isinf(m[0]) && m[0] > 0);
    SetGfxDevice(nullptr);
}
} // namespace
