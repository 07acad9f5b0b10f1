// The layout's size queries (highest priority, then largest value; negative values, disabled elements and missing
// rects give nothing), the roots that marking finds, and the four passes of a rebuild: inputs bottom-up, controllers
// top-down with self controllers first, widths settled before heights, subtrees without elements or controllers
// left out.
#include <algorithm>
#include <string>
#include <vector>

#include "ScriptAPI/UI/UiLayoutRebuilder.h"
#include "ScriptAPI/UI/UiLayoutUtility.h"
#include "ScriptAPI/UI/UiLinearLayoutGroup.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestScripts.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiHorizontalLayoutGroup;
using OrvelEngine::UI::UiLayoutRebuilder;
using OrvelEngine::UI::UiLayoutUtility;
using OrvelEngine::UI::UiVerticalLayoutGroup;
using uitest::UiTestLayoutElement;
using Names = std::vector<std::string>;

using UiLayoutRebuilderTest = uitest::UiLayoutTest;

TEST_F(UiLayoutRebuilderTest, ThePropertyOfTheHighestPriorityAndThenTheLargestValueWins)
{
    struct Case
    {
        const char* what;
        float firstPreferred;
        int32_t firstPriority;
        bool firstEnabled;
        float secondPreferred;
        float expected;
    };
    const Case cases[] = {
        {"equal priority: the larger", 50.0f, 0, true, 80.0f, 80.0f},
        {"the higher priority, though smaller", 50.0f, 1, true, 80.0f, 50.0f},
        {"a disabled element gives nothing", 500.0f, 2, false, 80.0f, 80.0f},
        {"a negative value gives nothing", -1.0f, 5, true, 80.0f, 80.0f},
    };
    for (const Case& c : cases)
    {
        Orvel::GameObject* object = Element(c.what);
        Ref<UiTestLayoutElement> first = Add<UiTestLayoutElement>(object);
        Ref<UiTestLayoutElement> second = Add<UiTestLayoutElement>(object);
        first->Set(-1.0f, c.firstPreferred, -1.0f, c.firstPriority);
        first->set_enabled(c.firstEnabled);
        second->Set(-1.0f, c.secondPreferred, -1.0f, 0);
        EXPECT_EQ(UiLayoutUtility::PreferredWidthOf(Rect(object).Get()), c.expected) << c.what;
        EXPECT_EQ(UiLayoutUtility::PreferredSizeOf(Rect(object).Get(), 1), c.expected) << c.what;
    }
}

// The three sizes of an axis from one search agree with the three queries, each property won on its own.
TEST_F(UiLayoutRebuilderTest, TheSizesOfAnAxisFromOneSearchAreTheThreeQueries)
{
    struct Published
    {
        float min, preferred, flexible;
        int32_t priority;
        bool enabled;
    };
    struct Case
    {
        const char* what;
        std::vector<Published> elements;
    };
    const Case cases[] = {
        {"none", {}},
        {"one, minimum above preferred", {{90.0f, 40.0f, 2.0f, 0, true}}},
        {"each won by another",
         {{30.0f, -1.0f, -1.0f, 2, true}, {10.0f, 70.0f, -1.0f, 1, true}, {-1.0f, 20.0f, 4.0f, 0, true}}},
        {"the disabled one left out", {{500.0f, 500.0f, 9.0f, 3, false}, {5.0f, 60.0f, 1.0f, 0, true}}},
    };
    for (const Case& c : cases)
    {
        Orvel::GameObject* object = Element(c.what);
        for (const Published& e : c.elements)
        {
            Ref<UiTestLayoutElement> element = Add<UiTestLayoutElement>(object);
            element->Set(e.min, e.preferred, e.flexible, e.priority);
            element->set_enabled(e.enabled);
        }
        Ref<OrvelEngine::RectTransform> rect = Rect(object);
        for (int32_t axis : {0, 1})
        {
            const UiLayoutUtility::AxisSizes sizes = UiLayoutUtility::SizesAlong(rect.Get(), axis);
            EXPECT_EQ(sizes.min, UiLayoutUtility::MinSizeOf(rect.Get(), axis)) << c.what;
            EXPECT_EQ(sizes.preferred, UiLayoutUtility::PreferredSizeOf(rect.Get(), axis)) << c.what;
            EXPECT_EQ(sizes.flexible, UiLayoutUtility::FlexibleSizeOf(rect.Get(), axis)) << c.what;
        }
    }
    const UiLayoutUtility::AxisSizes missing = UiLayoutUtility::SizesAlong(nullptr, 0);
    EXPECT_EQ(missing.min + missing.preferred + missing.flexible, 0.0f);
}

