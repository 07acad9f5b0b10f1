// The toolkit's small example scripts: the chat input's dummy lines and submissions, the typewriter's pace,
// the motion scripts' lag, look-at, spin, pan, yaw and tilt, and the utilities' shader level, slider colours,
// idle breaks, option colours, link opening, level loading and texture download.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Host/HostURLConnection.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Support/LoopbackHttpPeer.h"
#include "Tests/Toolkits/UI/LegacyClipSupport.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/Examples/PexaExampleChat.h"
#include "Toolkits/UI/Examples/PexaExampleMotion.h"
#include "Toolkits/UI/Examples/PexaExampleUtilities.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTextureWidget.h"
#include "Toolkits/UI/UIPopupList.h"

namespace pexaexamplescriptcases
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

class PexaExampleScriptsTest : public pexatexttest::PexaTextTest
{
protected:
    static std::string Text(String* s) { return s != nullptr ? s->ToUtf8() : std::string("<none>"); }
    static float AngleBetween(Quaternion a, Quaternion b)
    {
        const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return 2.0f * std::acos(std::fmin(1.0f, dot)) * 57.29578f;
    }
    static std::vector<std::string> Lines(PexaTextLog* log)
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < log->paragraphs->size; ++i)
            lines.push_back(Text((*log->paragraphs->buffer)[i]->text.Get()));
        return lines;
    }
};

TEST_F(PexaExampleScriptsTest, TheChatFillsThirtyDummyLinesAndMovesOnlyRealTextIntoTheList)
{
    Ref<PexaTextLog> list = Make<PexaTextLog>("Chat Log");
    Ref<PexaExampleChatInput> chat = Make<PexaExampleChatInput>("Chat Input");
    Ref<UIInput> input = chat->get_gameObject()->AddComponent<UIInput>();
    chat->textList = list;
    chat->fillWithDummyData = true;
    RunFrame();
    std::vector<std::string> lines = Lines(list.Get());
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "[FFFF00]Mike:[-] This is example line number 0.");
    EXPECT_EQ(lines[1], "[00FFFF]Anna:[-] This is example line number 1.");
    EXPECT_EQ(lines[29], "[00FFFF]Anna:[-] This is example line number 29.");

    for (const char* nothing : {"", "[FF0000][-]"})
    {
        input->set_value(String::New(nothing).Borrow());
        chat->OnSubmit();
        EXPECT_EQ(Lines(list.Get()).size(), 30u) << nothing;
        EXPECT_EQ(Text(input->get_value().Get()), nothing) << "left unchanged";
    }
    input->set_value(String::New("[00FF00]hello[-]").Borrow());
    chat->OnSubmit();
    lines = Lines(list.Get());
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[30], "hello");
    EXPECT_EQ(Text(input->get_value().Get()), "");
    EXPECT_FALSE(input->get_isSelected());
}

