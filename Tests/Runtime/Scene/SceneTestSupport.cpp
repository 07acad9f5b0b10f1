#include "SceneTestSupport.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace scenetest
{
IMPLEMENT_OBJECT_CLASS(RectTransform)
IMPLEMENT_OBJECT_CLASS(Camera)
IMPLEMENT_OBJECT_CLASS(Renderer)
IMPLEMENT_OBJECT_CLASS(MeshRenderer)
IMPLEMENT_OBJECT_CLASS(Rigidbody)
IMPLEMENT_OBJECT_CLASS(Collider)
IMPLEMENT_OBJECT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_CLASS(SphereCollider)
IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
IMPLEMENT_OBJECT_CLASS(Light)
IMPLEMENT_OBJECT_CLASS(Rigidbody2D)
IMPLEMENT_OBJECT_CLASS(Joint)
IMPLEMENT_OBJECT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_CLASS(AudioBehaviour)
IMPLEMENT_OBJECT_CLASS(AudioSource)
IMPLEMENT_OBJECT_CLASS(AudioListener)
IMPLEMENT_OBJECT_CLASS(AudioEchoFilter)
IMPLEMENT_OBJECT_CLASS(Canvas)
IMPLEMENT_OBJECT_CLASS(TextAsset)

template <class TransferFunction>
void ReferenceHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Target);
    TRANSFER(m_Value);
}
IMPLEMENT_OBJECT_CLASS(ReferenceHolder)
IMPLEMENT_OBJECT_SERIALIZE(ReferenceHolder)

std::vector<Delivery>& Deliveries()
{
    static std::vector<Delivery> deliveries;
    return deliveries;
}

std::vector<std::pair<int32_t, int32_t>>& TransformMasks()
{
    static std::vector<std::pair<int32_t, int32_t>> masks;
    return masks;
}

std::function<void(Object*, const std::string&)>& AfterDelivery()
{
    static std::function<void(Object*, const std::string&)> hook;
    return hook;
}

