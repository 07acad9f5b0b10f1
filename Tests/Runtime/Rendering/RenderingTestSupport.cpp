#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

#include <cstdarg>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Rendering/CullingProbe.h"
#include "Tests/Support/EngineTestStart.h"

IMPLEMENT_OBJECT_CLASS(TestRenderer)
IMPLEMENT_OBJECT_SERIALIZE(TestRenderer)

using namespace Orvel;

namespace renderingtest
{
namespace
{
std::vector<std::string>* s_Messages = nullptr;

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t,
            int32_t)
{
    if (s_Messages != nullptr)
        s_Messages->push_back(message);
}

int QuietConsole(int, const char*, va_list) { return 0; }

void RegisterTestRenderer()
{
    REGISTER_CLASS_CALLBACKS(TestRenderer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(CullingProbe, &CullingProbe::InitializeClass, nullptr, nullptr);
}

class RenderingEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartEngineForTests(&RegisterTestRenderer); }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new RenderingEnvironment);

void DeleteAllOfClass(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace

void RenderingTest::SetUp()
{
    s_Messages = &messages;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&QuietConsole);
    savedSteps = GetCameraPassSteps();
    CullingProbe::Events().clear();
    GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
}

void RenderingTest::TearDown()
{
    DeleteAllOfClass(Component::kClassID);
    DeleteAllOfClass(GameObject::kClassID);
    Renderer::UpdatePendingRenderers();
    GetCameraPassSteps() = savedSteps;
    GetRenderManager().SetCurrentCamera(nullptr);
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Messages = nullptr;
}

GameObject* RenderingTest::NewObject(const char* name)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    gameObject->SetActive(true);
    Transform* transform = static_cast<Transform*>(Add(*gameObject, Transform::kClassID));
    transform->Reset();
    return gameObject;
}

Component* RenderingTest::Add(GameObject& gameObject, int32_t classID)
{
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

Camera* RenderingTest::NewCamera(float depth)
{
    GameObject* gameObject = NewObject("Camera");
    auto* camera = static_cast<Camera*>(Object::CreateObjectByClassID(Camera::kClassID, 0, kMemBaseObject,
                                                                      kCreateObjectDefault));
    camera->Reset();
    camera->SetDepth(depth);
    gameObject->AttachComponent(*camera);
    return camera;
}

TestRenderer* RenderingTest::NewRenderer()
{
    return static_cast<TestRenderer*>(Add(*NewObject("Renderer"), TestRenderer::kClassID));
}

bool RenderingTest::Logged(const std::string& text) const
{
    for (const std::string& message : messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace renderingtest
