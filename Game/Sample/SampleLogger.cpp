#include "Game/Sample/SampleLogger.h"

#include <cstdio>
#include <string>

#include "Game/Sample/SampleCubeColor.h"
#include "Game/Sample/SampleConfig.h"
#include "Game/Sample/SampleNetwork.h"
#include "Game/Sample/SamplePanels.h"
#include "Game/Sample/SampleTextWidth.h"
#include "Game/Sample/SampleTween.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Text/Font.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/YieldInstruction.h"

ORVEL_DEFINE_CLASS(SampleLogger, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLogger") {}

namespace
{
// The cube's renderer gives it a material of its own, so only the cube changes colour.
void SampleRecolourTheCube()
{
    managed::Ref<OrvelEngine::GameObject> cube = OrvelEngine::GameObject::Find(ORVEL_STR("Cube"));
    managed::Ref<OrvelEngine::Component> component = cube != nullptr ? cube->get_renderer() : nullptr;
    managed::Ref<OrvelEngine::Renderer> renderer = managed::Cast<OrvelEngine::Renderer>(component);
    if (renderer == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no renderer on the cube"));
        return;
    }
    const float* c = samplegame::kScriptedCubeColor;
    renderer->get_material()->set_color(OrvelEngine::Color(c[0], c[1], c[2], 1.0f));
}
// Static, so the display list's callback keeps no script alive.
void SampleLoggerDisplaysChanged()
{
    managed::Ref<OrvelEngine::Display> main = OrvelEngine::Display::get_main();
    const std::string line = "SampleLogger Displays: " + std::to_string(OrvelEngine::Display::displays->get_Length()) +
                             ", main " + std::to_string(main->get_renderWidth()) + " x " +
                             std::to_string(main->get_renderHeight());
    managed::Ref<System::String> text = System::String::New(line.c_str());
    OrvelEngine::Debug::Log(text);
}
} // namespace

void SampleLogger::Ctor()
{
    m_Greeting = ORVEL_STR("unset");
    m_Count = -1;
    m_Updates = 0;
}

void SampleLogger::Awake()
{
    managed::Ref<OrvelEngine::Display::DisplayListChanged> handler =
        OrvelEngine::Display::DisplayListChanged::Create<&SampleLoggerDisplaysChanged>();
    OrvelEngine::Display::add_displayListChanged(handler);
}

// The list is static: a handler left there would outlive every logger, one more for each one made.
void SampleLogger::OnDestroy()
{
    managed::Ref<OrvelEngine::Display::DisplayListChanged> handler =
        OrvelEngine::Display::DisplayListChanged::Create<&SampleLoggerDisplaysChanged>();
    OrvelEngine::Display::remove_displayListChanged(handler);
}

managed::Enumerator SampleLogger::Start()
{
    const std::string greeting = m_Greeting != nullptr ? m_Greeting->ToUtf8() : std::string("(null)");
    managed::Ref<System::String> line =
        System::String::New(("SampleLogger Start: " + greeting + " x" + std::to_string(m_Count)).c_str());
    OrvelEngine::Debug::Log(line);
    LogTheMainCamera();
    LogTheTextWidth();
    SampleNetwork::StartPump();
    SampleConfig::LoadTables();
    SampleTween::Launch();
    SamplePanels::Install();
    co_yield managed::New<OrvelEngine::WaitForSeconds>(0.0f);  // no delay: the next frame
    managed::Ref<OrvelEngine::TextAsset> notes =
        OrvelEngine::Resources::Load<OrvelEngine::TextAsset>(ORVEL_STR("Sample/Notes"));
    if (notes == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no notes in its resources"));
        co_return;
    }
    const std::string text = notes->get_text()->ToUtf8();
    managed::Ref<System::String> first =
        System::String::New(("SampleLogger Notes: " + text.substr(0, text.find('\n'))).c_str());
    OrvelEngine::Debug::Log(first);
    // The resources' mesh, unpacked from its compressed form when loaded.
    managed::Ref<OrvelEngine::Object> cube = OrvelEngine::Resources::Load(ORVEL_STR("Sample/Cube"));
    if (cube == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no cube in its resources"));
        co_return;
    }
    managed::Ref<System::String> loaded = System::String::New(("SampleLogger Mesh: " + cube->get_name()->ToUtf8()).c_str());
    OrvelEngine::Debug::Log(loaded);
    // The resources' compressed clip, decoded into keys when loaded.
    managed::Ref<OrvelEngine::AnimationClip> clip =
        OrvelEngine::Resources::Load<OrvelEngine::AnimationClip>(ORVEL_STR("Sample/CubeTurn"));
    if (clip == nullptr)
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no clip in its resources"));
    else
    {
        char line[96];
        snprintf(line, sizeof line, "SampleLogger Clip %s: %.2f s", clip->get_name()->ToUtf8().c_str(),
                 double(clip->get_length()));
        OrvelEngine::Debug::Log(System::String::New(line).Borrow());
    }
    ReportMusicAndRay();
}

// The music's clip and its length, and what a ray cast straight down from above the crate hits first.
void SampleLogger::ReportMusicAndRay()
{
    managed::Ref<OrvelEngine::GameObject> music = OrvelEngine::GameObject::Find(ORVEL_STR("Music"));
    managed::Ref<OrvelEngine::AudioSource> source =
        music != nullptr ? music->GetComponent<OrvelEngine::AudioSource>() : nullptr;
    managed::Ref<OrvelEngine::AudioClip> clip = source != nullptr ? source->get_clip() : nullptr;
    if (clip == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no music clip"));
        return;
    }
    char line[160];
    snprintf(line, sizeof(line), "SampleLogger Music: %s %.3f s", clip->get_name()->ToUtf8().c_str(),
             static_cast<double>(clip->get_length()));
    managed::Ref<System::String> heard = System::String::New(line);
    OrvelEngine::Debug::Log(heard);

    OrvelEngine::RaycastHit hit{};
    const bool hits = OrvelEngine::Physics::Raycast(OrvelEngine::Vector3(0.0f, 10.0f, 0.0f),
                                                    OrvelEngine::Vector3(0.0f, -1.0f, 0.0f), hit, 100.0f,
                                                    OrvelEngine::Physics::DefaultRaycastLayers);
    const std::string target = hits && hit.get_collider() != nullptr ? hit.get_collider()->get_name()->ToUtf8() : "nothing";
    managed::Ref<System::String> ray = System::String::New(("SampleLogger Ray: hit " + target).c_str());
    OrvelEngine::Debug::Log(ray);
}

void SampleLogger::Update()
{
    m_Updates++;
    managed::Ref<System::String> line = System::String::New(("SampleLogger Update " + std::to_string(m_Updates)).c_str());
    OrvelEngine::Debug::Log(line);
    if (m_Updates == 1)
    {
        OrvelEngine::Debug::LogWarning(ORVEL_STR("SampleLogger warns once from its first update"));
        SampleRecolourTheCube();
    }
    TurnAndMoveTheFish();
}

// Each update turns the board a twelfth of a turn about its up axis and lifts its child "Fish" half a unit
// in world space, then logs the board's forward direction and the fish's world position.
void SampleLogger::TurnAndMoveTheFish()
{
    managed::Ref<OrvelEngine::Transform> board = get_transform();
    OrvelEngine::Vector3 up{};
    up.y = 1.0f;
    board->Rotate(up, 30.0f);
    managed::Ref<OrvelEngine::Transform> fish = board->Find(ORVEL_STR("Fish"));
    if (fish == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no Fish under its board"));
        return;
    }
    OrvelEngine::Vector3 lift{};
    lift.y = 0.5f;
    fish->Translate(lift, OrvelEngine::Space::World);
    const OrvelEngine::Vector3 forward = board->get_forward();
    const OrvelEngine::Vector3 position = fish->get_position();
    char line[160];
    snprintf(line, sizeof(line), "SampleLogger Moved %d: board forward (%.6f, %.6f, %.6f) fish (%.6f, %.6f, %.6f)",
             static_cast<int>(m_Updates), forward.x, forward.y, forward.z, position.x, position.y, position.z);
    managed::Ref<System::String> text = System::String::New(line);
    OrvelEngine::Debug::Log(text);
}

// The main camera's name, its pixel rectangle and the ray through the middle of it.
void SampleLogger::LogTheMainCamera()
{
    managed::Ref<OrvelEngine::Camera> camera = OrvelEngine::Camera::get_main();
    if (camera == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no main camera"));
        return;
    }
    const OrvelEngine::Rect rect = camera->get_pixelRect();
    OrvelEngine::Vector3 centre{};
    centre.x = rect.x + rect.width * 0.5f;
    centre.y = rect.y + rect.height * 0.5f;
    const OrvelEngine::Ray ray = camera->ScreenPointToRay(centre);
    const OrvelEngine::Vector3 origin = ray.get_origin();
    const OrvelEngine::Vector3 direction = ray.get_direction();
    const std::string name = camera->get_name()->ToUtf8();
    char line[240];
    snprintf(line, sizeof(line),
             "SampleLogger Camera: %s pixel rect (%.0f, %.0f, %.0f, %.0f) centre ray from (%.3f, %.3f, %.3f) along "
             "(%.3f, %.3f, %.3f)",
             name.c_str(), rect.x, rect.y, rect.width, rect.height, origin.x, origin.y, origin.z, direction.x,
             direction.y, direction.z);
    managed::Ref<System::String> text = System::String::New(line);
    OrvelEngine::Debug::Log(text);
}

// The width "Orvel" takes in the built-in font at its own size, laid out without a box.
void SampleLogger::LogTheTextWidth()
{
    managed::Ref<OrvelEngine::Font> font = managed::As<OrvelEngine::Font>(OrvelEngine::Resources::GetBuiltinResource(
        managed::TypeOfClass<OrvelEngine::Font>(), ORVEL_STR("Arial.ttf")));
    if (font == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleLogger finds no built-in font"));
        return;
    }
    const float width = SamplePreferredTextWidth(font.Get(), ORVEL_STR("Orvel"));
    char line[120];
    snprintf(line, sizeof(line), "SampleLogger Text: \"Orvel\" is %.1f pixels wide in %s", static_cast<double>(width),
             font->get_name()->ToUtf8().c_str());
    managed::Ref<System::String> text = System::String::New(line);
    OrvelEngine::Debug::Log(text);
}
