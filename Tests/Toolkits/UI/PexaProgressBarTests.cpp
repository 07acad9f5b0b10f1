// Bars: stepped values, change reports with `current`, the drawn part of the fill, the scroll bar's handle,
// knob placement, point conversions, the slider's pointer and key handlers and the migration of older bars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Platform/Managed/Collector.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollBar.h"
#include "Toolkits/UI/PexaSoundVolume.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexabarcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

class PexaBarTest : public pexatexttest::PexaTextTest
{
public:
    void SetUp() override
    {
        pexatexttest::PexaTextTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        UICamera::inputKind = UICamera::InputKind::Mouse;
        UICamera::eventCamera = nullptr;
        UICamera::lastPointerPosition = Vector2(0.0f, 0.0f);
    }
    void TearDown() override
    {
        UICamera::eventCamera = nullptr;
        PexaProgressBar::current = nullptr;
        UIDrawCall::DestroyAll();
        screen.reset();
        pexatexttest::PexaTextTest::TearDown();
    }

    template <typename T>
    static Ref<T> Add(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        if (parent != nullptr)
        {
            Ref<Transform> t = go->get_transform();
            t->set_parent(parent);
        }
        return go->AddComponent<T>();
    }
    // A bar of the class with a plain 200 x 20 fill widget centred on its own object (local x -100..100).
    template <typename T>
    Ref<T> Bar(PexaFillDirection direction = PexaFillDirection::FromLeft)
    {
        Ref<T> bar = Add<T>("Bar");
        Ref<PexaWidget> fill = bar->get_gameObject()->template AddComponent<PexaWidget>();
        fill->width = 200;
        fill->height = 20;
        bar->set_fillWidget(fill.Get());
        bar->fillDirection = direction;
        return bar;
    }
    // Counts the reports and remembers the bar each one named.
    struct Reports
    {
        int32_t count = 0;
        PexaProgressBar* named = nullptr;
    };
    static void CountReports(PexaProgressBar* bar, Reports& reports)
    {
        Ref<EventDelegate::Callback> callback = EventDelegate::Callback::Create([&reports] {
            ++reports.count;
            reports.named = PexaProgressBar::current.Get();
        });
        EventDelegate::Add(bar->onChange.Get(), callback.Get());
    }
    static void ExpectArea(const Vector4& area, const Vector4& expected)
    {
        EXPECT_FLOAT_EQ(area.x, expected.x);
        EXPECT_FLOAT_EQ(area.y, expected.y);
        EXPECT_FLOAT_EQ(area.z, expected.z);
        EXPECT_FLOAT_EQ(area.w, expected.w);
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;
};

TEST_F(PexaBarTest, SteppedValuesRoundHalvesToEvenAndChangesWithinAStepAreStoredSilently)
{
    Ref<PexaProgressBar> bar = Bar<PexaProgressBar>();
    bar->stepCount = 5;
    struct Case
    {
        float written, shown;
    };
    for (const Case& c : {Case{0.6f, 0.5f}, Case{0.625f, 0.5f}, Case{0.875f, 1.0f}, Case{-3.0f, 0.0f}, Case{7.0f, 1.0f}})
    {
        SCOPED_TRACE(c.written);
        bar->set_value(c.written);
        EXPECT_FLOAT_EQ(bar->get_value(), c.shown);
    }

    bar->set_value(0.5f);
    Reports reports;
    CountReports(bar.Get(), reports);
    const Vector4 drawn = bar->fillWidget->drawArea;
    bar->set_value(0.55f);
    EXPECT_FLOAT_EQ(bar->rawValue, 0.55f);
    EXPECT_EQ(reports.count, 0);
    ExpectArea(bar->fillWidget->drawArea, drawn);
    // Not a number is refused rather than stored.
    bar->set_value(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->rawValue, 0.55f);
}

TEST_F(PexaBarTest, OneValueReportsOnceAndCurrentIsClearedHoweverTheHandlersEnd)
{
    Ref<PexaProgressBar> bar = Bar<PexaProgressBar>();
    Reports reports;
    CountReports(bar.Get(), reports);
    bar->set_value(0.3f);
    bar->set_value(0.3f);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(reports.named, bar.Get());
    EXPECT_EQ(PexaProgressBar::current, nullptr);
    // Its object inactive, the bar redraws without reporting.
    bar->get_gameObject()->SetActive(false);
    bar->set_value(0.8f);
    EXPECT_EQ(reports.count, 1);
    ExpectArea(bar->fillWidget->drawArea, Vector4(0.0f, 0.0f, 0.8f, 1.0f));
    bar->get_gameObject()->SetActive(true);

    // A handler that raises: the error reaches the caller, `current` is cleared.
    Ref<EventDelegate::Callback> failing =
        EventDelegate::Callback::Create([] { managed::RaiseInvalidOperation("handler failed"); });
    EventDelegate::Add(bar->onChange.Get(), failing.Get());
    EXPECT_THROW(bar->set_value(0.7f), managed::ManagedException);
    EXPECT_EQ(PexaProgressBar::current, nullptr);

    // A handler that destroys the bar's object while the bar reports (ASan watches the rest of the call).
    Ref<PexaProgressBar> doomed = Bar<PexaProgressBar>();
    PexaProgressBar* raw = doomed.Get();
    Ref<EventDelegate::Callback> destroying = EventDelegate::Callback::Create([raw] {
        Ref<GameObject> go = raw->get_gameObject();
        OrvelEngine::Object::DestroyImmediate(go.Get());
    });
    EventDelegate::Add(doomed->onChange.Get(), destroying.Get());
    doomed = nullptr;
    raw->set_value(0.2f);
    EXPECT_EQ(PexaProgressBar::current, nullptr);
}

TEST_F(PexaBarTest, TheFillShowsTheValueInItsDirection)
{
    struct Case
    {
        PexaFillDirection direction;
        Vector4 area;
    };
    const Case cases[] = {
        {PexaFillDirection::FromLeft, Vector4(0.0f, 0.0f, 0.25f, 1.0f)},
        {PexaFillDirection::FromRight, Vector4(0.75f, 0.0f, 1.0f, 1.0f)},
        {PexaFillDirection::FromBottom, Vector4(0.0f, 0.0f, 1.0f, 0.25f)},
        {PexaFillDirection::FromTop, Vector4(0.0f, 0.75f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.direction));
        Ref<PexaProgressBar> bar = Bar<PexaProgressBar>(c.direction);
        bar->set_value(0.25f);
        ExpectArea(bar->fillWidget->drawArea, c.area);
    }

    // A filled sprite gets its fill set and keeps the whole drawn area.
    Ref<PexaProgressBar> bar = Add<PexaProgressBar>("Filled");
    Ref<PexaSprite> sprite = bar->get_gameObject()->AddComponent<PexaSprite>();
    sprite->set_kind(PexaSpriteKind::Filled);
    bar->set_fillWidget(sprite.Get());
    bar->set_fillDirection(PexaFillDirection::FromTop);
    bar->set_value(0.25f);
    EXPECT_EQ(sprite->get_fillShape(), PexaFillShape::Vertical);
    EXPECT_TRUE(sprite->get_invert());
    EXPECT_FLOAT_EQ(sprite->get_fillAmount(), 0.25f);
    ExpectArea(sprite->drawArea, Vector4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(PexaBarTest, TheScrollBarHandleSlidesAlongTheTrack)
{
    Ref<PexaScrollBar> bar = Bar<PexaScrollBar>();
    bar->set_value(0.0f);
    bar->set_handleSize(0.2f);
    ExpectArea(bar->fillWidget->drawArea, Vector4(0.0f, 0.0f, 0.2f, 1.0f));
    bar->set_value(1.0f);
    ExpectArea(bar->fillWidget->drawArea, Vector4(0.8f, 0.0f, 1.0f, 1.0f));
    bar->set_fillDirection(PexaFillDirection::FromRight);
    ExpectArea(bar->fillWidget->drawArea, Vector4(0.0f, 0.0f, 0.2f, 1.0f));

    // Points: the handle's centre travels from -80 to 80 on a 200 track with a 40 handle.
    bar->set_fillDirection(PexaFillDirection::FromLeft);
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(-80.0f, 0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(40.0f, 0.0f)), 0.75f);
    // A handle as long as the track has nowhere to go: the value stays.
    bar->set_handleSize(1.0f);
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(40.0f, 0.0f)), bar->get_value());
}

