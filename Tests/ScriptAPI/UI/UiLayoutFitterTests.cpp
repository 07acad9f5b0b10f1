// The content size fitter (minimum or preferred size of its object, anchors kept, both axes off untouched), the
// aspect ratio fitter (one side from the other, fitting inside or covering the parent, a ratio of 0 or below
// leaving the rect alone) and the layout element (its priority over a group's totals, ignoring the layout).
#include <cmath>
#include <limits>
#include <vector>

#include "ScriptAPI/UI/UiLayoutFitters.h"
#include "ScriptAPI/UI/UiLayoutUtility.h"
#include "ScriptAPI/UI/UiLinearLayoutGroup.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestScripts.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiAspectMode;
using OrvelEngine::UI::UiAspectRatioFitter;
using OrvelEngine::UI::UiContentSizeFitter;
using OrvelEngine::UI::UiFitMode;
using OrvelEngine::UI::UiHorizontalLayoutGroup;
using OrvelEngine::UI::UiLayoutElement;
using OrvelEngine::UI::UiLayoutUtility;

class UiLayoutFitterTest : public uitest::UiLayoutTest
{
protected:
    // A row group of three children (minimum 20, 30, 30; preferred 100 each; spacing 10): minimum 100, preferred 320.
    Orvel::GameObject* Row(const char* name)
    {
        Orvel::GameObject* row = Element(name, nullptr, 50.0f, 40.0f);
        Add<UiHorizontalLayoutGroup>(row)->set_spacing(10.0f);
        const float minimums[3] = {20.0f, 30.0f, 30.0f};
        for (float min : minimums)
            Add<uitest::UiTestLayoutElement>(Element("Cell", row))->Set(min, 100.0f, -1.0f);
        return row;
    }
    static Vector2 Size(Orvel::GameObject* element)
    {
        const OrvelEngine::Rect r = Rect(element)->get_rect();
        return Vector2(r.width, r.height);
    }
};

TEST_F(UiLayoutFitterTest, AContentSizeFitterTakesThePreferredOrMinimumSizeOfItsObject)
{
    struct Case
    {
        UiFitMode width, height;
        float expectedWidth, expectedHeight;
    };
    const Case cases[] = {{UiFitMode::Preferred, UiFitMode::Off, 320.0f, 40.0f},
                          {UiFitMode::Minimum, UiFitMode::Off, 100.0f, 40.0f},
                          {UiFitMode::Off, UiFitMode::Preferred, 50.0f, 100.0f},
                          {UiFitMode::Off, UiFitMode::Off, 50.0f, 40.0f}};
    for (const Case& c : cases)
    {
        Orvel::GameObject* row = Row("Fitted");
        Ref<UiContentSizeFitter> fitter = Add<UiContentSizeFitter>(row);
        fitter->set_widthFit(c.width);
        fitter->set_heightFit(c.height);
        Frame();
        EXPECT_EQ(Size(row).x, c.expectedWidth) << int(c.width) << "," << int(c.height);
        EXPECT_EQ(Size(row).y, c.expectedHeight) << int(c.width) << "," << int(c.height);
        EXPECT_EQ(Rect(row)->get_anchorMin().x, 0.5f);  // anchors kept
        EXPECT_EQ(Rect(row)->get_anchoredPosition().x, 0.0f);
    }
}

