#include "Toolkits/Skrimkit/TileMap/Demo/skrimTileDemoBehaviours.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Physics/Rigidbody2D.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;
using namespace managed::literals;

namespace
{
constexpr int32_t kRightArrow = 275;
constexpr int32_t kLeftArrow = 276;
constexpr int32_t kTouchBegan = 0;
constexpr float kZoomRate = 0.2f;

bool DesktopPlatform(int32_t platform)
{
    return (platform >= 0 && platform <= 5) || platform == 7;
}

void ShowText(skrimTextMesh* text, String* value)
{
    if (text != nullptr)
        text->set_text(value);
}
} // namespace

ORVEL_DEFINE_CLASS(skrimTileDemoBehaviourSwitch, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimTileDemoBehaviourSwitch")
{
}

void skrimTileDemoBehaviourSwitch::Start()
{
    if (targetBehaviour == nullptr)
    {
        OrvelEngine::Debug::LogError("The behaviour switch has no target behaviour; it switches itself off"_s);
        set_enabled(false);
        return;
    }
    targetBehaviour->set_enabled(false);
}

void skrimTileDemoBehaviourSwitch::SwitchOff()
{
    if (targetBehaviour != nullptr && targetBehaviour->get_enabled())
        targetBehaviour->set_enabled(false);
}

void skrimTileDemoBehaviourSwitch::SwitchOn()
{
    if (targetBehaviour != nullptr && !targetBehaviour->get_enabled())
        targetBehaviour->set_enabled(true);
}

ORVEL_DEFINE_CLASS(skrimTileDemoFollowCamera, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimTileDemoFollowCamera")
{
}

void skrimTileDemoFollowCamera::Ctor()
{
    followSpeed = 1.0f;
    minZoomSpeed = 20.0f;
    maxZoomSpeed = 40.0f;
    maxZoomFactor = 0.6f;
}

void skrimTileDemoFollowCamera::Start()
{
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    toolkitCamera = owner->GetComponent<skrimCamera>();
}

float skrimTileDemoFollowCamera::ZoomGoal(float speed)
{
    const float t = Mathf::Clamp01((speed - minZoomSpeed) / (maxZoomSpeed - minZoomSpeed));
    return 1.0f + (maxZoomFactor - 1.0f) * t;
}

void skrimTileDemoFollowCamera::Update()
{
    Transform* target = managed::NullCheck(followTarget.Get());
    Ref<Transform> self = get_transform();
    const Vector3 p = self->get_position();
    const float dt = OrvelEngine::Time::get_deltaTime();
    const Vector3 n = Vector3::MoveTowards(p, target->get_position(), followSpeed * dt);
    self->set_position(Vector3(n.x, n.y, p.z));
    Ref<OrvelEngine::GameObject> targetObject = target->get_gameObject();
    Ref<OrvelEngine::Rigidbody> body = targetObject->GetComponent<OrvelEngine::Rigidbody>();
    if (body != nullptr && toolkitCamera != nullptr)
    {
        const float goal = ZoomGoal(body->get_velocity().get_magnitude());
        toolkitCamera->zoomFactor = Mathf::MoveTowards(toolkitCamera->zoomFactor, goal, dt * kZoomRate);
    }
}

ORVEL_DEFINE_CLASS(skrimTileDemoJumper, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimTileDemoJumper")
{
}

void skrimTileDemoJumper::Ctor()
{
    jumpCooldown = 1.0f;
    jumpForce = 500.0f;
    jumpTorque = 50.0f;
}

String* skrimTileDemoJumper::InstructionText()
{
    return "Jump along the tiles and touch the coins"_s;
}

String* skrimTileDemoJumper::KeysText()
{
    return "Left or right arrow to jump"_s;
}

String* skrimTileDemoJumper::TouchText()
{
    return "Touch the left or right half to jump"_s;
}

String* skrimTileDemoJumper::PlayingText()
{
    return "Keep jumping!"_s;
}

String* skrimTileDemoJumper::ReadySprite()
{
    return "jumper_ready"_s;
}

String* skrimTileDemoJumper::CoolingSprite()
{
    return "jumper_wait"_s;
}

bool skrimTileDemoJumper::get_CanJump()
{
    return cooldownTimer < 0.0f;
}

void skrimTileDemoJumper::Start()
{
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    jumperSprite = owner->GetComponent<skrimBaseSprite>();
    Ref<Transform> self = get_transform();
    Ref<Transform> scoreTransform = scoreText != nullptr ? scoreText->get_transform() : nullptr;
    Ref<Transform> parent = scoreTransform != nullptr ? scoreTransform->get_parent() : nullptr;
    if (scoreText == nullptr || parent == nullptr || parent.Get() != self.Get())
    {
        OrvelEngine::Debug::LogError("The jumper needs its score text as a child of its own object; it switches itself off"_s);
        set_enabled(false);
        return;
    }
    textOffset = scoreTransform->get_position() - self->get_position();
    scoreTransform->set_parent(nullptr);
    ShowText(instructionText.Get(), InstructionText());
    scoreText->set_text(DesktopPlatform(OrvelEngine::Application::get_platform()) ? KeysText() : TouchText());
    skrimTextMesh::FlushPendingCommits();
    OrvelEngine::Application::set_targetFrameRate(60);
}

void skrimTileDemoJumper::Update()
{
    Ref<skrimTileDemoJumper> keep(this);
    cooldownTimer -= OrvelEngine::Time::get_deltaTime();
    if (jumperSprite != nullptr)
    {
        String* wanted = get_CanJump() ? ReadySprite() : CoolingSprite();
        Ref<skrimSpriteInfo> shown = jumperSprite->get_CurrentSprite();
        if (shown == nullptr || !String::Equals(shown->name.Get(), wanted))
            jumperSprite->SetSprite(wanted);
    }
    if (get_CanJump())
    {
        float d = 0.0f;
        if (OrvelEngine::Input::GetKeyDown(kRightArrow))
            d = 1.0f;
        else if (OrvelEngine::Input::GetKeyDown(kLeftArrow))
            d = -1.0f;
        for (int32_t i = 0; i < OrvelEngine::Input::get_touchCount(); ++i)
        {
            const OrvelEngine::Touch touch = OrvelEngine::Input::GetTouch(i);
            if (touch.get_phase() != kTouchBegan)
                continue;
            d = Mathf::Sign(touch.get_position().x - float(OrvelEngine::Screen::get_width()) * 0.5f);
            break;
        }
        if (d != 0.0f)
        {
            if (!started)
            {
                ShowText(instructionText.Get(), PlayingText());
                Ref<String> shownScore = bcl::Format(ORVEL_STR("{0}"), score);
                ShowText(scoreText.Get(), shownScore.Get());
                skrimTextMesh::FlushPendingCommits();
                started = true;
            }
            jumpDirection = d;
        }
    }
    if (scoreText != nullptr)
    {
        Ref<Transform> self = get_transform();
        Ref<Transform> scoreTransform = scoreText->get_transform();
        scoreTransform->set_position(self->get_position() + textOffset);
    }
}

void skrimTileDemoJumper::FixedUpdate()
{
    if (!get_CanJump() || jumpDirection == 0.0f)
        return;
    cooldownTimer = jumpCooldown;
    const float dt = OrvelEngine::Time::get_deltaTime();
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (Ref<OrvelEngine::Rigidbody> body = owner->GetComponent<OrvelEngine::Rigidbody>(); body != nullptr)
    {
        body->AddForce(Vector3(jumpDirection * jumpForce, jumpForce, 0.0f) * dt, OrvelEngine::ForceMode::Impulse);
        body->AddTorque(Vector3(0.0f, 0.0f, -jumpDirection * jumpTorque) * dt, OrvelEngine::ForceMode::Impulse);
    }
    else if (Ref<OrvelEngine::Rigidbody2D> body2D = owner->GetComponent<OrvelEngine::Rigidbody2D>(); body2D != nullptr)
    {
        body2D->AddForce(Vector2(jumpDirection * jumpForce, jumpForce) * (dt * 50.0f), OrvelEngine::ForceMode2D::Force);
        body2D->AddTorque(jumpDirection * jumpTorque * dt * -20.0f, OrvelEngine::ForceMode2D::Force);
    }
    jumpDirection = 0.0f;
}

void skrimTileDemoJumper::Collect(OrvelEngine::GameObject* touched)
{
    OrvelEngine::Object::Destroy(touched);
    score += 1;
    Ref<String> shownScore = bcl::Format(ORVEL_STR("{0}"), score);
    ShowText(scoreText.Get(), shownScore.Get());
    skrimTextMesh::FlushPendingCommits();
}

void skrimTileDemoJumper::OnTriggerEnter(OrvelEngine::Collider* other)
{
    Ref<OrvelEngine::GameObject> touched = managed::NullCheck(other)->get_gameObject();
    Collect(touched.Get());
}

void skrimTileDemoJumper::OnTriggerEnter2D(OrvelEngine::Collider2D* other)
{
    Ref<OrvelEngine::GameObject> touched = managed::NullCheck(other)->get_gameObject();
    Collect(touched.Get());
}
} // namespace Skrimkit
