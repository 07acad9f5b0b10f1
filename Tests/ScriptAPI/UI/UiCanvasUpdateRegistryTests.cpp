// The canvas update registry driven by the canvas's will-render event: one rebuild per phase and element, the
// layout queue by depth, elements queued or unqueued during the passes, purged destroyed elements, and a
// throwing rebuild that stops nothing.
#include <string>
#include <vector>

#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::IUiCanvasElement;
using OrvelEngine::UI::UiCanvasUpdatePhase;
using OrvelEngine::UI::UiCanvasUpdateRegistry;
using Notes = std::vector<std::string>;
using Registry = UiCanvasUpdateRegistry;

class UiCanvasUpdateRegistryTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        uitest::Notes().clear();
        Registry::Instance();  // attached to the will-render event from here on
    }
    void TearDown() override
    {
        uitest::UiTestElementBehaviour::s_Hook = nullptr;
        OrvelEngine::Canvas::SendWillRenderCanvases();  // leaves both queues empty for the next test
        ScriptComponentTest::TearDown();
    }
    // A game object at the depth (0: a root) holding the element behaviour.
    Ref<IUiCanvasElement> Element(const char* name, int depth = 0, Orvel::GameObject** made = nullptr)
    {
        Orvel::GameObject* object = NewGameObject(name, true);
        if (made != nullptr)
            *made = object;
        Orvel::GameObject* below = object;
        for (int i = 0; i < depth; ++i)
        {
            Orvel::GameObject* parent = NewGameObject("Holder", true);
            below->GetTransform()->SetParent(parent->GetTransform(), Orvel::Transform::kNoSpecialTreatment);
            below = parent;
        }
        ::Object* behaviour = AddScriptTo(*object, uitest::UiTestElementBehaviour::Class());
        return Ref<IUiCanvasElement>(reinterpret_cast<IUiCanvasElement*>(ScriptingWrapperFor(behaviour)));
    }
    static void Frame() { OrvelEngine::Canvas::SendWillRenderCanvases(); }
    static Notes AllPhases(const std::string& name, bool layout = true, bool graphic = true)
    {
        Notes notes;
        if (layout)
            for (const char* phase : {"PreLayout", "Layout", "PostLayout"})
                notes.push_back("Rebuild " + name + " " + phase);
        if (graphic)
            for (const char* phase : {"PreRender", "LatePreRender"})
                notes.push_back("Rebuild " + name + " " + phase);
        return notes;
    }
};

TEST_F(UiCanvasUpdateRegistryTest, AnElementQueuedTwiceIsRebuiltOncePerPhase)
{
    Ref<IUiCanvasElement> element = Element("Twice");
    Registry::QueueLayoutRebuild(element.Get());
    Registry::QueueLayoutRebuild(element.Get());
    Registry::QueueGraphicRebuild(element.Get());
    Registry::QueueGraphicRebuild(element.Get());
    Frame();
    EXPECT_EQ(uitest::Notes(), AllPhases("Twice"));
    uitest::Notes().clear();
    Frame();  // both queues were emptied
    EXPECT_EQ(uitest::Notes(), Notes{});
    EXPECT_FALSE(Registry::IsRunningLayoutPass());
    EXPECT_FALSE(Registry::IsRunningGraphicPass());
}

TEST_F(UiCanvasUpdateRegistryTest, TheLayoutPassesVisitShallowerElementsFirst)
{
    Ref<IUiCanvasElement> deep = Element("Three", 3);
    Ref<IUiCanvasElement> shallow = Element("One", 1);
    Ref<IUiCanvasElement> middle = Element("Two", 2);
    for (IUiCanvasElement* element : {deep.Get(), shallow.Get(), middle.Get()})
        Registry::QueueLayoutRebuild(element);
    Frame();
    Notes expected;
    for (const char* phase : {"PreLayout", "Layout", "PostLayout"})
        for (const char* name : {"One", "Two", "Three"})
            expected.push_back(std::string("Rebuild ") + name + " " + phase);
    EXPECT_EQ(uitest::Notes(), expected);
}

