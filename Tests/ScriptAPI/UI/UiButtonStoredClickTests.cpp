// A button read from a level file with the stored call of its onClick: a target script, a method and its argument.
// The target also lists the button, so the file holds a cycle (the target's read reads the button on demand, and
// the button's stored call refers back to the target still being read), as the sample's canvas level does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/UI/UiButton.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SerializedFileWriter/EngineEventBodies.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace storedclicktest
{
// The stored call's target: it keeps the button it belongs with and notes the calls it gets.
class StoredClickTarget : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(StoredClickTarget)
public:
    ORVEL_DECLARE_FIELD(m_Button, managed::Ref<OrvelEngine::UI::UiButton>);
    ORVEL_DECLARE_METHOD(Heard, void(System::String* text));
};

ORVEL_DEFINE_CLASS(StoredClickTarget, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "storedclicktest",
                   "StoredClickTarget")
{
}

void StoredClickTarget::Heard(System::String* text)
{
    scripttest::ScriptCalls().push_back(get_name()->ToUtf8() + " heard " + (text != nullptr ? text->ToUtf8() : "null"));
}

using managed::Ref;
using OrvelEngine::UI::UiButton;

constexpr int32_t kGameObjectClass = 1, kTransformClass = 4, kBehaviourClass = 114, kScriptClass = 115;
constexpr int32_t kStringArgument = 5;
// Local IDs: the two scripts, the target's game object, transform and behaviour, then the button's.
constexpr int32_t kButtonScript = 1, kTargetScript = 2;
constexpr int32_t kTargetObject = 3, kTargetBehaviour = 5;
constexpr int32_t kButtonObject = 6, kButtonBehaviour = 8;

class UiButtonStoredClickTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        UseScriptImages({"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"});
        if (GetPersistentManager() == nullptr)
        {
            CreatePersistentManager();
            m_OwnsPersistentManager = true;
        }
    }
    void TearDown() override
    {
        if (m_OwnsPersistentManager)
            CleanupPersistentManager();
        UseScriptImages(m_OtherImages);
        ScriptComponentTest::TearDown();
    }
    // The script manager finds the classes that script assets name in these images (the player's list has the
    // canvas UI's image, which the test program's does not).
    void UseScriptImages(const std::vector<std::string>& names)
    {
        MonoManager* manager = GetMonoManager();
        ASSERT_NE(manager, nullptr);
        if (m_OtherImages.empty())
            for (const auto& name : manager->GetAssemblyNames())
                m_OtherImages.emplace_back(name.c_str());
        manager->SetAssemblyNames(names);
        manager->FinishLoad(0);
    }

    // Writes the level and loads it as the loading thread loads a level: scene objects, integrated afterwards.
    // Answers the button's script instance.
    Ref<UiButton> LoadLevel(const SavedCallBody& call)
    {
        SerializedFileWriter file;
        file.AddObject(kButtonScript, kScriptClass, ScriptAssetBody("UiButton", "OrvelEngine.UI", "OrvelEngine.UI.dll"));
        file.AddObject(kTargetScript, kScriptClass,
                       ScriptAssetBody("StoredClickTarget", "storedclicktest", "Assembly-CSharp.dll"));
        file.AddObject(kTargetObject, kGameObjectClass,
                       ScriptedGameObjectBody(kTargetObject + 1, kTargetBehaviour, "Target"));
        file.AddObject(kTargetObject + 1, kTransformClass, TransformBody(kTargetObject, {}, 0));
        ObjectBodyWriter target;
        ScriptBehaviourHeader(target, kTargetObject, kTargetScript);
        EXPECT_TRUE(samplescript::WriteScriptFields(target, "storedclicktest.StoredClickTarget",
                                                    {{"m_Button", samplescript::Reference(kButtonBehaviour)}}));
        file.AddObject(kTargetBehaviour, kBehaviourClass, target.Bytes());
        file.AddObject(kButtonObject, kGameObjectClass,
                       ScriptedGameObjectBody(kButtonObject + 1, kButtonBehaviour, "Button"));
        file.AddObject(kButtonObject + 1, kTransformClass, TransformBody(kButtonObject, {}, 0));
        ObjectBodyWriter button;
        ScriptBehaviourHeader(button, kButtonObject, kButtonScript);
        EXPECT_TRUE(samplescript::WriteScriptFields(
            button, "OrvelEngine.UI.UiButton",
            {{"onClick", [=](ObjectBodyWriter& body) {
                  EngineEventBody(body, {call}, "OrvelEngine.UI.UiButtonClickedEvent, OrvelEngine.UI");
              }}}));
        file.AddObject(kButtonBehaviour, kBehaviourClass, button.Bytes());
        const std::string path = m_Folder / "level1";
        EXPECT_TRUE(file.WriteToFile(path));

        std::vector<int32_t> localIDs;
        std::vector<int32_t> instanceIDs;
        GetPersistentManager()->LoadFileCompletelyOnWorker(path, localIDs, instanceIDs, -1,
                                                           PersistentManager::kLoadAsSceneObjects, nullptr);
        GetPersistentManager()->IntegrateAllThreadedObjects();
        for (size_t i = 0; i < localIDs.size() && i < instanceIDs.size(); ++i)
            if (localIDs[i] == kButtonBehaviour)
                if (auto* behaviour = dynamic_cast<Orvel::MonoBehaviour*>(::Object::FindLoadedObject(instanceIDs[i])))
                    return Ref<UiButton>(reinterpret_cast<UiButton*>(behaviour->GetInstance()));
        return nullptr;
    }

    TemporaryFolder m_Folder;
    bool m_OwnsPersistentManager = false;
    std::vector<std::string> m_OtherImages;
};

TEST_F(UiButtonStoredClickTest, TheStoredCallOfALoadedButtonReachesItsTargetWithItsArgument)
{
    SavedCallBody call;
    call.targetPathID = kTargetBehaviour;
    call.methodName = "Heard";
    call.mode = kStringArgument;
    call.stringValue = "the stored text";
    Ref<UiButton> button = LoadLevel(call);
    ASSERT_NE(button, nullptr);
    Ref<OrvelEngine::Events::EngineEventSavedCalls> saved = button->get_onClick()->SavedCalls();
    ASSERT_EQ(saved->m_Calls->get_Count(), 1);
    Ref<OrvelEngine::Events::EngineEventSavedCall> stored = saved->m_Calls->get_Item(0);
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(stored->get_target()));
    EXPECT_EQ(stored->get_target()->get_name()->ToUtf8(), "Target");
    // The target's own reference to the button, read first, is the loaded button.
    Ref<StoredClickTarget> target = managed::Cast<StoredClickTarget>(Ref<OrvelEngine::Object>(stored->get_target()));
    EXPECT_EQ(target->m_Button, button);

    scripttest::ScriptCalls().clear();
    button->get_onClick()->Invoke();
    button->get_onClick()->Invoke();
    EXPECT_EQ(scripttest::ScriptCalls(),
              (std::vector<std::string>{"Target heard the stored text", "Target heard the stored text"}));
}
} // namespace storedclicktest
