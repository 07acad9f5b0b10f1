#include "Tests/Runtime/UI/UITestSupport.h"

#include <cstdarg>
#include <fstream>
#include <sstream>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

IMPLEMENT_OBJECT_CLASS(uitest::UIMessageProbe)

namespace uitest
{
namespace
{
std::vector<std::string>* s_Messages = nullptr;

void RecordLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t,
               int32_t)
{
    if (s_Messages != nullptr)
        s_Messages->push_back(message);
}

int QuietUIConsole(int, const char*, va_list) { return 0; }

template <const MessageIdentifier* Message>
void HearMessage(Object* receiver, int32_t, MessageData&)
{
    GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObjectPtr();
    HeardMessages().push_back(std::string(gameObject != nullptr ? gameObject->GetName() : "") + ":" +
                              Message->messageName);
}

void RegisterUITestClasses() { REGISTER_CLASS_CALLBACKS(UIMessageProbe, nullptr, nullptr, nullptr); }

void RegisterUITestHandlers()
{
    RegisterMessageHandler(UIMessageProbe::kClassID, kOnRectTransformDimensionsChange,
                           &HearMessage<&kOnRectTransformDimensionsChange>, 0);
    RegisterMessageHandler(UIMessageProbe::kClassID, kOnCanvasHierarchyChanged, &HearMessage<&kOnCanvasHierarchyChanged>, 0);
    RegisterMessageHandler(UIMessageProbe::kClassID, kOnCanvasGroupChanged, &HearMessage<&kOnCanvasGroupChanged>, 0);
    RegisterMessageHandler(UIMessageProbe::kClassID, kOnRectTransformRemoved, &HearMessage<&kOnRectTransformRemoved>, 0);
}

class UIEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineTestStartOptions options;
        options.registerTestClasses = &RegisterUITestClasses;
        options.registerTestMessageHandlers = &RegisterUITestHandlers;
        StartEngineForTests(options);
        Vitrail::InitializeShaderSystem();
        if (GetScreenManagerPtr() == nullptr)
            CreateScreenManager();
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        StopEngineForTests();
        Vitrail::CleanupShaderSystem();
    }
};

[[maybe_unused]] testing::Environment* const s_UIEnvironment = testing::AddGlobalTestEnvironment(new UIEnvironment);

void DeleteAllUIObjectsOfClass(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace

std::vector<std::string>& HeardMessages()
{
    static std::vector<std::string> heard;
    return heard;
}

void Stretch(RectTransform& rect)
{
    rect.SetAnchorMin(Vector2f(0.0f, 0.0f));
    rect.SetAnchorMax(Vector2f(1.0f, 1.0f));
    rect.SetSizeDelta(Vector2f(0.0f, 0.0f));
}

void UITest::SetUp()
{
    s_Messages = &messages;
    SetLogPreprocessHook(&RecordLog);
    SetConsolePrintHook(&QuietUIConsole);
    SetScreenSize(1024, 768);
    HeardMessages().clear();
}

void UITest::TearDown()
{
    DeleteAllUIObjectsOfClass(GameObject::kClassID);
    DeleteAllUIObjectsOfClass(Component::kClassID);
    DeleteShadersAndMaterials();
    HeardMessages().clear();
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Messages = nullptr;
}

void UITest::DeleteShadersAndMaterials()
{
    DeleteAllUIObjectsOfClass(Material::kClassID);
    DeleteAllUIObjectsOfClass(Shader::kClassID);
}

GameObject* UITest::NewObject(const char* name, Transform* parent, bool rect)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    gameObject->SetActive(true);
    auto* transform = static_cast<Transform*>(Add(*gameObject, rect ? RectTransform::kClassID : Transform::kClassID));
    if (parent != nullptr)
        transform->SetParent(parent, Transform::kNoSpecialTreatment);
    return gameObject;
}

RectTransform* UITest::RectOf(GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransform();
    return transform != nullptr && transform->GetCachedClassID() == RectTransform::kClassID
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

Component* UITest::Add(GameObject& gameObject, int32_t classID)
{
    auto* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

Canvas* UITest::NewCanvas(const char* name, Transform* parent, int32_t mode, int16_t sortingOrder)
{
    GameObject* gameObject = NewObject(name, parent);
    auto* canvas =
        static_cast<Canvas*>(Object::CreateObjectByClassID(Canvas::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    canvas->Reset();
    canvas->SetEnabledFlag(false);
    canvas->SetRenderMode(mode);
    canvas->SetSortingOrder(sortingOrder);
    gameObject->AttachComponent(*canvas);
    canvas->SetEnabled(true);
    return canvas;
}

CanvasRenderer* UITest::NewQuadRenderer(GameObject& gameObject, const Rectf& quad, Material* material, Texture* texture)
{
    auto* renderer = Add<CanvasRenderer>(gameObject);
    UIVertex vertices[4];
    vertices[0].position = Vector3f(quad.x, quad.y, 0.0f);
    vertices[1].position = Vector3f(quad.x, quad.y + quad.height, 0.0f);
    vertices[2].position = Vector3f(quad.x + quad.width, quad.y + quad.height, 0.0f);
    vertices[3].position = Vector3f(quad.x + quad.width, quad.y, 0.0f);
    renderer->SetVertices(vertices, 4);
    renderer->SetMaterial(material, texture);
    return renderer;
}

Material* UITest::NewUIMaterial()
{
    // Parsed for the device of the test (none, or OpenGL ES on Mesa); it goes with the test.
    std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/UIDefault.shader");
    std::stringstream text;
    text << file.rdbuf();
    auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse(text.str());
    return Material::CreateMaterial(shader, 13);
}

void UITest::LayOut()
{
    if (GetPlayerLoopHooks().canvasUpdate != nullptr)
        GetPlayerLoopHooks().canvasUpdate();
}

std::vector<std::string> UITest::Heard(const std::string& message) const
{
    std::vector<std::string> out;
    for (const std::string& heard : HeardMessages())
        if (heard.find(message) != std::string::npos)
            out.push_back(heard);
    return out;
}

bool UITest::Logged(const std::string& text) const
{
    for (const std::string& message : messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace uitest
