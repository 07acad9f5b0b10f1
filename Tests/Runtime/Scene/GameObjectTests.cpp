#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/ObjectDescriptions.h"
#include "Runtime/Utilities/Log.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
typedef SceneTest GameObjectTest;

std::vector<GameObject*> WithTag(uint32_t tag)
{
    DynamicArray<GameObject*> found;
    FindGameObjectsWithTag(tag, found);
    return std::vector<GameObject*>(found.begin(), found.end());
}

TEST_F(GameObjectTest, SceneClassesAreRegisteredThroughTheLibraryList)
{
    const ClassRecord* record = Object::GetClassRecord(GameObject::kClassID);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "GameObject");
    EXPECT_EQ(record->instanceSize, static_cast<int32_t>(sizeof(GameObject)));
    EXPECT_EQ(Object::GetBaseClassID(GameObject::kClassID), 18);
    EXPECT_EQ(Object::GetBaseClassID(Component::kClassID), 18);
    EXPECT_TRUE(Object::GetClassRecord(Behaviour::kClassID)->isAbstract);
    EXPECT_TRUE(Object::IsDerivedFrom(Camera::kClassID, Behaviour::kClassID));
    EXPECT_EQ(GetHighestComponentClassID(), RectTransform::kClassID);
    ASSERT_NE(GetGameObjectLists(), nullptr);
}

TEST_F(GameObjectTest, LayersOutsideZeroToThirtyOneAreRefused)
{
    GameObject* gameObject = NewGameObject("Layered");
    Component* renderer = Add<MeshRenderer>(*gameObject);
    gameObject->SetLayer(8);
    for (uint32_t layer : {32u, static_cast<uint32_t>(-1)})
    {
        Deliveries().clear();
        LogRecorder log;
        gameObject->SetLayer(layer);
        EXPECT_EQ(gameObject->GetLayer(), 8u) << layer;
        EXPECT_TRUE(Deliveries().empty()) << layer;
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message,
                  "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        EXPECT_EQ(log.Entries()[0].mode, LogModeError);
        EXPECT_EQ(log.Entries()[0].instanceID, 0);
    }
    Deliveries().clear();
    gameObject->SetLayer(31);
    EXPECT_EQ(gameObject->GetLayer(), 31u);
    EXPECT_EQ(gameObject->GetLayerMask(), 0x80000000u);
    EXPECT_EQ(Deliveries(), (std::vector<Delivery>{{renderer->GetInstanceID(), "OnLayersChanged", 0, 23}}));
}

TEST_F(GameObjectTest, TaggedListsHoldActiveObjectsInTheOrderTheyJoined)
{
    GameObject* player = NewGameObject("Player");
    GameObject* respawn = NewGameObject("Respawn");
    GameObject* secondPlayer = NewGameObject("Player 2");
    GameObject* untagged = NewGameObject("Untagged");
    GameObject* hidden = NewGameObject("Hidden", false);
    player->SetTag(6);
    respawn->SetTag(1);
    secondPlayer->SetTag(6);
    hidden->SetTag(6);

    EXPECT_EQ(WithTag(6), (std::vector<GameObject*>{player, secondPlayer}));
    EXPECT_EQ(WithTag(1), std::vector<GameObject*>{respawn});
    EXPECT_TRUE(WithTag(0).empty()); // untagged objects are in the other list
    EXPECT_TRUE(untagged->IsInObjectLists());
    EXPECT_FALSE(hidden->IsInObjectLists());

    player->RelinkIntoObjectLists(); // moves to the end
    EXPECT_EQ(WithTag(6), (std::vector<GameObject*>{secondPlayer, player}));
    secondPlayer->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(WithTag(6), (std::vector<GameObject*>{player, hidden}));
    player->SetTag(0);
    EXPECT_EQ(WithTag(6), std::vector<GameObject*>{hidden});

    LogRecorder log;
    hidden->SetTag(0x10000);
    EXPECT_EQ(hidden->GetTag(), 6u);
    EXPECT_NE(log.Find("does not fit"), nullptr);
}

