// The event camera on the real scene: the pointer state machine's message orders, the hit test over boxes
// under panels, selection committed at the frame's end, keys, pause, and host touches reaching an event
// sink through the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Tests/Toolkits/UI/UICameraTestFixture.h"

namespace uicameratest
{
ORVEL_DEFINE_CLASS(EventRecorder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "EventRecorder") {}

std::string EventRecorder::NameOf(OrvelEngine::GameObject* go)
{
    return OrvelEngine::Object::op_Implicit(go) ? go->get_name()->ToUtf8() : "none";
}
void EventRecorder::Heard(const std::string& text)
{
    scripttest::ScriptCalls().push_back(NameOf(get_gameObject().Get()) + ":" + text);
}
static const char* UICameraTestFlag(bool on)
{
    return on ? "true" : "false";
}
void EventRecorder::OnHover(bool on) { Heard(std::string("OnHover(") + UICameraTestFlag(on) + ")"); }
void EventRecorder::OnPress(bool down) { Heard(std::string("OnPress(") + UICameraTestFlag(down) + ")"); }
void EventRecorder::OnClick() { Heard("OnClick"); }
void EventRecorder::OnDoubleClick() { Heard("OnDoubleClick"); }
void EventRecorder::OnSelect(bool on) { Heard(std::string("OnSelect(") + UICameraTestFlag(on) + ")"); }
void EventRecorder::OnDragStart() { Heard("OnDragStart"); }
void EventRecorder::OnDragOver(OrvelEngine::GameObject* dragged) { Heard("OnDragOver(" + NameOf(dragged) + ")"); }
void EventRecorder::OnDragOut(OrvelEngine::GameObject* dragged) { Heard("OnDragOut(" + NameOf(dragged) + ")"); }
void EventRecorder::OnDrag(OrvelEngine::Vector2) { Heard("OnDrag"); }
void EventRecorder::OnDragEnd() { Heard("OnDragEnd"); }
void EventRecorder::OnDrop(OrvelEngine::GameObject* dragged) { Heard("OnDrop(" + NameOf(dragged) + ")"); }
void EventRecorder::OnKey(int32_t key) { Heard("OnKey(" + std::to_string(key) + ")"); }
void EventRecorder::SinkClick(OrvelEngine::GameObject* go) { Heard("sink click " + NameOf(go)); }
void EventRecorder::SinkDrag(OrvelEngine::GameObject* go, OrvelEngine::Vector2) { Heard("sink drag " + NameOf(go)); }
} // namespace uicameratest

