#include "Toolkits/Waypoints/Examples/RuntimePathDemo.h"

#include <string>

#include "Platform/Bcl/DateTime.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/Waypoints/Examples/WaypointExampleTexts.h"
#include "Toolkits/Waypoints/WaypointPath.h"
#include "Toolkits/Waypoints/WaypointRegistry.h"
#include "Toolkits/Waypoints/iMove.h"

namespace WaypointKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::GUI;
using OrvelEngine::Object;
using OrvelEngine::Rect;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(RuntimePathDemo, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "RuntimePathDemo") {}

namespace
{
constexpr float kButtonWidth = 180.0f;
constexpr float kButtonHeight = 30.0f;
constexpr float kButtonGap = 5.0f;
constexpr float kColumnA = 10.0f;
constexpr float kColumnB = 200.0f;
constexpr float kLabelHeight = 30.0f;

bool Exists(Object* object) { return Object::op_Implicit(object); }

bool Pressed(float x, float& y, const char* caption)
{
    Ref<System::String> text = System::String::New(caption);
    bool pressed = GUI::Button(Rect(x, y, kButtonWidth, kButtonHeight), text.Get());
    y += kButtonHeight + kButtonGap;
    return pressed;
}

Ref<GameObject> MakeAt(GameObject* prefab, OrvelEngine::Transform* anchor, const char* prefix, const std::string& stamp)
{
    Ref<GameObject> made = managed::Cast<GameObject>(
        Object::Instantiate(prefab, managed::NullCheck(anchor)->get_position(), OrvelEngine::Quaternion::get_identity()).Get());
    if (made == nullptr)
        managed::RaiseNullReference();
    Ref<System::String> name = System::String::New(prefix + stamp);
    made->set_name(name.Get());
    return made;
}

// The registered path of the object's name (null when none is registered under it).
Ref<WaypointPath> RegisteredPath(GameObject* path)
{
    Ref<WaypointPath> found;
    WaypointRegistry::Paths()->TryGetValue(managed::NullCheck(path)->get_name(), found);
    return found;
}
} // namespace

void RuntimePathDemo::WalkerColumn(float x, const char* makeCaption, OrvelEngine::Transform* anchor, Ref<GameObject>& walker,
                                   Ref<GameObject>& path, Ref<iMove>& mover, float& y)
{
    if (!Exists(walker.Get()) && Pressed(x, y, makeCaption))
    {
        Ref<System::String> stamp = System::DateTime::get_Now().get_TimeOfDay().ToString();
        walker = MakeAt(walkerPrefab.Get(), anchor, WaypointExampleTexts::kWalkerNamePrefix, stamp->ToUtf8());
        path = MakeAt(pathPrefab.Get(), anchor, WaypointExampleTexts::kPathNamePrefix, stamp->ToUtf8());
        WaypointRegistry::AddPath(path.Get());
    }
    if (Exists(walker.Get()) && mover == nullptr && Pressed(x, y, WaypointExampleTexts::kGivePath))
    {
        mover = walker->GetComponent<iMove>();
        if (mover != nullptr && Exists(path.Get()))
            mover->SetPath(RegisteredPath(path.Get()).Get());
    }
}

void RuntimePathDemo::MoverButtons(float x, GameObject* walker, Ref<iMove>& mover, float& y)
{
    if (!Exists(walker) || mover == nullptr)
        return;
    bool reset = Pressed(x, y, WaypointExampleTexts::kResetMover);
    bool stop = Pressed(x, y, WaypointExampleTexts::kStopMover);
    bool resume = Pressed(x, y, WaypointExampleTexts::kContinueMover);
    Ref<iMove> keep = mover;
    if (stop)
        keep->Stop();
    if (resume)
    {
        keep->approachFirst = true;
        keep->BeginPath();
    }
    if (reset)
    {
        keep->Reset();
        mover = nullptr;  // a reset mover is given its path again
    }
}

void RuntimePathDemo::OnGUI()
{
    Ref<RuntimePathDemo> keep(this);
    float y = kColumnA;
    WalkerColumn(kColumnA, WaypointExampleTexts::kMakeWalkerA, anchorA.Get(), walkerA, pathA, moverA, y);
    if (Exists(pathA.Get()) && Pressed(kColumnA, y, WaypointExampleTexts::kMovePath))
    {
        Ref<OrvelEngine::Transform> place = pathA->get_transform();
        bool atFirst = place->get_position() == anchorA->get_position();
        place->set_position((atFirst ? anchorA2 : anchorA)->get_position());
    }
    MoverButtons(kColumnA, walkerA.Get(), moverA, y);
    y = kColumnA;
    WalkerColumn(kColumnB, WaypointExampleTexts::kMakeWalkerB, anchorB.Get(), walkerB, pathB, moverB, y);
    MoverButtons(kColumnB, walkerB.Get(), moverB, y);
    if (Exists(pathA.Get()) && Exists(pathB.Get()) && moverB != nullptr && Pressed(kColumnB, y, WaypointExampleTexts::kSwitchPath))
    {
        Ref<WaypointPath> onA = RegisteredPath(pathA.Get());
        moverB->approachFirst = true;
        moverB->SetPath(moverB->path == onA ? RegisteredPath(pathB.Get()).Get() : onA.Get());
    }

    Ref<System::String> label = System::String::New(WaypointExampleTexts::kBottomLabel);
    float height = static_cast<float>(OrvelEngine::Screen::get_height());
    GUI::Label(Rect(10, height - kLabelHeight, static_cast<float>(OrvelEngine::Screen::get_width()), kLabelHeight), label.Get());
}
} // namespace WaypointKit