TEST_F(GameObjectTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera)
{
    GameObject* disabledCamera = NewGameObject("Off");
    static_cast<Behaviour*>(Add<Camera>(*disabledCamera))->SetEnabledFlag(false);
    GameObject* untaggedCamera = NewGameObject("Untagged");
    Add<Camera>(*untaggedCamera);
    GameObject* withoutCamera = NewGameObject("No camera");
    Add<MeshRenderer>(*withoutCamera);
    GameObject* main = NewGameObject("Main");
    Add<Transform>(*main);
    Component* camera = Add<Camera>(*main);
    for (GameObject* gameObject : {disabledCamera, withoutCamera, main})
        gameObject->SetTag(GameObject::kMainCameraTag);

    EXPECT_EQ(FindMainCamera(), camera);
    static_cast<Behaviour*>(camera)->SetEnabledFlag(false);
    EXPECT_EQ(FindMainCamera(), nullptr);
}

TEST_F(GameObjectTest, SearchesFollowListOrderAndMatchDerivedClasses)
{
    GameObject* gameObject = NewGameObject("Searched");
    Component* transform = Add<Transform>(*gameObject);
    Component* box = Add<BoxCollider>(*gameObject);
    Component* renderer = Add<MeshRenderer>(*gameObject);
    Component* sphere = Add<SphereCollider>(*gameObject);
    Component* camera = Add<Camera>(*gameObject);

    struct Case
    {
        int32_t classID;
        Component* byClass;
        Component* exact;
        int32_t count;
    };
    const Case cases[] = {
        {Component::kClassID, transform, nullptr, 5},
        {Collider::kClassID, box, nullptr, 2},
        {SphereCollider::kClassID, sphere, sphere, 1},
        {Renderer::kClassID, renderer, nullptr, 1},
        {Behaviour::kClassID, camera, nullptr, 1},
        {Rigidbody::kClassID, nullptr, nullptr, 0},
        {GameObject::kClassID, nullptr, nullptr, 0},
        {-1, nullptr, nullptr, 0},
        {400, nullptr, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gameObject->FindComponentByClass(c.classID), c.byClass) << c.classID;
        EXPECT_EQ(gameObject->FindComponentExact(c.classID), c.exact) << c.classID;
        EXPECT_EQ(gameObject->CountComponentsOfClass(c.classID), c.count) << c.classID;
    }
    EXPECT_EQ(gameObject->QueryTransform(), transform);
    EXPECT_EQ(gameObject->QueryComponent<Collider>(), box);
    EXPECT_EQ(camera->QueryComponent<Renderer>(), renderer);
    EXPECT_EQ(gameObject->IndexOfComponent(sphere), 3);
    EXPECT_EQ(gameObject->IndexOfComponent(nullptr), -1);
    EXPECT_EQ(gameObject->GetComponentAtIndex(5), nullptr);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(-1), -1);
    EXPECT_EQ(gameObject->GetComponentInstanceIDAtIndex(5), 0);

    // A rect transform counts as the transform.
    GameObject* panel = NewGameObject("Panel");
    Add<MeshRenderer>(*panel);
    Component* rect = Add<RectTransform>(*panel);
    EXPECT_EQ(panel->QueryTransform(), rect);
    EXPECT_EQ(panel->FindComponentByClass(Transform::kClassID), rect);
}