namespace uicameracases
{

TEST_F(UICameraTest, PointerStepsSendTheirMessagesInOrder)
{
    struct Case
    {
        const char* name;
        Kind kind;
        int32_t id;
        int32_t moves;  // steps of dx on the pressed object between press and release
        float dx;
        Calls heard;
    } cases[] = {
        {"a touch begun and ended at once", Kind::Touch, 0, -1, 0.0f,
         {"A:OnPress(true)", "A:OnPress(false)", "A:OnSelect(true)", "A:OnClick"}},
        {"a mouse moving 3 px does not drag", Kind::Mouse, -1, 1, 3.0f,
         {"A:OnPress(true)", "A:OnPress(false)", "A:OnHover(true)", "A:OnSelect(true)", "A:OnClick"}},
        {"a mouse moving 5 px drags and still clicks", Kind::Mouse, -1, 1, 5.0f,
         {"A:OnPress(true)", "A:OnDragStart", "A:OnDragOver(A)", "A:OnDrag", "A:OnDragOut(A)", "A:OnDragEnd",
          "A:OnPress(false)", "A:OnHover(true)", "A:OnSelect(true)", "A:OnClick"}},
        {"a touch moving 40 px does not drag", Kind::Touch, 3, 1, 40.0f,
         {"A:OnPress(true)", "A:OnPress(false)", "A:OnSelect(true)", "A:OnClick"}},
        {"a mouse moving 12 px on the object selects without a click", Kind::Mouse, -1, 2, 6.0f,
         {"A:OnPress(true)", "A:OnDragStart", "A:OnDragOver(A)", "A:OnDrag", "A:OnDrag", "A:OnDragOut(A)",
          "A:OnDragEnd", "A:OnPress(false)", "A:OnHover(true)", "A:OnSelect(true)"}},
    };
    for (const Case& c : cases)
    {
        UICamera::ResetClassState();
        Eye();
        Ref<GameObject> a = Target("A");
        std::vector<Step> steps;
        if (c.moves < 0)
            steps.push_back({a.Get(), 0.0f, true, true});
        else
        {
            steps.push_back({a.Get(), 0.0f, true, false});
            for (int32_t i = 0; i < c.moves; ++i)
                steps.push_back({a.Get(), c.dx});
            steps.push_back({a.Get(), 0.0f, false, true});
        }
        EXPECT_EQ(Drive(c.kind, c.id, steps), c.heard) << c.name;
        EXPECT_EQ(UICamera::get_pressCount(), 0) << c.name;
        EXPECT_EQ(UICamera::get_selection().Get(), a.Get()) << c.name;
    }
}

// Pressed on A, dragged onto B and released there: A hears the drag, B the drop, nobody a click.
TEST_F(UICameraTest, ADragFromOneObjectToAnotherDropsOnIt)
{
    Eye();
    Ref<GameObject> a = Target("A");
    Ref<GameObject> b = Target("B");
    const Calls heard = Drive(Kind::Mouse, -1,
                              {{a.Get(), 0.0f, true}, {a.Get(), 5.0f}, {b.Get(), 5.0f}, {b.Get(), 0.0f, false, true}});
    EXPECT_EQ(heard, (Calls{"A:OnPress(true)", "A:OnDragStart", "A:OnDragOver(A)", "A:OnDrag", "A:OnDragOut(A)",
                            "B:OnDragOver(A)", "A:OnDrag", "B:OnDragOut(A)", "A:OnDragEnd", "A:OnPress(false)",
                            "B:OnHover(true)", "B:OnDrop(A)"}));
    EXPECT_EQ(UICamera::get_dragCount(), 0);
}

// A second click within 0.35 s of real time is also a double click; the first click, even at the very start, is not.
TEST_F(UICameraTest, ClicksCloseInTimeMakeADoubleClick)
{
    Eye();
    Ref<GameObject> a = Target("A");
    const Step tap{a.Get(), 0.0f, true, true};
    // The real-time clock starts over: the first click comes within 0.35 s of its start.
    time->ResetClocks();
    Frame(0.02);
    EXPECT_LT(PexaClock::get_time(), 0.35f);
    EXPECT_EQ(Drive(Kind::Touch, 0, {tap}), (Calls{"A:OnPress(true)", "A:OnPress(false)", "A:OnSelect(true)", "A:OnClick"}));
    Frame(0.3);
    EXPECT_EQ(Drive(Kind::Touch, 0, {tap}), (Calls{"A:OnPress(true)", "A:OnPress(false)", "A:OnClick", "A:OnDoubleClick"}));
    Frame(0.4);
    EXPECT_EQ(Drive(Kind::Touch, 0, {tap}), (Calls{"A:OnPress(true)", "A:OnPress(false)", "A:OnClick"}));
}

// The host pausing, or the view losing focus, lets a held pointer go: a release and no click.
TEST_F(UICameraTest, PauseAndFocusLossReleaseAHeldPointerWithoutAClick)
{
    auto* settings = static_cast<BuildSettings*>(
        Object::CreateObjectByClassID(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kBuildSettings, settings);
    Eye();
    Ref<GameObject> a = Target("A");
    Drive(Kind::Touch, 0, {{a.Get(), 0.0f, true}});
    EXPECT_EQ(UICamera::get_pressCount(), 1);
    scripttest::ScriptCalls().clear();
    SetPauseState(2);
    SetPauseState(0);
    // The held touch is let go where it rests: no drag, no click.
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"A:OnPress(false)", "A:OnSelect(true)"}));
    EXPECT_EQ(UICamera::get_pressCount(), 0);
    EXPECT_EQ(UICamera::touches->get_Count(), 0);

    // A touch that moved on the object last frame (short of the drag distance) is let go without that move again.
    Drive(Kind::Touch, 0, {{a.Get(), 0.0f, true}, {a.Get(), 30.0f}});
    scripttest::ScriptCalls().clear();
    SetPauseState(2);
    SetPauseState(0);
    const Calls moved = scripttest::ScriptCalls();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.front(), "A:OnPress(false)");
    for (const std::string& call : moved)
        EXPECT_TRUE(call.find("Drag") == std::string::npos && call.find("Drop") == std::string::npos &&
                    call.find("Click") == std::string::npos)
            << call;
    EXPECT_EQ(UICamera::get_pressCount(), 0);

    Drive(Kind::Mouse, -1, {{a.Get(), 0.0f, true}});
    ui->acceptMouse = true;
    scripttest::ScriptCalls().clear();
    Ref<System::Object> unfocused = managed::Box(false);
    Ref<GameObject> eye = ui->get_gameObject();
    eye->SendMessage(System::String::New("OnApplicationFocus").Borrow(), unfocused.Get(),
                     OrvelEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"A:OnPress(false)", "A:OnHover(true)"}));
    SetGlobalManager(kBuildSettings, nullptr);
    DeleteObjectImmediately(settings);
}