TEST_F(UiLayoutRebuilderTest, PreferredIsNeverBelowMinimumAndAMissingRectGivesZero)
{
    Orvel::GameObject* object = Element("Wide minimum");
    Ref<UiTestLayoutElement> element = Add<UiTestLayoutElement>(object);
    element->Set(120.0f, 50.0f, 3.0f);
    Ref<OrvelEngine::RectTransform> rect = Rect(object);
    EXPECT_EQ(UiLayoutUtility::MinWidthOf(rect.Get()), 120.0f);
    EXPECT_EQ(UiLayoutUtility::PreferredWidthOf(rect.Get()), 120.0f);
    EXPECT_EQ(UiLayoutUtility::FlexibleHeightOf(rect.Get()), 3.0f);
    Ref<OrvelEngine::Component> source;
    EXPECT_EQ(UiLayoutUtility::ResolveLayoutProperty(rect.Get(), &UiLayoutUtility::SelectMinWidth, 7.0f, source), 120.0f);
    EXPECT_EQ(reinterpret_cast<void*>(source.Get()), reinterpret_cast<void*>(element.Get()));

    Orvel::GameObject* bare = Element("No elements");
    EXPECT_EQ(UiLayoutUtility::ResolveLayoutProperty(Rect(bare).Get(), &UiLayoutUtility::SelectMinWidth, 7.0f, source),
              7.0f);
    EXPECT_EQ(source, nullptr);
    for (int32_t axis : {0, 1})
    {
        EXPECT_EQ(UiLayoutUtility::MinSizeOf(nullptr, axis), 0.0f);
        EXPECT_EQ(UiLayoutUtility::PreferredSizeOf(nullptr, axis), 0.0f);
        EXPECT_EQ(UiLayoutUtility::FlexibleSizeOf(nullptr, axis), 0.0f);
    }
    EXPECT_EQ(UiLayoutUtility::ResolveLayoutProperty(nullptr, &UiLayoutUtility::SelectMinWidth, 7.0f), 0.0f);
}

TEST_F(UiLayoutRebuilderTest, MarkingFindsTheOutermostEnabledGroupAsRoot)
{
    Orvel::GameObject* lone = Element("Lone");
    Add<UiTestLayoutElement>(lone);
    Frame();
    UiLayoutRebuilder::MarkForRebuild(Rect(lone).Get());
    EXPECT_EQ(QueuedRoots(), Names{}) << "an element without a controller or a group above";
    UiLayoutRebuilder::MarkForRebuild(nullptr);
    EXPECT_EQ(QueuedRoots(), Names{});

    Orvel::GameObject* outer = Element("Outer", nullptr, 300.0f, 300.0f);
    Ref<UiVerticalLayoutGroup> outerGroup = Add<UiVerticalLayoutGroup>(outer);
    Orvel::GameObject* inner = Element("Inner", outer);
    Add<UiHorizontalLayoutGroup>(inner);
    Orvel::GameObject* leaf = Element("Leaf", inner);
    Frame();
    UiLayoutRebuilder::MarkForRebuild(Rect(leaf).Get());
    UiLayoutRebuilder::MarkForRebuild(Rect(inner).Get());  // the same root: one rebuild
    EXPECT_EQ(QueuedRoots(), Names{"Outer"});
    Frame();

    // The inner group is placed by the outer one: its new size marks nothing; the root's does.
    Rect(inner)->set_sizeDelta(OrvelEngine::Vector2(77.0f, 66.0f));
    EXPECT_EQ(QueuedRoots(), Names{});
    Rect(outer)->set_sizeDelta(OrvelEngine::Vector2(310.0f, 300.0f));
    EXPECT_EQ(QueuedRoots(), Names{"Outer"});
    Frame();

    outerGroup->set_enabled(false);
    Frame();
    UiLayoutRebuilder::MarkForRebuild(Rect(leaf).Get());
    EXPECT_EQ(QueuedRoots(), Names{"Inner"});
}

TEST_F(UiLayoutRebuilderTest, ARebuilderEqualsAnotherOfTheSameRootAndNamesIt)
{
    Orvel::GameObject* a = Element("Root A");
    Orvel::GameObject* b = Element("Root B");
    Ref<System::Object> first = managed::Box(UiLayoutRebuilder::For(Rect(a).Get()));
    Ref<System::Object> again = managed::Box(UiLayoutRebuilder::For(Rect(a).Get()));
    Ref<System::Object> other = managed::Box(UiLayoutRebuilder::For(Rect(b).Get()));
    EXPECT_TRUE(first->Equals(again.Get()));
    EXPECT_FALSE(first->Equals(other.Get()));
    EXPECT_EQ(first->GetHashCode(), again->GetHashCode());
    EXPECT_EQ(first->ToString()->ToUtf8(), "(Layout Rebuilder for) Root A");
    auto* element = reinterpret_cast<OrvelEngine::UI::IUiCanvasElement*>(first.Get());
    EXPECT_FALSE(element->IsDestroyed());
    Ref<System::Object> none = managed::Box(UiLayoutRebuilder::For(nullptr));
    EXPECT_TRUE(reinterpret_cast<OrvelEngine::UI::IUiCanvasElement*>(none.Get())->IsDestroyed());
}