TEST_F(GameObjectTest, AttachingTellsTheComponentAndTheOthers)
{
    GameObject* inactive = NewGameObject("Inactive", false);
    inactive->SetHideFlags(5);
    MeshRenderer* quiet = Add<MeshRenderer>(*inactive);
    EXPECT_EQ(quiet->finishLoadModes, std::vector<int32_t>{0});
    EXPECT_EQ(quiet->GetHideFlags(), 5u);
    EXPECT_EQ(quiet->GetGameObjectPtr(), inactive);

    GameObject* active = NewGameObject("Active");
    Rigidbody* body = Add<Rigidbody>(*active);
    body->wantedMessages = 0x4;
    Deliveries().clear();
    MeshRenderer* renderer = Add<MeshRenderer>(*active);
    EXPECT_EQ(renderer->finishLoadModes, std::vector<int32_t>{8});
    EXPECT_EQ(Deliveries(), (std::vector<Delivery>{{body->GetInstanceID(), "OnDidAddComponent", 2, 54}}));

    // The combined mask: told to every component when it changes (attaching changed it to the body's).
    EXPECT_EQ(active->GetMessageMask(), 0x4u);
    EXPECT_EQ(renderer->maskChanges, std::vector<uint32_t>{0x4});
    renderer->wantedMessages = 0x10;
    active->UpdateMessageMask();
    EXPECT_EQ(active->GetMessageMask(), 0x14u);
    EXPECT_EQ(renderer->maskChanges, (std::vector<uint32_t>{0x4, 0x14}));
    EXPECT_EQ(body->maskChanges, (std::vector<uint32_t>{0x4, 0x14}));
    active->UpdateMessageMask();
    EXPECT_EQ(renderer->maskChanges.size(), 2u);

    active->RemoveComponentAtIndex(0);
    EXPECT_EQ(body->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(active->GetComponentAtIndex(0), renderer);
    EXPECT_EQ(active->GetMessageMask(), 0x10u);

    active->MarkBeingDestroyed();
    EXPECT_TRUE(renderer->preparedForDestruction);
    renderer->maskChanges.clear();
    active->UpdateMessageMask();
    EXPECT_EQ(active->GetMessageMask(), 0u);
    EXPECT_TRUE(renderer->maskChanges.empty());
    DeleteObjectImmediately(body);
}

// A behaviour combines the mask in its FinishLoad, before its Awake; its attach then leaves the mask as that
// combine made it, unless something changed since. After every add and remove the mask is the full combination,
// and every component has been told it.
TEST_F(GameObjectTest, EveryAddAndRemoveLeavesTheFullCombinationCombinedOnce)
{
    GameObject* gameObject = NewGameObject("Masked");
    std::vector<const std::vector<uint32_t>*> told; // the mask changes each attached component heard
    auto attach = [&](Component& component) { gameObject->AttachComponent(component); };
    auto make = [](int32_t classID) {
        return Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    };
    auto expectCombined = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(gameObject->GetMessageMask(), gameObject->CombineComponentMasks());
        for (const std::vector<uint32_t>* changes : told)
        {
            ASSERT_FALSE(changes->empty());
            EXPECT_EQ(changes->back(), gameObject->GetMessageMask());
        }
    };

    Rigidbody* body = static_cast<Rigidbody*>(make(Rigidbody::kClassID));
    body->wantedMessages = 0x4;
    attach(*body);
    told.push_back(&body->maskChanges);
    expectCombined("a plain component");
    EXPECT_EQ(gameObject->GetMessageMask(), 0x4u);

    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(make(MonoBehaviour::kClassID));
    behaviour->wantedMessages = 0x10;
    behaviour->onFinishLoad = [&](int32_t) { gameObject->UpdateMessageMask(); };
    attach(*behaviour);
    told.push_back(&behaviour->maskChanges);
    EXPECT_EQ(behaviour->wantedAsked, 1);
    expectCombined("a component that combines the mask itself");
    EXPECT_EQ(gameObject->GetMessageMask(), 0x14u);
    EXPECT_EQ(behaviour->maskChanges, std::vector<uint32_t>{0x14});

    // One whose FinishLoad changes another's wants without combining: its attach still picks the change up.
    MeshRenderer* renderer = static_cast<MeshRenderer*>(make(MeshRenderer::kClassID));
    renderer->onFinishLoad = [&](int32_t) { body->wantedMessages = 0x40; };
    attach(*renderer);
    told.push_back(&renderer->maskChanges);
    expectCombined("a component whose load changes another's wants");
    EXPECT_EQ(gameObject->GetMessageMask(), 0x50u);

    // A behaviour whose load adds a component combines twice in all, once for each add.
    MonoBehaviour* adding = static_cast<MonoBehaviour*>(make(MonoBehaviour::kClassID));
    Rigidbody* added = static_cast<Rigidbody*>(make(Rigidbody::kClassID));
    added->wantedMessages = 0x100;
    adding->onFinishLoad = [&](int32_t) {
        gameObject->UpdateMessageMask();
        attach(*added);
    };
    attach(*adding);
    told.push_back(&adding->maskChanges);
    told.push_back(&added->maskChanges);
    EXPECT_EQ(adding->wantedAsked, 2);
    expectCombined("a component whose load adds another");
    EXPECT_EQ(gameObject->GetMessageMask(), 0x150u);

    gameObject->RemoveComponentAtIndex(gameObject->IndexOfComponent(body));
    told.erase(told.begin());
    expectCombined("a remove");
    EXPECT_EQ(gameObject->GetMessageMask(), 0x110u);
    DeleteObjectImmediately(body);
}

