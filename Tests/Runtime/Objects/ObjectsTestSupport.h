#pragma once
// Shared by the object-model tests: stand-in classes registered under the engine's class IDs and
// names, a fake persistent manager serving one data file, and console capture.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ModuleInterfaces.h"  // the engine's declarations of names the stand-ins reuse
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Tests/Runtime/Objects/StandInClass.h"

namespace testclasses
{
ORVEL_STAND_IN_CLASS(GameObject, EditorExtension, 1)
ORVEL_STAND_IN_CLASS(Component, EditorExtension, 2)
ORVEL_STAND_IN_CLASS(Transform, Component, 4)
ORVEL_STAND_IN_ABSTRACT_CLASS(Behaviour, Component, 8)
ORVEL_STAND_IN_CLASS(Camera, Behaviour, 20)
ORVEL_STAND_IN_ABSTRACT_CLASS(Renderer, Component, 25)
ORVEL_STAND_IN_CLASS(MeshRenderer, Renderer, 23)
ORVEL_STAND_IN_CLASS(MonoBehaviour, Behaviour, 114)
ORVEL_STAND_IN_ABSTRACT_CLASS(Collider, Component, 56)
ORVEL_STAND_IN_CLASS(BoxCollider, Collider, 65)

// Global managers: Reset and FinishLoad are recorded to show how a missing one is made.
#define ORVEL_TEST_MANAGER(TYPE, PARENT, ID)                                                          \
    class TYPE : public PARENT                                                                       \
    {                                                                                                \
        REGISTER_DERIVED_CLASS(TYPE, PARENT, ID)                                                     \
    public:                                                                                          \
        TYPE(MemLabelId label, ObjectCreationMode mode) : PARENT(label, mode) {}                     \
        void Reset() override { resetCalls++; }                                                      \
        void FinishLoad(int32_t mode) override { finishLoadModes.push_back(mode); }                  \
        int resetCalls = 0;                                                                          \
        std::vector<int32_t> finishLoadModes;                                                        \
    };

ORVEL_TEST_MANAGER(PlayerSettings, GlobalGameManager, 129)
ORVEL_TEST_MANAGER(InputManager, GlobalGameManager, 13)
ORVEL_TEST_MANAGER(TagManager, GlobalGameManager, 78)
ORVEL_TEST_MANAGER(AudioManager, GlobalGameManager, 11)
ORVEL_TEST_MANAGER(BuildSettings, GlobalGameManager, 141)
ORVEL_TEST_MANAGER(GraphicsSettings, GlobalGameManager, 30)
ORVEL_TEST_MANAGER(QualitySettings, GlobalGameManager, 47)
ORVEL_TEST_MANAGER(RenderSettings, LevelGameManager, 104)
ORVEL_TEST_MANAGER(LightmapSettings, LevelGameManager, 157)

void RegisterTestClassCallbacks();
} // namespace testclasses

// The instance IDs of the first two objects the test program created (recorded at start).
extern int32_t g_FirstRuntimeInstanceIDs[2];

// A persistent manager serving one data file whose objects are listed as (local ID, class ID).
// Local ID n maps to instance ID 2n; reading creates the object of the listed class with that ID.
class FakePersistentManager
{
public:
    explicit FakePersistentManager(std::string path) : m_Path(std::move(path)) {}
    void AddObject(int32_t localID, int32_t classID) { m_Objects[localID] = classID; }
    void Install();

    std::vector<int32_t> readInstanceIDs; // every read the object model asked for, in order
    int32_t raisedFileCounter = 0;
    int32_t lockDepth = 0;

    static FakePersistentManager* s_Current;

    std::string m_Path;
    std::map<int32_t, int32_t> m_Objects;
};

// Deletes every live object of a class (all objects for class 0).
void DeleteAllObjectsOfClass(int32_t classID);

// Runs a piece of code and returns what it printed (console and log).
template <class Function>
std::string CaptureOutput(Function function)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    function();
    std::string out = testing::internal::GetCapturedStdout();
    return out + testing::internal::GetCapturedStderr();
}
