#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"

#include "Runtime/Input/KeyNames.h"
#include "Runtime/Rendering/RenderManager.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace skrimuitest
{
using managed::Ref;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUIManager;

Events& Record()
{
    static Events events;
    return events;
}

namespace
{
std::string NameOf(skrimUIItem* item)
{
    Ref<System::String> name = item->get_name();
    return name != nullptr ? name->ToUtf8() : std::string("?");
}

void ResetClassState()
{
    skrimUIManager::instance = nullptr;
    skrimUIManager::Cameras()->Clear();
    Skrimkit::skrimUIUnscaledTime::deltaTime = 1.0f / 60.0f;
    Skrimkit::skrimUIUnscaledTime::lastRealTime = 0.0;
}
} // namespace

ORVEL_DEFINE_CLASS(UIMessageReceiver, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UIMessageReceiver") {}
void UIMessageReceiver::Pressed(skrimUIItem* item) { Record().push_back(NameOf(item) + " message Pressed"); }
void UIMessageReceiver::Clicked(skrimUIItem* item) { Record().push_back(NameOf(item) + " message Clicked"); }
void UIMessageReceiver::GroupChanged(Skrimkit::skrimUIToggleButtonGroup* group)
{
    Record().push_back("group message " + std::to_string(group->get_SelectedIndex()));
}

void RecordEvents(skrimUIItem* item)
{
    using ItemHandler = managed::Delegate<void(skrimUIItem*)>;
    auto add = [](skrimUIItem::ItemEvent& event, const char* what) {
        event += ItemHandler::Create([what](skrimUIItem* heard) { Record().push_back(NameOf(heard) + " " + what); });
    };
    add(item->OnDownItem, "down");
    add(item->OnUpItem, "up");
    add(item->OnClickItem, "click");
    add(item->OnReleaseItem, "release");
    add(item->OnHoverOverItem, "hover-over");
    add(item->OnHoverOutItem, "hover-out");
}

void SkrimUITest::SetUp()
{
    PhysicsBindingTest::SetUp();
    GetRenderManager().SetWindowRect(Rectf(0, 0, kScreenSide, kScreenSide));
    input = StartTouchInput();
    ResetClassState();
    Record().clear();
}

void SkrimUITest::TearDown()
{
    camera = nullptr;
    ResetClassState();
    StopTouchInput(input);
    GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
    PhysicsBindingTest::TearDown();
}

Ref<Skrimkit::skrimUICamera> SkrimUITest::NewCamera(const char* name, float depth, int32_t cullingMask, float z)
{
    Ref<OrvelEngine::GameObject> eye = managed::New<OrvelEngine::GameObject>(System::String::New(name));
    Ref<OrvelEngine::Camera> made = eye->AddComponent<OrvelEngine::Camera>();
    made->set_orthographic(true);
    made->set_orthographicSize(kScreenSide / 2.0f);
    made->set_nearClipPlane(0.5f);
    made->set_farClipPlane(1000.0f);
    made->set_depth(depth);
    made->set_cullingMask(cullingMask);
    eye->get_transform()->set_position(OrvelEngine::Vector3(0, 0, z));
    if (camera == nullptr)
        camera = made;
    return eye->AddComponent<Skrimkit::skrimUICamera>();
}

Ref<skrimUIItem> SkrimUITest::NewItem(const char* name, float x, float y, skrimUIItem* parent, int32_t layer)
{
    BoxCollider* box = Box(name, Vector3f(x, y, 10), Vector3f(40, 40, 1), false, layer);
    Orvel::MonoBehaviour* behaviour = AddScriptTo(*box->GetGameObjectPtr(), skrimUIItem::Class());
    Ref<skrimUIItem> item(static_cast<skrimUIItem*>(behaviour->GetInstance()));
    if (parent != nullptr)
    {
        item->get_transform()->set_parent(parent->get_transform().Get());
        item->set_IsChildOfAnotherItem(true);
        item->UpdateParent();
    }
    RecordEvents(item.Get());
    return item;
}

void SkrimUITest::NewBlocker(const char* name, float x, float y, int32_t layer)
{
    Box(name, Vector3f(x, y, 5), Vector3f(40, 40, 1), false, layer);
}

Ref<skrimUIManager> SkrimUITest::Manager()
{
    return skrimUIManager::get_Instance();
}

void SkrimUITest::Mouse(float x, float y, bool down)
{
    input->SetMousePosition(Vector2f(x, y));
    input->SetKeyState(kMouseButtonKeyBase, down);
    UpdateTouchesForFrame();
    RunFrame(0.02);
    input->ClearFrameInput();
}

void SkrimUITest::TouchFrame(std::vector<host::HostTouch*> batch)
{
    if (!batch.empty())
        Send(batch);
    UpdateTouchesForFrame();
    RunFrame(0.02);
    input->ClearFrameInput();
}

Events SkrimUITest::Heard()
{
    Events events = Record();
    Record().clear();
    return events;
}
} // namespace skrimuitest