// A component on one game object (say, re-homed by the repair after a load) and then attached to another
// must leave the first list: otherwise destroying it leaves an entry there that a later mask update reads after it is freed.
TEST_F(GameObjectTest, AttachingMovesAComponentOffTheListThatHeldIt)
{
    GameObject* foreign = NewGameObject("Foreign");
    GameObject* home = NewGameObject("Home");
    Rigidbody* body = static_cast<Rigidbody*>(
        Object::CreateObjectByClassID(Rigidbody::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    foreign->AttachComponent(*body); // as consistency repair after a load does
    ASSERT_EQ(foreign->IndexOfComponent(body), 0);

    home->AttachComponent(*body);
    ASSERT_EQ(foreign->GetComponentCount(), 0);
    EXPECT_EQ(home->IndexOfComponent(body), 0);
    EXPECT_EQ(body->GetGameObjectPtr(), home);

    // Attaching to the game object that already lists it keeps a single entry.
    home->AttachComponent(*body);
    EXPECT_EQ(home->GetComponentCount(), 1);

    DestroyObjectFully(body, true);
    EXPECT_EQ(home->GetComponentCount(), 0);
    Rigidbody* next = Add<Rigidbody>(*foreign);
    next->wantedMessages = 0x4;
    foreign->UpdateMessageMask();
    EXPECT_EQ(foreign->GetMessageMask(), 0x4u);
}

TEST_F(GameObjectTest, ActivationTellsComponentsAndMovesListMembership)
{
    GameObject* gameObject = NewGameObject("Switch", false);
    MeshRenderer* renderer = Add<MeshRenderer>(*gameObject);
    EXPECT_FALSE(gameObject->IsActive());
    gameObject->SetActive(true);
    EXPECT_TRUE(gameObject->IsActive());
    EXPECT_TRUE(gameObject->IsInObjectLists());
    EXPECT_EQ(renderer->finishLoadModes, (std::vector<int32_t>{0, 8}));
    gameObject->SetActive(true);
    EXPECT_EQ(renderer->finishLoadModes.size(), 2u);
    gameObject->SetActive(false);
    EXPECT_EQ(renderer->deactivations, std::vector<int32_t>{0});
    EXPECT_FALSE(gameObject->IsInObjectLists());
    EXPECT_FALSE(gameObject->IsSelfActive());
}

TEST_F(GameObjectTest, NamesAndDescriptions)
{
    GameObject* gameObject = NewGameObject("Main");
    Component* camera = Add<Camera>(*gameObject);
    EXPECT_STREQ(camera->GetName(), "Main");
    camera->SetName("Renamed");
    EXPECT_STREQ(gameObject->GetName(), "Renamed");
    gameObject->SetName("Main");
    EXPECT_EQ(GetObjectDescription(camera), "Main (OrvelEngine.Camera)");
    EXPECT_EQ(GetObjectDescription(gameObject), "Main (OrvelEngine.GameObject)");
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
    EXPECT_EQ(GetComponentDisplayName(*camera), "Camera");

    Component* detached =
        static_cast<Component*>(Object::CreateObjectByClassID(54, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_STREQ(detached->GetName(), "Rigidbody");
    detached->SetName("Ignored");
    EXPECT_STREQ(detached->GetName(), "Rigidbody");

    Component* script = Add<MonoBehaviour>(*gameObject);
    EXPECT_EQ(GetComponentDisplayName(*script), "MonoBehaviour");
    SetScriptComponentNameSlots(ScriptComponentNameSlots{[](const Component&) { return std::string("Player"); },
                                                         [](const Component&) { return std::string("Game.Player"); }});
    EXPECT_EQ(GetComponentDisplayName(*script), "Player (Script)");
    EXPECT_EQ(GetObjectDescription(script), "Main (Game.Player)");
    EXPECT_EQ(GetComponentDisplayName(*camera), "Camera");
    SetScriptComponentNameSlots(ScriptComponentNameSlots{});
}

} // namespace