TEST_F(UICameraTest, SendReachesTheMirrorOnceAndSkipsTheMissing)
{
    Eye();
    Ref<GameObject> a = Target("A");
    Ref<GameObject> b = Target("B");
    UICamera::eventMirror = a;
    Ref<System::String> click = System::String::New("OnClick");
    UICamera::Send(a.Get(), click.Get(), nullptr);
    UICamera::Send(b.Get(), click.Get(), nullptr);
    UICamera::Send(nullptr, click.Get(), nullptr);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"A:OnClick", "B:OnClick", "A:OnClick"}));
}

// The selection moves at the frame's end; only the last of several in one frame hears it. An object on a
// layer no event camera renders waits, and later choices only replace it.
TEST_F(UICameraTest, SelectionIsCommittedAtTheFramesEnd)
{
    Eye();
    Ref<GameObject> a = Target("A");
    Ref<GameObject> b = Target("B");
    UICamera::Select(a.Get(), Kind::Controller);
    UICamera::Select(b.Get(), Kind::Touch);
    EXPECT_EQ(scripttest::ScriptCalls(), Calls{});
    EXPECT_EQ(UICamera::get_selection().Get(), nullptr);
    EXPECT_EQ(Frame(), (Calls{"B:OnSelect(true)"}));
    EXPECT_EQ(UICamera::get_selection().Get(), b.Get());

    Ref<GameObject> hidden = Target("Hidden");
    hidden->set_layer(9);
    scripttest::ScriptCalls().clear();
    UICamera::set_selection(hidden.Get());
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"B:OnSelect(false)"}));
    EXPECT_EQ(Frame(), Calls{});
    UICamera::set_selection(a.Get());
    EXPECT_EQ(Frame(), Calls{});
    EXPECT_EQ(UICamera::pendingSelection.Get(), a.Get());
    EXPECT_EQ(UICamera::get_selection().Get(), nullptr);
}

// Escape clears a selection at once when the mouse is on; otherwise the selection hears the key.
TEST_F(UICameraTest, EscapeClearsTheSelectionOnlyWithTheMouseOn)
{
    for (bool mouse : {true, false})
    {
        UICamera::ResetClassState();
        UICamera::get_list()->Clear();
        Eye();
        Frame();
        ui->acceptMouse = mouse;
        Ref<GameObject> a = Target("A");
        UICamera::Select(a.Get(), Kind::Controller);
        Frame();
        input->SetKeyState(27, true);
        const Calls heard = Frame();
        input->SetKeyState(27, false);
        if (mouse)
            EXPECT_EQ(heard, (Calls{"A:OnSelect(false)"}));
        else
            EXPECT_EQ(heard, (Calls{"A:OnKey(27)"}));
    }
}