TEST_F(UiCanvasUpdateRegistryTest, QueueingDuringThePasses)
{
    Ref<IUiCanvasElement> first = Element("First");
    Ref<IUiCanvasElement> late = Element("Late");
    Ref<IUiCanvasElement> graphic = Element("Graphic");
    uitest::UiTestElementBehaviour::s_Hook = [&](uitest::UiTestElementBehaviour* self, UiCanvasUpdatePhase phase) {
        if (reinterpret_cast<IUiCanvasElement*>(self) != first.Get())
            return;
        if (phase == UiCanvasUpdatePhase::Layout)
        {
            Registry::QueueLayoutRebuild(late.Get());       // reached in the rest of this pass
            Registry::QueueGraphicRebuild(graphic.Get());   // rebuilt in this frame's graphic passes
        }
        if (phase == UiCanvasUpdatePhase::PreRender)
            Registry::QueueGraphicRebuild(late.Get());      // refused: the graphic passes run
    };
    Registry::QueueLayoutRebuild(first.Get());
    Registry::QueueGraphicRebuild(first.Get());
    Frame();
    const Notes expected{"Rebuild First PreLayout", "Rebuild First Layout",       "Rebuild Late Layout",
                         "Rebuild First PostLayout", "Rebuild Late PostLayout",   "Rebuild First PreRender",
                         "Rebuild Graphic PreRender", "Rebuild First LatePreRender", "Rebuild Graphic LatePreRender"};
    EXPECT_EQ(uitest::Notes(), expected);
    size_t refused = 0;
    for (const std::string& message : log.messages)
        refused += message.find("for graphic rebuild while the graphic rebuild passes run") != std::string::npos;
    EXPECT_EQ(refused, 1u);
    uitest::Notes().clear();
    uitest::UiTestElementBehaviour::s_Hook = nullptr;
    Frame();
    EXPECT_EQ(uitest::Notes(), Notes{});
}

TEST_F(UiCanvasUpdateRegistryTest, UnqueueingDuringTheLayoutPassesLeavesOnlyTheGraphicQueue)
{
    Ref<IUiCanvasElement> first = Element("First");
    Ref<IUiCanvasElement> other = Element("Other");
    uitest::UiTestElementBehaviour::s_Hook = [&](uitest::UiTestElementBehaviour* self, UiCanvasUpdatePhase phase) {
        if (reinterpret_cast<IUiCanvasElement*>(self) == first.Get() && phase == UiCanvasUpdatePhase::PreLayout)
            Registry::UnqueueElement(other.Get());
    };
    Registry::QueueLayoutRebuild(first.Get());
    Registry::QueueLayoutRebuild(other.Get());
    Registry::QueueGraphicRebuild(other.Get());
    Frame();
    size_t refused = 0;
    for (const std::string& message : log.messages)
        refused += message.find("off a rebuild queue while the passes over it run") != std::string::npos;
    EXPECT_EQ(refused, 1u);
    Notes otherNotes;
    for (const std::string& note : uitest::Notes())
        if (note.find("Other") != std::string::npos)
            otherNotes.push_back(note);
    EXPECT_EQ(otherNotes, AllPhases("Other", true, false));
}

TEST_F(UiCanvasUpdateRegistryTest, DestroyedElementsArePurgedAndPlainObjectsAlwaysRebuilt)
{
    Orvel::GameObject* doomedObject = nullptr;
    Ref<IUiCanvasElement> doomed = Element("Doomed", 0, &doomedObject);
    Ref<uitest::UiTestPlainElement> plain = managed::New<uitest::UiTestPlainElement>();
    plain->m_Name = System::String::New("Plain");
    Orvel::GameObject* holder = NewGameObject("Plain Holder", true);
    plain->m_Transform = Ref<OrvelEngine::Transform>(
        reinterpret_cast<OrvelEngine::Transform*>(ScriptingWrapperFor(holder->GetTransform())));
    auto* plainElement = reinterpret_cast<IUiCanvasElement*>(plain.Get());
    Registry::QueueLayoutRebuild(doomed.Get());
    Registry::QueueGraphicRebuild(doomed.Get());
    Registry::QueueLayoutRebuild(plainElement);
    Registry::QueueGraphicRebuild(plainElement);
    Orvel::DestroyObjectFully(doomedObject, false);
    Frame();
    EXPECT_EQ(uitest::Notes(), AllPhases("Plain"));
}

TEST_F(UiCanvasUpdateRegistryTest, AThrowingRebuildIsLoggedAndGetsTheLaterPhases)
{
    Ref<IUiCanvasElement> thrower = Element("Thrower");
    uitest::UiTestElementBehaviour::s_Hook = [](uitest::UiTestElementBehaviour*, UiCanvasUpdatePhase phase) {
        if (phase == UiCanvasUpdatePhase::PreLayout)
            managed::RaiseInvalidOperation("a rebuild that fails");
    };
    Registry::QueueLayoutRebuild(thrower.Get());
    uitest::LoggedLines logged;
    Frame();
    EXPECT_EQ(uitest::Notes(), AllPhases("Thrower", true, false));
    EXPECT_EQ(logged.Containing("a rebuild that fails"), 1u);
    EXPECT_FALSE(Registry::IsRunningLayoutPass());
    EXPECT_FALSE(Registry::IsRunningGraphicPass());
}
} // namespace
