// The deprecated button pressed with the mouse over the physics world: the events of a click in order, the
// pressed-sprite hold on real time (also with game time stopped), a slide off and back on, a collider in front
// blocking the press, a second press ignored while one is held, the message only on a click, and the scale
// rising while held; the three sounds on the button's own source, heard on the loopback device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Toolkits/Skrimkit/Legacy/skrimButton.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimSprite;
using Skrimkit::skrimButton;

std::vector<std::string>& ButtonEvents()
{
    static std::vector<std::string> events;
    return events;
}
void HeardWentDown(skrimButton*) { ButtonEvents().push_back("wentDown"); }
void HeardHeld(skrimButton*) { ButtonEvents().push_back("heldEachFrame"); }
void HeardWentUp(skrimButton*) { ButtonEvents().push_back("wentUp"); }
void HeardClicked(skrimButton*) { ButtonEvents().push_back("clicked"); }
} // namespace

// The click message's receiver.
class ButtonMessageReceiver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ButtonMessageReceiver)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnButtonClicked, void());
};
ORVEL_DEFINE_CLASS(ButtonMessageReceiver, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ButtonMessageReceiver") {}
void ButtonMessageReceiver::OnButtonClicked() { ButtonEvents().push_back("message"); }

namespace
{
constexpr float kScreenSide = 200.0f;

class DeprecatedButtonPressTest : public physicsbindingtest::PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kScreenSide, kScreenSide));
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        ButtonEvents().clear();
        // An orthographic camera at the origin along +z: one unit a pixel, the screen's centre ahead.
        Ref<GameObject> eye = managed::New<GameObject>(System::String::New("Eye"));
        camera = eye->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kScreenSide / 2.0f);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(1000.0f);
    }
    void TearDown() override
    {
        camera = nullptr;
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
        PhysicsBindingTest::TearDown();
    }

    // A 40-unit box at the screen's centre, z units ahead, with a sprite (no collection: its ids stay -1) and a
    // button listening to all events.
    Ref<skrimButton> NewButton(const char* name, float z, float pressScale)
    {
        BoxCollider* box = Box(name, Vector3f(0, 0, z), Vector3f(40, 40, 1), false);
        Orvel::GameObject& native = *box->GetGameObjectPtr();
        const char* const meshParts[] = {"MeshFilter", "MeshRenderer", nullptr};
        Orvel::AddComponentsByName(native, meshParts);
        AddScriptTo(native, skrimSprite::Class());
        Orvel::MonoBehaviour* behaviour = AddScriptTo(native, skrimButton::Class());
        Ref<skrimButton> button(static_cast<skrimButton*>(behaviour->GetInstance()));
        button->viewCamera = camera;
        button->pressScale = pressScale;
        button->downSpriteName = nullptr;
        button->upSpriteName = nullptr;
        button->pressedSpriteName = nullptr;
        button->wentDown += managed::Delegate<void(skrimButton*)>::Create<&HeardWentDown>();
        button->heldEachFrame += managed::Delegate<void(skrimButton*)>::Create<&HeardHeld>();
        button->wentUp += managed::Delegate<void(skrimButton*)>::Create<&HeardWentUp>();
        button->clicked += managed::Delegate<void(skrimButton*)>::Create<&HeardClicked>();
        return button;
    }
    // One frame with the mouse at the screen point, the left button down or up (a change shows this frame).
    void Mouse(float x, float y, bool down, double seconds = 0.02)
    {
        input->SetMousePosition(Vector2f(x, y));
        input->SetKeyState(kMouseButtonKeyBase, down);
        RunFrame(seconds);
        input->ClearFrameInput();
    }
    std::vector<std::string> Events()
    {
        std::vector<std::string> events = ButtonEvents();
        ButtonEvents().clear();
        return events;
    }

    InputManager* input = nullptr;
    Ref<OrvelEngine::Camera> camera;
};

using EventList = std::vector<std::string>;

TEST_F(DeprecatedButtonPressTest, AClickRaisesItsEventsInOrderSendsTheMessageAndHoldsOnRealTime)
{
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.0f);
    Ref<GameObject> owner = button->get_gameObject();
    owner->AddComponent<ButtonMessageReceiver>();
    button->messageTarget = owner;
    button->messageName = System::String::New("OnButtonClicked");
    Mouse(150, 150, false); // Start runs
    time->SetTimeScale(0.0f);
    Mouse(100, 100, true);
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame"}));
    Mouse(100, 100, true);
    EXPECT_EQ(Events(), (EventList{"heldEachFrame"}));
    Mouse(100, 100, false);
    EXPECT_EQ(Events(), (EventList{"message", "wentUp", "clicked"}));
    // The pressed sprite stays 0.3 s of real time, game time stopped: the button takes no press meanwhile.
    EXPECT_TRUE(button->isHeld);
    Mouse(100, 100, false, 0.2);
    EXPECT_TRUE(button->isHeld);
    Mouse(100, 100, false, 0.2);
    Mouse(100, 100, false);
    EXPECT_FALSE(button->isHeld);
    time->SetTimeScale(1.0f);
}

TEST_F(DeprecatedButtonPressTest, SlidingOffAndReleasingGivesNoClickAndComingBackGoesDownAgain)
{
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.0f);
    Mouse(150, 150, false);
    Mouse(100, 100, true);
    Mouse(190, 190, true); // off the button
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame", "wentUp"}));
    Mouse(100, 100, true); // back on
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame"}));
    Mouse(190, 190, true);
    Mouse(190, 190, false);
    Mouse(190, 190, false);
    EXPECT_EQ(Events(), (EventList{"wentUp"}));
    EXPECT_FALSE(button->isHeld);
}