// Two widgets on one ray: the higher hit depth wins though farther; a hit its panel clips away, or one under
// a faded panel, yields to the next; with every widget below disabled the object is never hit.
TEST_F(UICameraTest, TheHitTestOrdersByWidgetDepthAndHonoursPanels)
{
    Eye();
    Ref<PexaPanel> open = PanelAt("Open", 0);
    Ref<PexaPanel> clipped = PanelAt("Clipped", 1);
    clipped->set_clipMode(UIDrawCall::ClipKind::BasicClip);
    clipped->set_baseClipRegion(OrvelEngine::Vector4(500.0f, 0.0f, 10.0f, 10.0f));
    Ref<Transform> openT = open->get_transform();
    Ref<Transform> clippedT = clipped->get_transform();

    Ref<GameObject> nearBox = BoxAt("Near", 160.0f, 240.0f, 20.0f, 5.0f, openT.Get());
    Ref<GameObject> farBox = BoxAt("Far", 160.0f, 240.0f, 20.0f, 10.0f, openT.Get());
    WidgetBelow(nearBox.Get(), 1);
    Ref<PexaWidget> farWidget = WidgetBelow(farBox.Get(), 2);
    RaycastHit hit{};
    const Vector3 centre(160.0f, 240.0f, 0.0f);
    ASSERT_TRUE(UICamera::HitTest(centre, hit));
    EXPECT_EQ(UICamera::hitObject.Get(), farBox.Get());
    EXPECT_NEAR(hit.get_point().z, 9.5f, 0.01f);

    farWidget->set_enabled(false);  // no enabled widget below: never hit
    ASSERT_TRUE(UICamera::HitTest(centre, hit));
    EXPECT_EQ(UICamera::hitObject.Get(), nearBox.Get());
    farWidget->set_enabled(true);

    Ref<GameObject> clippedBox = BoxAt("Clipped box", 160.0f, 240.0f, 20.0f, 20.0f, clippedT.Get());
    WidgetBelow(clippedBox.Get(), 5);  // highest of all, but outside its panel's clip region
    ASSERT_TRUE(UICamera::HitTest(centre, hit));
    EXPECT_EQ(UICamera::hitObject.Get(), farBox.Get());

    open->set_alpha(0.0f);  // everything left sits under a faded panel
    EXPECT_FALSE(UICamera::HitTest(centre, hit));
    EXPECT_EQ(hit.get_collider(), nullptr);
}

TEST_F(UICameraTest, TheHitTestMissesOutsideTheViewAndBeyondItsRange)
{
    Eye();
    Ref<GameObject> lone = BoxAt("Lone", 160.0f, 240.0f, 20.0f, 500.0f);
    RaycastHit hit{};
    ui->hitRange = 0.0f;  // the camera's clip range
    ASSERT_TRUE(UICamera::HitTest(Vector3(160.0f, 240.0f, 0.0f), hit));
    EXPECT_EQ(UICamera::hitObject.Get(), lone.Get());
    ui->hitRange = 100.0f;
    EXPECT_FALSE(UICamera::HitTest(Vector3(160.0f, 240.0f, 0.0f), hit));
    ui->hitRange = -1.0f;
    for (const Vector3& outside : {Vector3(-5.0f, 240.0f, 0.0f), Vector3(160.0f, 481.0f, 0.0f),
                                   Vector3(std::nanf(""), 240.0f, 0.0f)})
    {
        hit = UICamera::lastHitInfo;
        EXPECT_FALSE(UICamera::HitTest(outside, hit));
        EXPECT_EQ(hit.get_collider(), nullptr);
        EXPECT_EQ(hit.get_distance(), 0.0f);
    }
    ui->hitMode = UICamera::HitMode::World;
    ASSERT_TRUE(UICamera::HitTest(Vector3(160.0f, 240.0f, 0.0f), hit));
    EXPECT_EQ(UICamera::hitObject.Get(), lone.Get());
    ui->hitMode = UICamera::HitMode::World2D;  // no 2D colliders exist
    EXPECT_FALSE(UICamera::HitTest(Vector3(160.0f, 240.0f, 0.0f), hit));
}