TEST_F(UiLayoutFitterTest, AnAspectRatioFitterDerivesOneSideOrFitsItsParent)
{
    Orvel::GameObject* lone = Element("Lone", nullptr, 300.0f, 300.0f);
    Ref<UiAspectRatioFitter> fitter = Add<UiAspectRatioFitter>(lone);
    fitter->set_aspectRatio(2.0f);
    fitter->set_aspectRule(UiAspectMode::WidthDrivesHeight);
    EXPECT_EQ(Size(lone).y, 150.0f);
    Orvel::GameObject* tall = Element("Tall", nullptr, 300.0f, 300.0f);
    Ref<UiAspectRatioFitter> byHeight = Add<UiAspectRatioFitter>(tall);
    byHeight->set_aspectRule(UiAspectMode::HeightDrivesWidth);
    byHeight->set_aspectRatio(0.5f);
    EXPECT_EQ(Size(tall), Vector2(150.0f, 300.0f));

    struct Case
    {
        UiAspectMode mode;
        Vector2 size, sizeDelta;
    };
    const Case cases[] = {{UiAspectMode::FitInsideParent, Vector2(400.0f, 200.0f), Vector2(0.0f, -100.0f)},
                          {UiAspectMode::CoverParent, Vector2(600.0f, 300.0f), Vector2(200.0f, 0.0f)}};
    for (const Case& c : cases)
    {
        Orvel::GameObject* parent = Element("Parent", nullptr, 400.0f, 300.0f);
        Orvel::GameObject* child = Element("Child", parent);
        Ref<UiAspectRatioFitter> fit = Add<UiAspectRatioFitter>(child);
        fit->set_aspectRatio(2.0f);
        fit->set_aspectRule(c.mode);
        EXPECT_EQ(Size(child), c.size) << int(c.mode);
        EXPECT_EQ(Rect(child)->get_sizeDelta(), c.sizeDelta) << int(c.mode);
        EXPECT_EQ(Rect(child)->get_anchorMin(), Vector2(0.0f, 0.0f));
        EXPECT_EQ(Rect(child)->get_anchorMax(), Vector2(1.0f, 1.0f));
        EXPECT_EQ(Rect(child)->get_anchoredPosition(), Vector2(0.0f, 0.0f));
        // Without a rect parent the parent counts as nothing: the rect collapses.
        Orvel::GameObject* orphanObject = Element("Orphan");
        Ref<UiAspectRatioFitter> orphan = Add<UiAspectRatioFitter>(orphanObject);
        orphan->set_aspectRatio(2.0f);
        orphan->set_aspectRule(c.mode);
        EXPECT_EQ(Size(orphanObject), Vector2(0.0f, 0.0f)) << int(c.mode);
    }
}

TEST_F(UiLayoutFitterTest, ARatioOfZeroOrBelowLeavesTheRectAsItWas)
{
    for (float ratio : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        Orvel::GameObject* parent = Element("Parent", nullptr, 400.0f, 300.0f);
        Orvel::GameObject* child = Element("Child", parent, 120.0f, 90.0f);
        Ref<UiAspectRatioFitter> fitter = Add<UiAspectRatioFitter>(child);
        fitter->set_aspectRatio(ratio);
        for (UiAspectMode mode : {UiAspectMode::WidthDrivesHeight, UiAspectMode::HeightDrivesWidth,
                                  UiAspectMode::FitInsideParent, UiAspectMode::CoverParent})
        {
            fitter->set_aspectRule(mode);
            EXPECT_EQ(Size(child), Vector2(120.0f, 90.0f)) << ratio << " " << int(mode);
        }
    }
}

TEST_F(UiLayoutFitterTest, ALayoutElementWinsOverAGroupAndCanLeaveTheLayout)
{
    Orvel::GameObject* row = Row("Row");
    Ref<UiLayoutElement> element = Add<UiLayoutElement>(row);
    element->set_minWidth(50.0f);
    Frame();
    Ref<OrvelEngine::RectTransform> rect = Rect(row);
    EXPECT_EQ(UiLayoutUtility::MinWidthOf(rect.Get()), 50.0f);         // the element's, by priority
    EXPECT_EQ(UiLayoutUtility::PreferredWidthOf(rect.Get()), 320.0f);  // the rest from the group
    element->set_preferredWidth(200.0f);
    EXPECT_EQ(UiLayoutUtility::PreferredWidthOf(rect.Get()), 200.0f);
    element->set_enabled(false);
    EXPECT_EQ(UiLayoutUtility::PreferredWidthOf(rect.Get()), 320.0f);
}
} // namespace
