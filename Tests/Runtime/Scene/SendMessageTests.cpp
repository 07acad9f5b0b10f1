#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
typedef SceneTest SendMessageTest;

int32_t Index(const MessageIdentifier& message) { return message.messageIndex; }

TEST_F(SendMessageTest, BaseHandlersAreInheritedAndOwnHandlersOverrideThem)
{
    GameObject* gameObject = NewGameObject("Crate");
    Add<Transform>(*gameObject);
    Component* box = Add<BoxCollider>(*gameObject);
    Component* sphere = Add<SphereCollider>(*gameObject);
    Component* renderer = Add<MeshRenderer>(*gameObject);
    Deliveries().clear();

    gameObject->SetLayer(3);
    const std::vector<Delivery> expected = {
        {box->GetInstanceID(), "OnLayersChanged", 0, 56},
        {sphere->GetInstanceID(), "OnLayersChanged", 0, 135},
        {renderer->GetInstanceID(), "OnLayersChanged", 0, 23},
    };
    EXPECT_EQ(Deliveries(), expected);
    const MessageHandler& table = *GetMessageHandlerTable();
    EXPECT_TRUE(table.HasMessageCallback(BoxCollider::kClassID, Index(kOnLayersChanged)));
    EXPECT_FALSE(table.HasMessageCallback(Transform::kClassID, Index(kOnLayersChanged)));
    EXPECT_FALSE(table.HasMessageCallback(Collider::kClassID, -1));
}

TEST_F(SendMessageTest, GeneralHandlerReceivesOnlyMessagesSentToScripts)
{
    GameObject* gameObject = NewGameObject("Player");
    Component* script = Add<MonoBehaviour>(*gameObject);
    Component* camera = Add<Camera>(*gameObject);
    const int32_t scriptID = script->GetInstanceID();
    const int32_t cameraID = camera->GetInstanceID();

    struct Case
    {
        const MessageIdentifier* message;
        std::vector<Delivery> expected;
    };
    const Case cases[] = {
        // Sent to scripts: the general handler, and the camera's own handler.
        {&kOnTriggerEnter, {{scriptID, "OnTriggerEnter", 56, -1}, {cameraID, "OnTriggerEnter", 56, 20}}},
        {&kOnWillRenderObject, {{scriptID, "OnWillRenderObject", 56, -1}}},
        // Not sent to scripts (option 0, option 4 alone).
        {&kOnTransformChanged, {}},
        {&kOnDidVelocityChange, {}},
        // A handler inherited from Behaviour comes before the general handler.
        {&kOnApplicationFocus, {{scriptID, "OnApplicationFocus", 56, 8}, {cameraID, "OnApplicationFocus", 56, 8}}},
        // Registered with the parameter of another message: never called.
        {&kOnTriggerEnter2D, {{scriptID, "OnTriggerEnter2D", 56, -1}}},
        // Left out of the table.
        {&kOnDestroyedComponent, {}},
    };
    for (const Case& c : cases)
    {
        Deliveries().clear();
        MessageData data = MessageData::FromObject(nullptr, 56);
        gameObject->SendMessage(*c.message, data);
        EXPECT_EQ(Deliveries(), c.expected) << c.message->messageName;
    }

    // The script implements OnTriggerEnter only, so only that one is "handled" by it.
    GameObject* scriptOnly = NewGameObject("Script");
    Add<MonoBehaviour>(*scriptOnly);
    EXPECT_TRUE(scriptOnly->WillHandleMessage(kOnTriggerEnter));
    EXPECT_FALSE(scriptOnly->WillHandleMessage(kOnTriggerExit));
    EXPECT_FALSE(scriptOnly->WillHandleMessage(kOnTransformChanged));
    EXPECT_TRUE(scriptOnly->WillHandleMessage(kOnApplicationFocus));
}

TEST_F(SendMessageTest, MismatchedParameterIsLoggedWhenTheTableIsBuilt)
{
    EXPECT_NE(TableBuildLog().find("The message: OnTriggerEnter2D in the class with classID: 20 uses a parameter "
                                   "type that is different from the message's parameter type: 56 != 53."),
              std::string::npos)
        << TableBuildLog();
    EXPECT_FALSE(GetMessageHandlerTable()->HasMessageCallback(Camera::kClassID, Index(kOnTriggerEnter2D)));
    EXPECT_EQ(kOnDestroyedComponent.messageIndex, -1);
}