TEST_F(PexaExampleScriptsTest, TheTypewriterWaitsLongerAfterAStopAndCorrectsAZeroRate)
{
    Ref<UIFont> font = MonoFont(10);
    Ref<UILabel> label = Make<UILabel>("Typed");
    label->set_bitmapFont(font.Get());
    label->set_fontSize(16);
    label->width = 400;
    label->height = 40;
    label->set_text(String::New("Hi. x").Borrow());
    Ref<PexaExampleTypewriter> writer = label->get_gameObject()->AddComponent<PexaExampleTypewriter>();
    PexaClock::get_time();
    // One frame a millisecond: each reveal's moment on the real-time clock.
    std::vector<float> reveals;
    int32_t shown = 0;
    for (int i = 0; i < 400 && Object::op_Implicit(writer.Get()); ++i)
    {
        RunFrame(0.001);
        if (Object::op_Implicit(writer.Get()) && writer->get_shownCount() != shown)
        {
            shown = writer->get_shownCount();
            reveals.push_back(PexaClock::get_time());
        }
    }
    ASSERT_EQ(reveals.size(), 5u);
    const float expected[] = {0.025f, 0.025f, 0.1f, 0.025f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(reveals[i + 1] - reveals[i], expected[i], 0.0015f) << "after character " << i;
    EXPECT_FALSE(Object::op_Implicit(writer.Get())) << "done: removed";
    EXPECT_EQ(Text(label->get_text().Get()), "Hi. x");

    Ref<UILabel> slow = Make<UILabel>("Slow");
    slow->set_bitmapFont(font.Get());
    slow->set_text(String::New("ab").Borrow());
    Ref<PexaExampleTypewriter> zero = slow->get_gameObject()->AddComponent<PexaExampleTypewriter>();
    zero->charsPerSecond = -3;
    RunFrame(0.001);
    EXPECT_EQ(zero->charsPerSecond, 1) << "stored corrected";
    EXPECT_EQ(Text(slow->get_text().Get()), "a");

    // A character outside the basic plane is shown whole: its two halves come together.
    Ref<UILabel> wide = Make<UILabel>("Wide");
    wide->set_bitmapFont(font.Get());
    wide->set_text(pexatexttest::S(u"a\U0001F600b").Borrow());
    Ref<PexaExampleTypewriter> pairs = wide->get_gameObject()->AddComponent<PexaExampleTypewriter>();
    std::vector<int32_t> lengths;
    for (int i = 0; i < 300 && Object::op_Implicit(pairs.Get()); ++i)
    {
        RunFrame(0.001);
        const int32_t length = wide->get_text()->get_Length();
        if (lengths.empty() || lengths.back() != length)
            lengths.push_back(length);
    }
    EXPECT_EQ(lengths, (std::vector<int32_t>{1, 3, 4}));

    Ref<UILabel> empty = Make<UILabel>("Empty");
    empty->set_bitmapFont(font.Get());
    Ref<PexaExampleTypewriter> none = empty->get_gameObject()->AddComponent<PexaExampleTypewriter>();
    for (int i = 0; i < 3; ++i)
        RunFrame(0.001);
    EXPECT_FALSE(Object::op_Implicit(none.Get())) << "an empty text ends at once";
}

TEST_F(PexaExampleScriptsTest, LagPositionClosesTheGapByItsClampedFactorPerAxis)
{
    Ref<GameObject> parent = managed::New<GameObject>(String::New("Parent"));
    Ref<PexaExampleLagPosition> lag = Make<PexaExampleLagPosition>("Lagging");
    Ref<Transform> t = lag->get_transform();
    t->SetParent(parent->get_transform().Get(), false);
    t->set_localPosition(Vector3(1.0f, 0.0f, 0.0f));
    RunFrame(0.01);  // starts: the offset is (1, 0, 0)
    parent->get_transform()->set_position(Vector3(0.0f, 10.0f, -20.0f));
    RunFrame(0.01);
    EXPECT_NEAR(t->get_position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t->get_position().y, 1.0f, 1e-4f) << "10 % of the way";
    EXPECT_NEAR(t->get_position().z, -2.0f, 1e-4f);
    RunFrame(0.1);
    EXPECT_NEAR(t->get_position().y, 10.0f, 1e-4f) << "the factor clamps to 1: the whole gap";
    EXPECT_NEAR(t->get_position().z, -20.0f, 1e-4f);
}

TEST_F(PexaExampleScriptsTest, LookAtNearItsTargetAndSpinAtItsDefaultRate)
{
    Ref<PexaExampleLookAtTarget> look = Make<PexaExampleLookAtTarget>("Looker");
    Ref<GameObject> target = managed::New<GameObject>(String::New("Target"));
    target->get_transform()->set_position(Vector3(0.0005f, 0.0f, 0.0f));
    look->target = target->get_transform();
    const Quaternion before = Quaternion::Euler(10.0f, 20.0f, 0.0f);
    look->get_transform()->set_rotation(before);
    RunFrame(0.1);
    EXPECT_LT(AngleBetween(look->get_transform()->get_rotation(), before), 1e-3f) << "within 0.001: unchanged";

    Ref<PexaExampleSpin> spin = Make<PexaExampleSpin>("Spinner");
    for (int i = 0; i < 10; ++i)
        RunFrame(0.1);
    // Started in the first of these frames; nine turns of 3.6 degrees, or ten.
    const float angle = AngleBetween(spin->get_transform()->get_rotation(), Quaternion::get_identity());
    EXPECT_TRUE(std::fabs(angle - 32.4f) < 0.05f || std::fabs(angle - 36.0f) < 0.05f) << angle;
    const Vector3 up = spin->get_transform()->get_rotation() * Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "about the vertical axis";
}

TEST_F(PexaExampleScriptsTest, WindowYawFollowsThePlaceInTheViewAndTiltSettlesAtRest)
{
    Ref<GameObject> eye = managed::New<GameObject>(String::New("Eye"));
    Ref<OrvelEngine::Camera> camera = eye->AddComponent<OrvelEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(10.0f);
    eye->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
    const float halfWidth = 10.0f * camera->get_aspect();
    Ref<PexaExampleWindowAutoYaw> yaw = Make<PexaExampleWindowAutoYaw>("Window");
    yaw->uiCamera = camera;
    struct Case
    {
        float x, degrees;
    };
    for (const Case c : {Case{-halfWidth, -20.0f}, Case{0.0f, 0.0f}, Case{halfWidth, 20.0f}})
    {
        yaw->get_transform()->set_position(Vector3(c.x, 0.0f, 0.0f));
        RunFrame();
        EXPECT_LT(AngleBetween(yaw->get_transform()->get_localRotation(), Quaternion::Euler(0.0f, c.degrees, 0.0f)), 0.01f) << c.x;
    }
    yaw->set_enabled(false);
    EXPECT_EQ(yaw->get_transform()->get_localRotation(), Quaternion::get_identity());

    Ref<PexaExampleWindowDragTilt> tilt = Make<PexaExampleWindowDragTilt>("Tilted");
    RunFrame();
    tilt->get_transform()->set_position(Vector3(0.5f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_GT(tilt->get_angle(), 1.0f) << "moving right tilts";
    for (int i = 0; i < 120; ++i)
        RunFrame(1.0 / 60.0);
    EXPECT_NEAR(tilt->get_angle(), 0.0f, 0.01f) << "back to 0 at rest";
}

TEST_F(PexaExampleScriptsTest, ShaderDetailFollowsTheQualityLevelAndSliderColoursBlendTheirTable)
{
    // The fixture starts no quality manager: one of the built-in levels for this test.
    auto* settings = static_cast<QualitySettings*>(
        ::Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    SetGlobalManager(kQualitySettings, settings);
    QualitySettings& quality = *settings;
    Vitrail::SetGlobalMaximumLOD(12345);
    quality.SetCurrentIndexRaw(5);
    Ref<PexaExampleShaderQuality> shader = Make<PexaExampleShaderQuality>("Shader Quality");
    RunFrame();
    EXPECT_EQ(Vitrail::GetGlobalMaximumLOD(), 12345) << "600 is where it starts: nothing to change";
    quality.SetCurrentIndexRaw(0);
    RunFrame();
    EXPECT_EQ(shader->get_currentLevel(), 100);
    EXPECT_EQ(Vitrail::GetGlobalMaximumLOD(), 100);
    Object::DestroyImmediate(shader->get_gameObject().Get());
    SetGlobalManager(kQualitySettings, nullptr);
    DeleteObjectImmediately(settings);

    Ref<PexaProgressBar> bar = Make<PexaProgressBar>("Slider");
    Ref<PexaExampleSliderColors> colors = bar->get_gameObject()->AddComponent<PexaExampleSliderColors>();
    Ref<PexaSprite> swatch = Make<PexaSprite>("Swatch");
    swatch->set_color(Color(0.0f, 0.0f, 0.0f, 0.5f));
    colors->sprite = swatch;
    const Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    struct Case
    {
        float value;
        Color expected;
    };
    for (const Case c : {Case{0.25f, Color::Lerp(Color(1, 0, 0, 1), yellow, 0.5f)}, Case{0.5f, yellow},
                         Case{1.0f, Color(0, 1, 0, 1)}, Case{0.0f, Color(1, 0, 0, 1)}})
    {
        bar->set_value(c.value);
        RunFrame();
        const Color got = swatch->get_color();
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.value;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.value;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.value;
        EXPECT_EQ(got.a, 0.5f) << "its own alpha kept";
    }
}

TEST_F(PexaExampleScriptsTest, OptionTextsNameTheirColoursAndOnlyWebLinksAreOpened)
{
    struct Case
    {
        const char* option;
        bool named;
        Color color;
    };
    const Case cases[] = {{"White", true, Color(1, 1, 1, 1)},    {"Red", true, Color(1, 0, 0, 1)},
                          {"Green", true, Color(0, 1, 0, 1)},    {"Blue", true, Color(0, 0, 1, 1)},
                          {"Yellow", true, Color(1, 0.92156863f, 0.015686275f, 1)},
                          {"Cyan", true, Color(0, 1, 1, 1)},     {"Magenta", true, Color(1, 0, 1, 1)},
                          {"Purple", false, Color()},            {"red", false, Color()}};
    for (const Case& c : cases)
    {
        Color got(0, 0, 0, 0);
        Ref<String> option = String::New(c.option);
        EXPECT_EQ(PexaExampleSetColorOnSelection::ColorFor(option.Get(), got), c.named) << c.option;
        if (c.named)
            EXPECT_EQ(got, c.color) << c.option;
    }
    // No list reporting: nothing happens.
    UIPopupList::current = nullptr;
    Ref<PexaSprite> swatch = Make<PexaSprite>("Swatch");
    Ref<PexaExampleSetColorOnSelection> setter = swatch->get_gameObject()->AddComponent<PexaExampleSetColorOnSelection>();
    setter->OnChange();
    EXPECT_EQ(swatch->get_color(), Color(1, 1, 1, 1));

    for (const char* link : {"http://example.test/a", "HTTPS://example.test/", "https://x"})
        EXPECT_TRUE(PexaExampleOpenLinkOnClick::IsWebLink(String::New(link).Borrow())) << link;
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "httpx://a", "", "ftp://a"})
        EXPECT_FALSE(PexaExampleOpenLinkOnClick::IsWebLink(String::New(link).Borrow())) << link;

    // An empty level name and a label without a link do nothing.
    Ref<PexaExampleLoadLevelOnClick> loader = Make<PexaExampleLoadLevelOnClick>("Loader");
    loader->OnClick();
    Ref<UILabel> label = Make<UILabel>("Plain");
    label->set_text(String::New("no links here").Borrow());
    label->get_gameObject()->AddComponent<PexaExampleOpenLinkOnClick>()->OnClick();
    EXPECT_EQ(log.messages.size(), 0u);

    // An empty address starts no download.
    Ref<PexaExampleTextureDownload> download = Make<PexaExampleTextureDownload>("Download");
    RunFrame();
    EXPECT_EQ(download->get_downloaded(), nullptr);
}
TEST_F(PexaExampleScriptsTest, TwoIdleBreaksAlternateAndAnObjectWithoutAnimationIsWarnedAbout)
{
    Ref<OrvelEngine::Animation> animation = Make<OrvelEngine::Animation>("Figure");
    legacycliptest::AddTestClip(animation.Get(), "idle", 1.0f);
    // The clip source's names are single words.
    legacycliptest::AddTestClip(animation.Get(), "idle_break_1", 0.5f);
    legacycliptest::AddTestClip(animation.Get(), "idle_break_2", 0.5f);
    Ref<PexaExamplePlayIdleAnimations> idle = animation->get_gameObject()->AddComponent<PexaExamplePlayIdleAnimations>();
    RunFrame(0.1);
    ASSERT_TRUE(Object::op_Implicit(idle.Get()));
    ASSERT_EQ(idle->get_breakClips()->get_Count(), 2);
    EXPECT_TRUE(animation->IsPlaying(String::New("idle").Borrow()));
    // Each new break time is one break chosen: a minute of frames holds several.
    std::vector<int32_t> picks;
    float due = idle->get_nextBreak();
    for (int i = 0; i < 200; ++i)
    {
        RunFrame(0.3);
        if (idle->get_nextBreak() != due)
        {
            due = idle->get_nextBreak();
            picks.push_back(idle->get_lastIndex());
        }
    }
    ASSERT_GE(picks.size(), 4u);
    for (size_t i = 1; i < picks.size(); ++i)
        EXPECT_NE(picks[i], picks[i - 1]) << "break " << i;

    Ref<PexaExamplePlayIdleAnimations> lonely = Make<PexaExamplePlayIdleAnimations>("Statue");
    RunFrame();
    EXPECT_FALSE(Object::op_Implicit(lonely.Get()));
    EXPECT_EQ(log.Count("Statue: no Animation found to play idle animations with"), 1u);
}

TEST_F(PexaExampleScriptsTest, TheDownloadShowsThePictureAtItsSizeAndDestroysItWithItself)
{
    // A 16 x 10 PNG served on loopback, decoded by the engine.
    Image image(16, 10, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(40, 200, 90, 255));
    DynamicArray<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(image, png));
    const std::string body(png.begin(), png.end());
    LoopbackHttpPeer peer([body](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.headers = {{"Content-Type", "image/png"}};
        response.body = body;
        return response;
    });
    Ref<PexaTextureWidget> widget = Make<PexaTextureWidget>("Picture");
    Ref<PexaExampleTextureDownload> download = widget->get_gameObject()->AddComponent<PexaExampleTextureDownload>();
    download->url = String::New(peer.URL("/picture.png"));
    for (int i = 0; i < 2000 && download->get_downloaded() == nullptr; ++i)
    {
        host::PumpURLConnections(1);  // the host's run loop, which the player turns every frame
        RunFrame(0.01);
    }
    Ref<OrvelEngine::Texture2D> picture(download->get_downloaded());
    ASSERT_NE(picture.Get(), nullptr);
    EXPECT_EQ(widget->get_mainTexture().Get(), static_cast<OrvelEngine::Texture*>(picture.Get()));
    EXPECT_EQ(widget->width, 16);
    EXPECT_EQ(widget->height, 10);
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].target, "/picture.png");
    Object::DestroyImmediate(widget->get_gameObject().Get());
    RunFrame();
    EXPECT_FALSE(Object::op_Implicit(picture.Get())) << "destroyed with its downloader";
}

