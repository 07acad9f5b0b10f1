// The scripting manager's common-classes table and its map between engine class IDs and script classes.
#include <gtest/gtest.h>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/TestScripts.h"

using monotest::LogCapture;

namespace
{
TEST(ScriptingManager, TheCommonTableIsFilledByName)
{
    const CommonScriptingClasses& common = monotest::Manager().GetCommonClasses();
    EXPECT_EQ(common.monoBehaviour, OrvelEngine::MonoBehaviour::Class());
    EXPECT_EQ(common.scriptableObject, OrvelEngine::ScriptableObject::Class());
    EXPECT_EQ(common.engineObject, OrvelEngine::Object::Class());
    EXPECT_EQ(common.vector3, OrvelEngine::Vector3::Class());
    EXPECT_EQ(common.string, System::String::Class());
    EXPECT_EQ(common.int32, managed::core::Int32());
    EXPECT_EQ(common.systemObject, System::Object::Class());
    EXPECT_EQ(common.floatSingleArray, managed::core::Single()->GetArrayClass());
    EXPECT_EQ(common.hideInInspector, OrvelEngine::HideInInspector::Class());
    EXPECT_EQ(common.iEnumerator, System::Collections::IEnumerator::Class());
    EXPECT_TRUE(common.iEnumeratorMoveNext);
    EXPECT_TRUE(common.extractStackTrace);
    EXPECT_TRUE(common.getRequiredComponents);
    EXPECT_EQ(common.resolution, nullptr);  // missing entries stay null
    EXPECT_TRUE(common.setupCoroutineInvokeMember);
    EXPECT_TRUE(common.setupCoroutineInvokeStatic);
    EXPECT_TRUE(common.checkIsEditorScript);
}

TEST(ScriptingManager, MissingRequiredEntriesLogOneLineEachAndOptionalOnesNothing)
{
    CommonScriptingClasses table;
    LogCapture capture;
    ScriptingManager::FillCommonClasses(table);
    EXPECT_EQ(capture.Count("Unable to find type [OrvelEngine.dll]OrvelEngine.Resolution"), 1u);
    EXPECT_EQ(capture.Count("Unable to find type [OrvelEngine.dll]OrvelEngine.SocialPlatforms.GameCenter.GcScoreData"), 1u);
    // The reflection and attribute helpers are in the engine image.
    EXPECT_EQ(capture.Count("OrvelEngine.SetupCoroutine"), 0u);
    EXPECT_EQ(capture.Count("OrvelEngine.AttributeHelperEngine"), 0u);
    // The engine image has the attribute, so its own warning stays quiet.
    EXPECT_EQ(capture.Count("Mono Class SerializePrivateVariables couldn't be found!"), 0u);
    // Two table fields hold the engine's Event class; each logs.
    EXPECT_EQ(capture.Count("Unable to find type [OrvelEngine.dll]OrvelEngine.Event"), 2u);
    for (const char* optional : {"ADBannerView", "RaycastHit", "Terrain", "FormerlySerializedAsAttribute", "WWW",
                                 "LocalNotification", "HideInInspector", "System.String", "Vector3"})
    {
        SCOPED_TRACE(optional);
        EXPECT_EQ(capture.Count(optional), 0u);
    }
    EXPECT_EQ(capture.console.find("(Filename:  Line: 34)") != std::string::npos, true);
}

TEST(ScriptingManager, EngineClassesMapToTheirNearestExposedScriptClass)
{
    const ScriptingManager& manager = monotest::Manager();
    struct Case
    {
        int32_t classID;
        ScriptingClassPtr klass;
    } cases[] = {
        {4, OrvelEngine::Transform::Class()},
        {8, OrvelEngine::Behaviour::Class()},
        {122, OrvelEngine::Behaviour::Class()},  // Halo: no script class of its own
        {82, OrvelEngine::AudioSource::Class()},
        {167, OrvelEngine::Audio::AudioReverbZone::Class()},  // found in "OrvelEngine.Audio"
        {1, OrvelEngine::GameObject::Class()},
        {114, OrvelEngine::MonoBehaviour::Class()},
        {116, OrvelEngine::Object::Class()},
        {0, OrvelEngine::Object::Class()},
        {500, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(manager.ClassIDToScriptingClass(c.classID), c.klass);
    }
    // Only classes that carry an engine class's own name map back.
    EXPECT_EQ(manager.ScriptingClassToClassID(OrvelEngine::Transform::Class()), 4);
    EXPECT_EQ(manager.ScriptingClassToClassID(OrvelEngine::AudioSource::Class()), 82);
    EXPECT_EQ(manager.ScriptingClassToClassID(OrvelEngine::Audio::AudioReverbZone::Class()), 167);
    EXPECT_EQ(manager.ScriptingClassToClassID(OrvelEngine::Object::Class()), 0);
    EXPECT_EQ(manager.ScriptingClassToClassID(Game::Player::Class()), -1);
    EXPECT_EQ(manager.ScriptingClassToClassID(OrvelEngine::GameObject::Class()), 1);
    EXPECT_EQ(manager.ScriptingClassToClassID(nullptr), -1);
}

TEST(ScriptingManager, ScriptClassesMapToTheEngineClassOfTheirKind)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int32_t classID;
    } cases[] = {
        {OrvelEngine::Transform::Class(), 4},
        {Game::Transform::Class(), 114},  // named like an engine class, but a script behaviour
        {Game::Player::Class(), 114},
        {OrvelEngine::ScriptableObject::Class(), 114},
        {Game::Settings::Class(), 114},
        {OrvelEngine::AudioSource::Class(), 82},
        {OrvelEngine::Audio::AudioReverbZone::Class(), 167},
        {OrvelEngine::Object::Class(), 0},
        {OrvelEngine::GameObject::Class(), 1},
        {System::String::Class(), -1},
        {nullptr, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.klass != nullptr ? c.klass->fullName : "null");
        EXPECT_EQ(ScriptingClassToClassID(c.klass), c.classID);
    }
    EXPECT_TRUE(ScriptingManager::CreateScriptingObjectOfClass(Game::Player::Class()));
    EXPECT_FALSE(ScriptingManager::CreateScriptingObjectOfClass(nullptr));
}
} // namespace