TEST_F(SendMessageTest, ComponentAddedByAHandlerIsReachedInTheSameSend)
{
    GameObject* gameObject = NewGameObject("Ship");
    Component* body = Add<Rigidbody>(*gameObject);
    Component* added = nullptr;
    AfterDelivery() = [&](Object* receiver, const std::string& message) {
        if (receiver == body && message == "OnLayersChanged" && added == nullptr)
            added = Add<MeshRenderer>(*gameObject);
    };
    Deliveries().clear();
    gameObject->SetLayer(4);
    ASSERT_NE(added, nullptr);
    const std::vector<Delivery> expected = {
        {body->GetInstanceID(), "OnLayersChanged", 0, 54},
        {body->GetInstanceID(), "OnDidAddComponent", Component::kClassID, 54},
        {added->GetInstanceID(), "OnLayersChanged", 0, 23},
    };
    EXPECT_EQ(Deliveries(), expected);
}

TEST_F(SendMessageTest, HandlerThatDestroysItsGameObjectEndsTheSend)
{
    GameObject* gameObject = NewGameObject("Doomed");
    Component* body = Add<Rigidbody>(*gameObject);
    Add<BoxCollider>(*gameObject);
    Add<MeshRenderer>(*gameObject);
    AfterDelivery() = [&](Object* receiver, const std::string&) {
        if (receiver == body)
            DestroyWithComponents(gameObject);
    };
    Deliveries().clear();
    const int32_t bodyID = body->GetInstanceID();
    gameObject->SetLayer(5);
    EXPECT_EQ(Deliveries(), (std::vector<Delivery>{{bodyID, "OnLayersChanged", 0, 54}}));
}

TEST_F(SendMessageTest, EveryoneIsReachedInAscendingInstanceIDOrder)
{
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    GameObject* inactive = NewGameObject("Inactive", false);
    GameObject* fromFile = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 5000, kMemBaseObject, kCreateObjectDefault));
    fromFile->SetActive(true);
    GameObject* deactivatedMeanwhile = NewGameObject("Later");
    std::vector<GameObject*> all = {first, second, inactive, fromFile, deactivatedMeanwhile};
    for (GameObject* gameObject : all)
        Add<MeshRenderer>(*gameObject);

    // The first receiver in ID order is the newest run-time object: it deactivates the oldest.
    AfterDelivery() = [&](Object*, const std::string&) { first->SetActive(false); };
    Deliveries().clear();
    MessageData level = MessageData::FromInt(3);
    SendMessageToEveryone(kOnLevelWasLoaded, level);

    std::vector<int32_t> receivers;
    for (const Delivery& delivery : Deliveries())
    {
        EXPECT_EQ(delivery.dataType, MessageIdentifier::kIntParameter);
        receivers.push_back(static_cast<Component*>(Object::FindLoadedObject(delivery.receiverID))
                                ->GetGameObjectInstanceID());
    }
    const std::vector<int32_t> expected = {deactivatedMeanwhile->GetInstanceID(), second->GetInstanceID(),
                                           fromFile->GetInstanceID()};
    EXPECT_EQ(receivers, expected);
}

TEST_F(SendMessageTest, SendingToOneObjectAndFromADetachedComponent)
{
    Component* renderer =
        static_cast<Component*>(Object::CreateObjectByClassID(23, 0, kMemBaseObject, kCreateObjectDefault));
    MessageData data;
    SendMessageToObject(*renderer, kOnLayersChanged, data);
    SendMessageToObject(*renderer, kOnTriggerEnter, data); // no handler
    EXPECT_EQ(Deliveries(), (std::vector<Delivery>{{renderer->GetInstanceID(), "OnLayersChanged", 0, 23}}));

    Deliveries().clear();
    renderer->SendMessage(kOnLayersChanged, data); // detached: nothing
    EXPECT_TRUE(Deliveries().empty());
}
} // namespace
