#pragma once
// Shared by the serialized-file and persistent-manager tests: stand-in engine classes (the engine's class IDs
// and names, a few serialized fields each, FinishLoad recorded), a per-test data folder with a fresh
// persistent manager, and helpers that write fixture files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace serializetests
{
struct FinishLoadCall
{
    int32_t instanceID;
    int32_t classID;
    int32_t mode;
};
// Every FinishLoad of a stand-in object, in order.
std::vector<FinishLoadCall>& FinishLoadLog();
// Called from every stand-in FinishLoad before it is logged, and from every threaded FinishLoad (empty by
// default).
std::function<void(Object&, int32_t)>& OnFinishLoad();
std::function<void(Object&)>& OnFinishLoadThreaded();

#define SERIALIZE_TEST_CLASS_COMMON(TYPE)                                                      \
public:                                                                                        \
    TYPE(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}                    \
    void FinishLoad(int32_t mode) override                                                     \
    {                                                                                          \
        if (OnFinishLoad())                                                                    \
            OnFinishLoad()(*this, mode);                                                       \
        FinishLoadLog().push_back(FinishLoadCall{GetInstanceID(), GetClassID(), mode});        \
    }                                                                                          \
    void FinishLoadThreaded() override                                                         \
    {                                                                                          \
        threadedLoads++;                                                                       \
        if (OnFinishLoadThreaded())                                                            \
            OnFinishLoadThreaded()(*this);                                                     \
    }                                                                                          \
    int threadedLoads = 0;

class Component;

class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension, 1)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(GameObject)
    std::vector<PPtr<Component>> m_Component;
    std::string m_Name;
};

class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension, 2)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(Component)
    PPtr<GameObject> m_GameObject;
};

class Transform : public Component
{
    REGISTER_DERIVED_CLASS(Transform, Component, 4)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(Transform)
    float m_X = 0.0f;
};

class Behaviour : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Behaviour, Component, 8)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(Behaviour)
    bool m_Enabled = true;
};

// A script component: m_Order stands in for its script's execution order.
class MonoBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(MonoBehaviour, Behaviour, 114)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(MonoBehaviour)
    bool IsScriptBehaviour() const override { return true; }
    int32_t m_Order = 0;
    std::vector<int32_t> m_Values;
};

#define SERIALIZE_TEST_PLAIN_CLASS(TYPE, PARENT, ID)  \
    class TYPE : public PARENT                        \
    {                                                 \
        REGISTER_DERIVED_CLASS(TYPE, PARENT, ID)      \
        SERIALIZE_TEST_CLASS_COMMON(TYPE)             \
    };

SERIALIZE_TEST_PLAIN_CLASS(Rigidbody, Component, 54)
SERIALIZE_TEST_PLAIN_CLASS(Rigidbody2D, Component, 50)
SERIALIZE_TEST_PLAIN_CLASS(Animator, Behaviour, 95)
SERIALIZE_TEST_PLAIN_CLASS(Canvas, Behaviour, 223)
SERIALIZE_TEST_PLAIN_CLASS(TerrainData, NamedObject, 156)
SERIALIZE_TEST_PLAIN_CLASS(QualitySettings, GlobalGameManager, 47)

class Texture : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject, 27)
    SERIALIZE_TEST_CLASS_COMMON(Texture)
};

class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture, 28)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(Texture2D)
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    std::vector<UInt8> m_ImageData;
};

class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject, 21)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(Material)
    PPtr<Texture2D> m_MainTex;
    float m_Shininess = 0.0f;
};

class Mesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(Mesh, NamedObject, 43)
    DECLARE_OBJECT_SERIALIZE()
    SERIALIZE_TEST_CLASS_COMMON(Mesh)
    std::vector<float> m_Vertices;
    PPtr<Material> m_Material;
};

void RegisterSerializeTestClasses();

// Bodies of the stand-ins and the text asset as a file holds them.
std::vector<uint8_t> TextAssetBody(const std::string& name, const std::string& script);
std::vector<uint8_t> Texture2DBody(const std::string& name, int32_t width, int32_t height);
std::vector<uint8_t> MaterialBody(const std::string& name, int32_t textureFileID, int32_t texturePathID,
                                  float shininess);
std::vector<uint8_t> GameObjectBody(const std::vector<std::pair<int32_t, int32_t>>& components, const std::string& name);
std::vector<uint8_t> ComponentBody(int32_t gameObjectFileID, int32_t gameObjectPathID);
std::vector<uint8_t> MonoBehaviourBody(int32_t gameObjectPathID, int32_t order, const std::vector<int32_t>& values);

template <class T>
T* CreateStandIn()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Deletes every live object.
void DeleteAllObjects();
} // namespace serializetests

// A data folder (the base directory) and a fresh global persistent manager for each test; every object and
// the manager are gone afterwards, and the FinishLoad log is emptied.
class PersistentManagerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    PersistentManager& Manager() { return *GetPersistentManager(); }
    // Writes a fixture file into the data folder; answers its path relative to the data folder.
    std::string WriteFile(const std::string& name, const SerializedFileWriter& writer);
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);

    TemporaryFolder m_Folder;
};