TEST_F(UiLayoutRebuilderTest, InputsGoBottomUpControllersTopDownAndBareObjectsStopTheirPass)
{
    Orvel::GameObject* root = Element("Root");
    Add<UiTestLayoutElement>(root);
    Add<uitest::UiTestLayoutController>(root);
    Add<uitest::UiTestSelfController>(root);
    Orvel::GameObject* bare = Element("Bare", root);  // a controller, no element: inputs stop here
    Add<uitest::UiTestLayoutController>(bare);
    Orvel::GameObject* deep = Element("Deep", bare);
    Add<UiTestLayoutElement>(deep);
    Add<uitest::UiTestLayoutController>(deep);
    Orvel::GameObject* plain = Element("Plain", root);  // an element, no controller: controllers stop here
    Add<UiTestLayoutElement>(plain);
    Orvel::GameObject* under = Element("Under", plain);
    Add<UiTestLayoutElement>(under);
    Add<uitest::UiTestLayoutController>(under);
    Frame();
    uitest::Notes().clear();
    UiLayoutRebuilder::MarkForRebuild(Rect(root).Get());
    Frame();
    const Names expected{"Input H Under", "Input H Plain", "Input H Root", "Self H Root",   "Apply H Root",
                         "Apply H Bare",  "Apply H Deep",  "Input V Under", "Input V Plain", "Input V Root",
                         "Self V Root",   "Apply V Root",  "Apply V Bare",  "Apply V Deep"};
    EXPECT_EQ(uitest::Notes(), expected);
}

// Rebuilds keep what they found on each object, but not past a change: an element a controller adds while the
// widths are applied is found by the heights' pass, one added between rebuilds by the next rebuild.
TEST_F(UiLayoutRebuilderTest, AnElementAddedDuringOrBetweenRebuildsTakesPartInTheNextPass)
{
    Orvel::GameObject* root = Element("Root");
    Add<UiTestLayoutElement>(root);
    Element("Child", root);
    Orvel::GameObject* later = Element("Later", root);
    Frame();
    Add<uitest::UiTestElementGivingController>(root);
    uitest::Notes().clear();
    UiLayoutRebuilder::MarkForRebuild(Rect(root).Get());
    Frame();
    EXPECT_EQ(uitest::Notes(), (Names{"Input H Root", "Input V Child", "Input V Root"}));

    Add<UiTestLayoutElement>(later);
    uitest::Notes().clear();
    UiLayoutRebuilder::MarkForRebuild(Rect(root).Get());
    Frame();
    EXPECT_EQ(uitest::Notes(), (Names{"Input H Child", "Input H Later", "Input H Root", "Input V Child",
                                      "Input V Later", "Input V Root"}));
}

// The passes read each object's components where the searches keep them; every one is still called when the kept
// answers are dropped by a change in an earlier one's pass (the next search finds the stamp moved), and when they
// outgrow their store while an object's children are searched.
TEST_F(UiLayoutRebuilderTest, EveryComponentOfAnObjectIsCalledThoughTheKeptAnswersAreDroppedOrMovedMeanwhile)
{
    Orvel::GameObject* root = Element("Root");
    Element("Child", root);
    Ref<uitest::UiTestElementGivingController> giving = Add<uitest::UiTestElementGivingController>(root);
    giving->m_MeasureAfter = true;
    Add<uitest::UiTestLayoutController>(root);
    Frame();
    Orvel::GameObject* wide = Element("Wide");
    Add<UiTestLayoutElement>(wide);
    Add<UiTestLayoutElement>(wide);
    Add<uitest::UiTestLayoutController>(wide);
    constexpr int kChildren = 600;  // more answers than the store first holds
    for (int i = 0; i < kChildren; ++i)
        Add<UiTestLayoutElement>(Element("Cell", wide));
    uitest::Notes().clear();
    UiLayoutRebuilder::MarkForRebuild(Rect(root).Get());
    UiLayoutRebuilder::MarkForRebuild(Rect(wide).Get());
    Frame();
    const Names& notes = uitest::Notes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Apply H Root"), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Apply V Root"), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Input H Cell"), kChildren);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Input H Wide"), 2);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Input V Wide"), 2);
}

TEST_F(UiLayoutRebuilderTest, AHeightThatDependsOnTheWidthSeesTheFinalWidth)
{
    Orvel::GameObject* column = Element("Column", nullptr, 300.0f, 200.0f);
    Ref<UiVerticalLayoutGroup> group = Add<UiVerticalLayoutGroup>(column);
    group->set_expandChildHeight(false);
    Orvel::GameObject* text = Element("Text", column);  // 100 wide until the group places it
    Ref<uitest::UiTestWrappingElement> wrapping = Add<uitest::UiTestWrappingElement>(text);
    Frame();
    EXPECT_EQ(wrapping->m_SeenWidth, 300.0f);
    EXPECT_EQ(Placed(text), (std::vector<float>{0.0f, 0.0f, 300.0f, 20.0f}));
}
} // namespace