TEST_F(DeprecatedButtonPressTest, AColliderInFrontBlocksThePressAndASecondPressIsIgnoredWhileHeld)
{
    Ref<skrimButton> behind = NewButton("Behind", 20.0f, 1.0f);
    Box("Wall", Vector3f(0, 0, 10.0f), Vector3f(40, 40, 1), false);
    Mouse(150, 150, false);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Events(), EventList{});
    EXPECT_FALSE(behind->isHeld);

    Ref<skrimButton> front = NewButton("Front", 5.0f, 1.0f);
    Mouse(150, 150, false);
    Mouse(100, 100, true);
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame"}));
    Mouse(100, 100, false);
    Mouse(100, 100, true); // pressed again while the pressed sprite still shows
    EXPECT_EQ(Events(), (EventList{"wentUp", "clicked"}));
}

TEST_F(DeprecatedButtonPressTest, APressScaleRisesOverItsDurationAndReturns)
{
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.1f);
    Ref<OrvelEngine::Transform> node = button->get_transform();
    Mouse(150, 150, false);
    Mouse(100, 100, true, 0.02); // the rise starts from 1
    Mouse(100, 100, true, 0.02);
    const float rising = node->get_localScale().x;
    EXPECT_GT(rising, 1.0f);
    EXPECT_LT(rising, 1.1f);
    EXPECT_EQ(Events(), EventList{}); // down comes once the scale has risen
    for (int i = 0; i < 3; ++i)
        Mouse(100, 100, true, 0.02);
    EXPECT_FLOAT_EQ(node->get_localScale().x, 1.1f);
    EXPECT_EQ(Events().front(), "wentDown");
    for (int i = 0; i < 5; ++i)
        Mouse(100, 100, false, 0.02);
    EXPECT_FLOAT_EQ(node->get_localScale().x, 1.0f);
    EXPECT_EQ(Events(), (EventList{"wentUp", "clicked"}));
}

// The audio manager on the loopback device for one test, with tones made in code.
struct ButtonSoundScope
{
    ButtonSoundScope()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        previous = GetIAudio();
        SetIAudio(&module);
        AudioManager::SetOutputOverride(audio::kOutputLoopback);
        AudioManager::SetMixingRateOverride(audiotest::kRate);
        manager = static_cast<AudioManager*>(
            Object::CreateObjectByClassID(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kAudioManager, manager);
        manager->FinishLoad(0);
    }
    ~ButtonSoundScope()
    {
        for (AudioClip* clip : clips)
            DeleteObjectImmediately(clip);
        SetGlobalManager(kAudioManager, nullptr);
        DeleteObjectImmediately(manager);
        AudioManager::SetMixingRateOverride(0);
        SetIAudio(previous);
    }
    // A fifth of a second of a tone.
    Ref<OrvelEngine::AudioClip> Tone(float frequency)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<uint8_t> bytes = synth::EncodeWav(
            synth::Tone(frequency, 0.5f, audiotest::kRate, 1, audiotest::kRate / 5), 1, audiotest::kRate, synth::kWavFloat32);
        clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false, false, 0, false, audio::kTypeWav, 0);
        clips.push_back(clip);
        return Ref<OrvelEngine::AudioClip>(reinterpret_cast<OrvelEngine::AudioClip*>(ScriptingWrapperFor(clip)));
    }
    // Which of the three tones the next quarter second holds most of (0 when none is heard).
    float Heard()
    {
        std::vector<float> out(size_t(audiotest::kRate / 4) * 2);
        manager->GetKitSystem()->RenderLoopback(out.data(), audiotest::kRate / 4);
        const std::vector<float> left = audiotest::Plane(out, 0);
        float loudest = 0.0f;
        double best = 1e-4;
        for (float frequency : {440.0f, 660.0f, 880.0f})
            if (const double amplitude = audiotest::GoertzelAmplitude(left, frequency); amplitude > best)
            {
                best = amplitude;
                loudest = frequency;
            }
        return loudest;
    }

    AudioModule module;
    IAudio* previous = nullptr;
    AudioManager* manager = nullptr;
    std::vector<AudioClip*> clips;
};

TEST_F(DeprecatedButtonPressTest, ItsSoundsPlayOnItsOwnSourceWhenItGoesDownUpAndIsPressed)
{
    ButtonSoundScope sound;
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.0f);
    button->downSound = sound.Tone(440.0f);
    button->upSound = sound.Tone(660.0f);
    button->pressedSound = sound.Tone(880.0f);
    Mouse(150, 150, false);  // Start adds the source, silent on awake
    ASSERT_NE(button->GetComponent<OrvelEngine::AudioSource>(), nullptr);
    EXPECT_EQ(sound.Heard(), 0.0f);
    Mouse(100, 100, true);
    EXPECT_EQ(sound.Heard(), 440.0f) << "down";
    Mouse(190, 190, true);
    EXPECT_EQ(sound.Heard(), 660.0f) << "slid off: up";
    Mouse(100, 100, true);
    EXPECT_EQ(sound.Heard(), 440.0f) << "back on: down";
    Mouse(100, 100, false);
    EXPECT_EQ(sound.Heard(), 880.0f) << "released over it: pressed";
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame", "wentUp", "wentDown", "heldEachFrame", "wentUp", "clicked"}));
}
} // namespace