namespace
{
void Record(Object* receiver, int32_t messageIndex, const MessageData& data, int32_t handlerClassID)
{
    const std::string name = GetMessageHandlerTable()->GetMessageName(messageIndex);
    Deliveries().push_back(Delivery{receiver->GetInstanceID(), name, data.type, handlerClassID});
    if (messageIndex == kOnTransformChanged.messageIndex)
        TransformMasks().push_back({receiver->GetInstanceID(), data.data.intValue});
    if (AfterDelivery())
        AfterDelivery()(receiver, name);
}

// The handler registered by class ID: it records that ID, so inherited handlers can be told apart.
template <int32_t ClassID>
void RecordingHandler(Object* receiver, int32_t messageIndex, MessageData& data)
{
    Record(receiver, messageIndex, data, ClassID);
}

void RecordingGeneralHandler(Object* receiver, int32_t messageIndex, MessageData& data)
{
    Record(receiver, messageIndex, data, -1);
}

// The stand-in script implements OnTriggerEnter only.
bool ScriptImplements(Object*, int32_t messageIndex, MessageData&)
{
    return messageIndex == kOnTriggerEnter.messageIndex;
}

void RegisterTestClassCallbacks()
{
    REGISTER_CLASS_CALLBACKS(RectTransform, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Camera, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Renderer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MeshRenderer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Rigidbody, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Collider, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(BoxCollider, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(SphereCollider, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MonoBehaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Light, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Rigidbody2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Joint, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(HingeJoint, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioBehaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioSource, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioListener, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioEchoFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Canvas, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(TextAsset, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ReferenceHolder, nullptr, nullptr, nullptr);
}

void RegisterTestMessageHandlers()
{
    // Collider's handler reaches BoxCollider by inheritance; SphereCollider has its own.
    RegisterMessageHandler(56, kOnLayersChanged, &RecordingHandler<56>, 0);
    RegisterMessageHandler(135, kOnLayersChanged, &RecordingHandler<135>, 0);
    RegisterMessageHandler(23, kOnLayersChanged, &RecordingHandler<23>, 0);
    RegisterMessageHandler(23, kOnLevelWasLoaded, &RecordingHandler<23>, MessageIdentifier::kIntParameter);
    RegisterMessageHandler(54, kOnDidAddComponent, &RecordingHandler<54>, 2);
    RegisterMessageHandler(54, kOnLayersChanged, &RecordingHandler<54>, 0);
    RegisterMessageHandler(54, kOnApplicationPause, &RecordingHandler<54>, MessageIdentifier::kBoolParameter);
    // Behaviour's handler reaches cameras and script components before any general handler.
    RegisterMessageHandler(8, kOnApplicationFocus, &RecordingHandler<8>, MessageIdentifier::kBoolParameter);
    // Registered with the parameter of another message: logged when the table is built, never called.
    RegisterMessageHandler(20, kOnTriggerEnter2D, &RecordingHandler<20>, 56);
    RegisterMessageHandler(20, kOnTriggerEnter, &RecordingHandler<20>, 56);
    // A message left out of the table takes no handler.
    RegisterMessageHandler(20, kOnDestroyedComponent, &RecordingHandler<20>, 0);
    for (const MessageIdentifier* message : {&kOnTransformChanged, &kOnBeforeTransformParentChanged,
                                             &kOnTransformParentChanged, &kOnTransformChildrenChanged})
        RegisterMessageHandler(108, *message, &RecordingHandler<108>,
                               message == &kOnTransformChanged ? MessageIdentifier::kIntParameter : 0);
    RegisterGeneralMessageHandler(114, &RecordingGeneralHandler, &ScriptImplements);
    // Told by back-reference lists.
    RegisterMessageHandler(23, kOnDidModifyAnimatorController, &RecordingHandler<23>, 0);
}

int Silent(int, const char*, va_list) { return 0; }

// Engine start as far as the scene goes, once for the whole test program.
class SceneEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineTestStartOptions options;
        options.registerTestClasses = &RegisterTestClassCallbacks;
        options.registerTestMessageHandlers = &RegisterTestMessageHandlers;
        StartEngineForTests(options);
    }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new SceneEnvironment);

LogRecorder* s_CurrentRecorder = nullptr;

void RecordLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t mode,
               int32_t instanceID)
{
    if (s_CurrentRecorder != nullptr)
        s_CurrentRecorder->Add(LogRecorder::Entry{message, mode, instanceID});
}
} // namespace

const std::string& TableBuildLog() { return EngineTestStartLog(); }

LogRecorder::LogRecorder()
{
    s_CurrentRecorder = this;
    SetLogPreprocessHook(&RecordLog);
    SetConsolePrintHook(&Silent);
}

LogRecorder::~LogRecorder()
{
    SetConsolePrintHook(nullptr);
    SetLogPreprocessHook(nullptr);
    s_CurrentRecorder = nullptr;
}

const LogRecorder::Entry* LogRecorder::Find(const std::string& text) const
{
    for (const Entry& entry : m_Entries)
        if (entry.message.find(text) != std::string::npos)
            return &entry;
    return nullptr;
}

std::vector<int32_t> ClassesOf(GameObject& gameObject)
{
    std::vector<int32_t> classes;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
        classes.push_back(gameObject.GetComponentClassIDAtIndex(i));
    return classes;
}

void SceneTest::SetUp()
{
    Deliveries().clear();
    TransformMasks().clear();
    AfterDelivery() = nullptr;
}

void SceneTest::TearDown()
{
    AfterDelivery() = nullptr;
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(GameObject::kClassID, &objects, false);
    Object::ListObjectsOfClass(Component::kClassID, &objects, false);
    Object::ListObjectsOfClass(TextAsset::kClassID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}

GameObject* SceneTest::NewGameObject(const char* name, bool active)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    gameObject->SetActive(active);
    return gameObject;
}

Component* SceneTest::Add(GameObject& gameObject, int32_t classID)
{
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject.AttachComponent(*component);
    return component;
}

Transform* SceneTest::NewNode(const char* name, Transform* parent, bool active)
{
    GameObject* gameObject = NewGameObject(name, active);
    Transform* transform = Add<Transform>(*gameObject);
    transform->Reset();
    if (parent != nullptr)
        transform->SetParent(parent, Transform::kNoSpecialTreatment);
    return transform;
}

void SceneTest::DestroyWithComponents(GameObject* gameObject)
{
    std::vector<int32_t> componentIDs;
    for (int32_t i = 0; i < gameObject->GetComponentCount(); i++)
        componentIDs.push_back(gameObject->GetComponentInstanceIDAtIndex(i));
    DeleteObjectImmediately(gameObject);
    for (int32_t id : componentIDs)
        DeleteObjectImmediately(Object::FindLoadedObject(id));
}
} // namespace scenetest