TEST_F(PexaBarTest, PointsGiveFractionsOfTheFillAndAFillWithoutExtentKeepsTheValue)
{
    Ref<PexaProgressBar> bar = Bar<PexaProgressBar>();
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(50.0f, 0.0f)), 0.75f);
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(-150.0f, 0.0f)), -0.25f);  // not clamped here
    bar->set_fillDirection(PexaFillDirection::FromRight);
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(50.0f, 0.0f)), 0.25f);

    bar->set_value(0.4f);
    bar->fillWidget->width = 0;
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(0.0f, 0.0f)), 0.4f);
    bar->fillWidget->width = 200;
    EXPECT_FLOAT_EQ(bar->ValueAtLocalPoint(Vector2(std::numeric_limits<float>::infinity(), 0.0f)), 0.4f);
    bar->set_value(bar->ValueAtLocalPoint(Vector2(std::numeric_limits<float>::quiet_NaN(), 0.0f)));
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);
}

TEST_F(PexaBarTest, TheKnobFollowsTheFillEndAndMovesOnlyBeyondAThousandth)
{
    Ref<PexaProgressBar> bar = Bar<PexaProgressBar>();
    Ref<Transform> barTransform = bar->get_transform();
    Ref<PexaWidget> knobWidget = Add<PexaWidget>("Knob", barTransform.Get());
    Ref<Transform> knob = knobWidget->get_transform();
    bar->knob = knob;
    struct Case
    {
        PexaFillDirection direction;
        Vector4 area;
        float knobX;
    };
    for (const Case& c : {Case{PexaFillDirection::FromLeft, Vector4(0.0f, 0.0f, 0.25f, 1.0f), -50.0f},
                          Case{PexaFillDirection::FromRight, Vector4(0.75f, 0.0f, 1.0f, 1.0f), 50.0f}})
    {
        SCOPED_TRACE(static_cast<int>(c.direction));
        bar->fillDirection = c.direction;
        bar->set_value(0.5f);
        bar->set_value(0.25f);
        ExpectArea(bar->fillWidget->drawArea, c.area);
        EXPECT_FLOAT_EQ(knob->get_localPosition().x, c.knobX);
        EXPECT_FLOAT_EQ(knob->get_localPosition().y, 0.0f);
    }
    bar->fillDirection = PexaFillDirection::FromLeft;
    bar->set_value(0.5f);
    bar->set_value(0.25f);

    // Under a parent the point is rounded to whole units; a knob already there is not written again.
    knob->set_localPosition(Vector3(3.0f, 0.0f, 0.0005f));
    bar->PlaceKnob(Vector3(3.2f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(knob->get_localPosition().z, 0.0005f);
    knob->set_localPosition(Vector3(3.0f, 0.0f, 0.002f));
    bar->PlaceKnob(Vector3(3.2f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(knob->get_localPosition().z, 0.0f);

    // Alpha reaches the knob's widget too.
    bar->set_alpha(0.5f);
    EXPECT_FLOAT_EQ(knobWidget->get_alpha(), 0.5f);
    EXPECT_FLOAT_EQ(bar->get_alpha(), 0.5f);
}

TEST_F(PexaBarTest, ArrowKeysMoveOneStepInTheBarsAxis)
{
    struct Case
    {
        int32_t steps;
        PexaFillDirection direction;
        int32_t key;
        float expected;
    };
    const Case cases[] = {
        {11, PexaFillDirection::FromLeft, 275, 0.6f},   // right arrow
        {11, PexaFillDirection::FromRight, 276, 0.4f},  // left arrow: reversed bars keep the key's direction
        {0, PexaFillDirection::FromLeft, 275, 0.625f},
        {0, PexaFillDirection::FromBottom, 273, 0.625f},  // up arrow
        {0, PexaFillDirection::FromTop, 274, 0.375f},     // down arrow
        {0, PexaFillDirection::FromLeft, 273, 0.5f},      // up arrow on a horizontal slider: ignored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Ref<PexaSlider> slider = Bar<PexaSlider>(c.direction);
        slider->stepCount = c.steps;
        slider->set_value(0.5f);
        slider->HandleKey(c.key);
        EXPECT_NEAR(slider->get_value(), c.expected, 1e-6f);
    }
    Ref<PexaSlider> disabled = Bar<PexaSlider>();
    disabled->set_value(0.5f);
    disabled->set_enabled(false);
    disabled->HandleKey(275);
    EXPECT_FLOAT_EQ(disabled->get_value(), 0.5f);
}

TEST_F(PexaBarTest, OlderBarsMigrateOnceToAFillDirection)
{
    struct Case
    {
        bool scrollBar;
        PexaLegacyDirection legacy;
        bool inverted;
        PexaFillDirection expected;
    };
    const Case cases[] = {
        {false, PexaLegacyDirection::Horizontal, false, PexaFillDirection::FromLeft},
        {false, PexaLegacyDirection::Horizontal, true, PexaFillDirection::FromRight},
        {false, PexaLegacyDirection::Vertical, false, PexaFillDirection::FromBottom},
        {false, PexaLegacyDirection::Vertical, true, PexaFillDirection::FromTop},
        {true, PexaLegacyDirection::Horizontal, true, PexaFillDirection::FromRight},
        {true, PexaLegacyDirection::Vertical, false, PexaFillDirection::FromTop},
        {true, PexaLegacyDirection::Vertical, true, PexaFillDirection::FromBottom},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        Ref<PexaSlider> bar = c.scrollBar ? Ref<PexaSlider>(Add<PexaScrollBar>("Legacy")) : Add<PexaSlider>("Legacy");
        bar->legacyInverted = c.inverted;
        if (c.scrollBar)
        {
            auto* scroll = managed::As<PexaScrollBar>(bar.Get());
            scroll->legacyBarDirection = c.legacy;
            scroll->legacyScroll = 0.3f;
        }
        else
        {
            bar->legacyDirection = c.legacy;
            bar->legacyValue = 0.3f;
        }
        bar->MigrateLegacy();
        EXPECT_EQ(bar->fillDirection, c.expected);
        EXPECT_FLOAT_EQ(bar->rawValue, 0.3f);
        // Once migrated, the older fields are not read again.
        bar->rawValue = 0.9f;
        bar->MigrateLegacy();
        EXPECT_FLOAT_EQ(bar->rawValue, 0.9f);
    }

    Ref<PexaSlider> slider = Add<PexaSlider>("Legacy fill");
    Ref<PexaWidget> foreground = Add<PexaWidget>("Foreground");
    slider->legacyForeground = foreground->get_transform();
    slider->legacyDirection = PexaLegacyDirection::Horizontal;
    slider->MigrateLegacy();
    EXPECT_EQ(slider->get_fillWidget(), foreground.Get());
}

TEST_F(PexaBarTest, ABarWithoutFillWarnsAndDisablesItselfAndAQuietFrameAllocatesNothing)
{
    Ref<PexaProgressBar> empty = Add<PexaProgressBar>("Empty");
    Ref<PexaProgressBar> bar = Bar<PexaProgressBar>();
    Reports reports;
    CountReports(bar.Get(), reports);
    RunFrame();
    EXPECT_FALSE(empty->get_enabled());
    EXPECT_EQ(log.Count("PexaProgressBar: no fill widget is set, the bar is disabled"), 1u);
    EXPECT_EQ(reports.count, 1);  // Start reports the value once
    EXPECT_EQ(reports.named, bar.Get());

    RunFrame();
    const int64_t before = static_cast<int64_t>(managed::AllocationCount());
    RunFrame();
    EXPECT_EQ(static_cast<int64_t>(managed::AllocationCount()), before);
}

// The slider's pointer handlers, called as the event camera would: an orthographic camera in front of the bar at
// the world's origin, a 200 wide back and fill from x -100 to 100.
class PexaSliderPointerTest : public PexaBarTest
{
public:
    void SetUp() override
    {
        PexaBarTest::SetUp();
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Camera"));
        camera = go->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(480.0f);
        camera->set_nearClipPlane(0.1f);
        Ref<Transform> t = go->get_transform();
        t->set_position(Vector3(0.0f, 0.0f, -10.0f));
        UICamera::eventCamera = camera;
    }
    // The screen point over the bar's local point (x, 0, 0) (a frame may have put the bar under a new UI root).
    Vector2 Screen(PexaProgressBar* bar, float x)
    {
        Ref<Transform> t = bar->get_transform();
        const Vector3 p = camera->WorldToScreenPoint(t->TransformPoint(Vector3(x, 0.0f, 0.0f)));
        return Vector2(p.x, p.y);
    }
    Ref<OrvelEngine::Camera> camera;
};

TEST_F(PexaSliderPointerTest, APressOnTheBackSetsTheValueUnderThePointerAndADragOnTheKnobKeepsTheGrab)
{
    Ref<PexaSlider> slider = Bar<PexaSlider>();
    slider->set_value(0.5f);
    Reports reports;
    CountReports(slider.Get(), reports);
    int32_t releases = 0;
    slider->released = PexaProgressBar::ReleaseNotify::Create([&releases] { ++releases; });

    UICamera::lastPointerPosition = Screen(slider.Get(), 50.0f);  // 75 % along the back
    slider->HandleBackPress(nullptr, true);
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-5f);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(slider->pickCamera, camera);
    slider->HandleBackPress(nullptr, false);
    EXPECT_EQ(releases, 1);

    // Grabbing the knob 10 units right of the value's point and dragging 30 more moves the value by 30 units.
    UICamera::lastPointerPosition = Screen(slider.Get(), 60.0f);
    slider->HandleKnobPress(nullptr, true);
    EXPECT_NEAR(slider->grabOffset, -0.05f, 1e-5f);
    UICamera::lastPointerPosition = Screen(slider.Get(), 90.0f);
    slider->HandleKnobDrag(nullptr, Vector2(30.0f, 0.0f));
    EXPECT_NEAR(slider->get_value(), 0.9f, 1e-5f);
    slider->HandleKnobPress(nullptr, false);
    EXPECT_EQ(releases, 2);

    // Controller input never moves the slider through the pointer handlers.
    UICamera::inputKind = UICamera::InputKind::Controller;
    UICamera::lastPointerPosition = Screen(slider.Get(), -100.0f);
    slider->HandleBackDrag(nullptr, Vector2(0.0f, 0.0f));
    EXPECT_NEAR(slider->get_value(), 0.9f, 1e-5f);
}

TEST_F(PexaSliderPointerTest, StartListensOnTheBackOrTheSliderAndOnAKnobWithACollider)
{
    Ref<PexaSlider> slider = Bar<PexaSlider>();
    Ref<Transform> barTransform = slider->get_transform();
    Ref<PexaWidget> back = Add<PexaWidget>("Back", barTransform.Get());
    back->width = 200;
    back->height = 20;
    back->get_gameObject()->AddComponent<OrvelEngine::BoxCollider>();
    slider->set_backWidget(back.Get());
    Ref<PexaWidget> knobWidget = Add<PexaWidget>("Knob", barTransform.Get());
    knobWidget->get_gameObject()->AddComponent<OrvelEngine::BoxCollider>();
    slider->knob = knobWidget->get_transform();
    RunFrame();

    EXPECT_TRUE(back->fitCollider);
    Ref<PexaEventSink> backSink = back->get_gameObject()->GetComponent<PexaEventSink>();
    Ref<PexaEventSink> knobSink = knobWidget->get_gameObject()->GetComponent<PexaEventSink>();
    ASSERT_NE(backSink, nullptr);
    ASSERT_NE(knobSink, nullptr);
    EXPECT_EQ(slider->get_gameObject()->GetComponent<PexaEventSink>(), nullptr);

    Ref<GameObject> backObject = back->get_gameObject();
    UICamera::lastPointerPosition = Screen(slider.Get(), -50.0f);
    backSink->onPress->Invoke(backObject.Get(), true);
    EXPECT_NEAR(slider->get_value(), 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(knobWidget->get_transform()->get_localPosition().x, -50.0f);
}

TEST_F(PexaBarTest, TheSoundVolumeSliderStartsAtTheVolumeAndSetsIt)
{
    const float saved = PexaTools::get_uiSoundVolume();
    PexaTools::set_uiSoundVolume(0.4f);
    Ref<PexaSlider> slider = Bar<PexaSlider>();
    slider->get_gameObject()->AddComponent<PexaSoundVolume>();
    EXPECT_FLOAT_EQ(slider->get_value(), 0.4f);
    slider->set_value(0.8f);
    EXPECT_FLOAT_EQ(PexaTools::get_uiSoundVolume(), 0.8f);
    PexaTools::set_uiSoundVolume(saved);
}
} // namespace pexabarcases