// Host touches through the frame: a tap on the button runs its sink's click once with the button, whether it
// ends in the frame it began or a frame later; beside it no click; a 50 px drag reaches the sink's drag handler
// and is no click. Without multi-touch only the first finger counts, as pointer 1.
TEST_F(UICameraTest, HostTouchesReachTheButtonsSinkThroughTheFrame)
{
    Eye();
    Ref<PexaPanel> panel = PanelAt("Panel", 0);
    Ref<Transform> panelT = panel->get_transform();
    Ref<GameObject> button = BoxAt("Button", 100.0f, 100.0f, 120.0f, 5.0f, panelT.Get());
    Ref<EventRecorder> recorder = button->GetComponent<EventRecorder>();
    Ref<PexaEventSink> sink = PexaEventSink::For(button.Get());
    sink->onClick = PexaEventSink::Handler::Create<&EventRecorder::SinkClick>(recorder.Get());
    sink->onDrag = PexaEventSink::DeltaHandler::Create<&EventRecorder::SinkDrag>(recorder.Get());
    Frame();
    const std::string clicked = "Button:sink click Button";
    auto count = [](const Calls& calls, const std::string& text) { return std::count(calls.begin(), calls.end(), text); };

    host::HostTouch* quick = Finger(100.0f, 100.0f);
    Lift(quick);
    Send({quick});
    Calls heard = Frame();
    for (const std::string& call : Frame())
        heard.push_back(call);
    EXPECT_EQ(heard, (Calls{"Button:OnPress(true)", "Button:OnPress(false)", "Button:OnSelect(true)", "Button:OnClick",
                            clicked}));

    host::HostTouch* slow = Finger(100.0f, 100.0f);
    Send({slow});
    EXPECT_EQ(Frame(), (Calls{"Button:OnPress(true)"}));
    Lift(slow);
    Send({slow});
    EXPECT_EQ(count(Frame(), clicked), 1);

    host::HostTouch* beside = Finger(162.0f, 100.0f);  // 2 px past the edge
    Lift(beside);
    Send({beside});
    heard = Frame();
    for (const std::string& call : Frame())
        heard.push_back(call);
    EXPECT_EQ(heard, (Calls{"Button:OnSelect(false)"}));  // a tap on nothing clears the selection

    host::HostTouch* dragging = Finger(60.0f, 100.0f);
    Send({dragging});
    Frame();
    Move(dragging, 110.0f, 100.0f);
    Send({dragging});
    EXPECT_EQ(Frame(), (Calls{"Button:OnDragStart", "Button:OnDragOver(Button)", "Button:OnDrag", "Button:sink drag Button"}));
    Lift(dragging);
    Send({dragging});
    heard = Frame();
    EXPECT_EQ(heard, (Calls{"Button:OnDragOut(Button)", "Button:OnDragEnd", "Button:OnPress(false)",
                            "Button:OnSelect(true)"}));

    ui->multiTouch = false;
    host::HostTouch* first = Finger(100.0f, 100.0f);
    host::HostTouch* second = Finger(300.0f, 400.0f);
    Send({first, second});
    EXPECT_EQ(Frame(), (Calls{"Button:OnPress(true)"}));
    EXPECT_EQ(UICamera::touches->get_Count(), 1);
    EXPECT_TRUE(UICamera::touches->ContainsKey(1));
}

// A disabled sink on a container shuts off taps to the buttons below it, and only while it is disabled; the
// button's own sink still relays the click.
TEST_F(UICameraTest, ADisabledSinkAboveAButtonStopsItsTapsUntilEnabledAgain)
{
    Eye();
    Ref<GameObject> container = managed::New<GameObject>(System::String::New("Panels"));
    Ref<PexaEventSink> input = container->AddComponent<PexaEventSink>();
    Ref<PexaPanel> panel = PanelAt("Panel", 0);
    Ref<Transform> panelT = panel->get_transform();
    panelT->SetParent(container->get_transform().Get(), false);
    Ref<GameObject> button = BoxAt("Button", 100.0f, 100.0f, 120.0f, 5.0f, panelT.Get());
    Ref<EventRecorder> recorder = button->GetComponent<EventRecorder>();
    PexaEventSink::For(button.Get())->onClick = PexaEventSink::Handler::Create<&EventRecorder::SinkClick>(recorder.Get());
    Frame();
    auto tap = [this] {
        host::HostTouch* finger = Finger(100.0f, 100.0f);
        Lift(finger);
        Send({finger});
        Calls heard = Frame();
        for (const std::string& call : Frame())
            heard.push_back(call);
        return heard;
    };

    input->set_enabled(false);
    EXPECT_EQ(tap(), Calls{});
    RaycastHit hit{};
    EXPECT_FALSE(UICamera::HitTest(Vector3(100.0f, 100.0f, 0.0f), hit));

    input->set_enabled(true);
    const Calls heard = tap();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Button:sink click Button"), heard.end());
}

// A resting mouse is tested again every 0.02 s of real time: a widget moving away from under it is left.
TEST_F(UICameraTest, ARestingMouseFollowsWhatMovesUnderIt)
{
    Eye();
    ui->acceptTouch = false;
    ui->acceptMouse = true;
    Ref<GameObject> box = BoxAt("Box", 100.0f, 100.0f, 40.0f, 5.0f);
    input->SetMousePosition(Vector2f(100.0f, 100.0f));
    EXPECT_EQ(Frame(), (Calls{"Box:OnHover(true)"}));
    box->get_transform()->set_position(Vector3(1000.0f, 0.0f, 5.0f));
    EXPECT_EQ(Frame(0.001), Calls{});
    Calls heard;
    for (int32_t i = 0; i < 10 && heard.empty(); ++i)
        heard = Frame(0.005);
    EXPECT_EQ(heard, (Calls{"Box:OnHover(false)"}));
}
} // namespace uicameracases
