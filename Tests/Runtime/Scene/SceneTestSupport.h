#pragma once
// Shared by the scene tests: stand-in component classes registered under the engine's class IDs,
// message handlers that record what they receive, a log recorder and a fixture that cleans up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Objects/StandInClass.h"

namespace scenetest
{
// Records what the base class's operations are asked to do.
template <class Base>
class Recording : public Base
{
public:
    using Base::Base;
    void FinishLoad(int32_t mode) override
    {
        Base::FinishLoad(mode);
        finishLoadModes.push_back(mode);
        if (onFinishLoad)
            onFinishLoad(mode);
    }
    void Deactivate(int32_t operation) override
    {
        deactivations.push_back(operation);
        if (onDeactivate)
            onDeactivate(operation);
    }
    uint32_t GetWantedMessages() override
    {
        wantedAsked++;
        return wantedMessages;
    }
    void MessageMaskChanged(uint32_t mask) override { maskChanges.push_back(mask); }
    void PrepareForDestruction() override { preparedForDestruction = true; }

    std::vector<int32_t> finishLoadModes;
    std::vector<int32_t> deactivations;
    std::function<void(int32_t)> onDeactivate;
    std::function<void(int32_t)> onFinishLoad;
    std::vector<uint32_t> maskChanges;
    uint32_t wantedMessages = 0;
    int wantedAsked = 0;
    bool preparedForDestruction = false;
};

#define SCENE_RECORDING_CLASS(TYPE, PARENT, ID)                                                     \
    class TYPE : public Recording<PARENT>                                                          \
    {                                                                                              \
        REGISTER_DERIVED_CLASS(TYPE, PARENT, ID)                                                   \
    public:                                                                                        \
        TYPE(MemLabelId label, ObjectCreationMode mode) : Recording<PARENT>(label, mode) {}        \
    };

using Orvel::Transform;
ORVEL_STAND_IN_CLASS(RectTransform, Orvel::Transform, 224)
ORVEL_STAND_IN_CLASS(Camera, Orvel::Behaviour, 20)
ORVEL_STAND_IN_ABSTRACT_CLASS(Renderer, Orvel::Component, 25)
SCENE_RECORDING_CLASS(MeshRenderer, Renderer, 23)
SCENE_RECORDING_CLASS(Rigidbody, Orvel::Component, 54)
ORVEL_STAND_IN_ABSTRACT_CLASS(Collider, Orvel::Component, 56)
ORVEL_STAND_IN_CLASS(BoxCollider, Collider, 65)
ORVEL_STAND_IN_CLASS(SphereCollider, Collider, 135)
SCENE_RECORDING_CLASS(MonoBehaviour, Orvel::Behaviour, 114)
// For the component rules.
ORVEL_STAND_IN_CLASS(Rigidbody2D, Orvel::Component, 50)
ORVEL_STAND_IN_ABSTRACT_CLASS(Joint, Orvel::Component, 57)
ORVEL_STAND_IN_CLASS(HingeJoint, Joint, 59)
ORVEL_STAND_IN_ABSTRACT_CLASS(AudioBehaviour, Orvel::Behaviour, 180)
ORVEL_STAND_IN_CLASS(AudioSource, AudioBehaviour, 82)
ORVEL_STAND_IN_CLASS(AudioListener, AudioBehaviour, 81)
ORVEL_STAND_IN_CLASS(AudioEchoFilter, Orvel::Behaviour, 168)
ORVEL_STAND_IN_CLASS(Canvas, Orvel::Behaviour, 223)
// Listens to the transform's hierarchy messages.
SCENE_RECORDING_CLASS(Light, Orvel::Behaviour, 108)
ORVEL_STAND_IN_CLASS(TextAsset, NamedObject, 49)
// A component with a reference and a value, for copies.
class ReferenceHolder : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(ReferenceHolder, Orvel::Component, 198)
    DECLARE_OBJECT_SERIALIZE()
public:
    ReferenceHolder(MemLabelId label, ObjectCreationMode mode) : Orvel::Component(label, mode) {}
    PPtr<Object> m_Target;
    int32_t m_Value = 0;
};

// One delivery: the receiver, the message, the kind of its data, and the class whose handler ran
// (-1 for a general handler).
struct Delivery
{
    int32_t receiverID;
    std::string message;
    int32_t dataType;
    int32_t handlerClassID;
    bool operator==(const Delivery&) const = default;
};
std::vector<Delivery>& Deliveries();
// (receiver, mask) of every "OnTransformChanged" delivered.
std::vector<std::pair<int32_t, int32_t>>& TransformMasks();
// Called after every recorded delivery (cleared by the fixture).
std::function<void(Object* receiver, const std::string& message)>& AfterDelivery();
// What BuildMessageHandlerTable logged when the test program started.
const std::string& TableBuildLog();

// Everything logged while it lives, with the instance IDs; nothing reaches the console.
class LogRecorder
{
public:
    struct Entry
    {
        std::string message;
        uint32_t mode;
        int32_t instanceID;
    };
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Entry>& Entries() const { return m_Entries; }
    void Add(Entry entry) { m_Entries.push_back(std::move(entry)); }
    // The first entry whose message contains the text, or null.
    const Entry* Find(const std::string& text) const;

private:
    std::vector<Entry> m_Entries;
};

// The class IDs of the game object's components, in list order.
std::vector<int32_t> ClassesOf(Orvel::GameObject& gameObject);

// Deletes every game object and component; clears the recorded deliveries and the hook.
class SceneTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static Orvel::GameObject* NewGameObject(const char* name, bool active = true);
    static Orvel::Component* Add(Orvel::GameObject& gameObject, int32_t classID);
    template <class T>
    static T* Add(Orvel::GameObject& gameObject)
    {
        return static_cast<T*>(Add(gameObject, T::kClassID));
    }
    // A game object with a reset transform, optionally under a parent.
    static Transform* NewNode(const char* name, Transform* parent = nullptr, bool active = true);
    // Deletes the game object and its components.
    static void DestroyWithComponents(Orvel::GameObject* gameObject);
};
} // namespace scenetest