class PexaExampleSpinBodyTest : public physicsbindingtest::PhysicsBindingTest
{
};

TEST_F(PexaExampleSpinBodyTest, ARigidBodySpinsThroughMoveRotationInThePhysicsStep)
{
    BoxCollider* box = Box("Wheel", Vector3f(0, 0, 0), Vector3f(1, 1, 1), true);
    Ref<GameObject> wheel = Wrapper<GameObject>(box->GetGameObjectPtr());
    Ref<OrvelEngine::Rigidbody> body = wheel->GetComponent<OrvelEngine::Rigidbody>();
    body->set_isKinematic(true);
    Ref<PexaExampleSpin> spin = wheel->AddComponent<PexaExampleSpin>();
    RunFrame(0.02);
    const Quaternion before = wheel->get_transform()->get_rotation();
    RunFrame(0.02);
    EXPECT_EQ(wheel->get_transform()->get_rotation(), before) << "frames leave a body to the physics step";
    // Fifty steps of the 0.02 s frame time: one second.
    for (int i = 0; i < 50; ++i)
    {
        RunFixedStep();
        Step(1);
    }
    const float angle = 2.0f * std::acos(std::fmin(1.0f, std::fabs(body->get_rotation().w))) * 57.29578f;
    EXPECT_NEAR(angle, 36.0f, 0.5f) << "a second of steps";
}
} // namespace pexaexamplescriptcases
