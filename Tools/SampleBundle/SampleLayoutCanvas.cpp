#include "Tools/SampleBundle/SampleLayoutCanvas.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleCanvasElements.h"
#include "Tools/SampleBundle/SampleCanvasUIBodies.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelayoutcanvas
{
namespace
{
using samplecanvasui::RectLayout;
using samplescript::FieldValue;
using samplescript::FieldValues;

using samplecanvaselements::Floats2;
using samplecanvaselements::Part;
using samplecanvaselements::Renderer;

constexpr int32_t kFirstID = 41600;
constexpr int32_t kLastID = 41799;

// The script assets, first in the range.
enum Script : int32_t
{
    kScalerScript,
    kReportScript,
    kVerticalScript,
    kHorizontalScript,
    kGridScript,
    kFitterScript,
    kAspectScript,
    kElementScript,
    kScriptCount,
};
const std::vector<samplecanvaselements::ScriptClass> kScripts = {
    {"UiCanvasScaler", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"SampleLayoutReport", "", "Assembly-CSharp.dll"},
    {"UiVerticalLayoutGroup", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiHorizontalLayoutGroup", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiGridLayoutGroup", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiContentSizeFitter", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiAspectRatioFitter", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiLayoutElement", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
};

FieldValue Offset(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    return [=](ObjectBodyWriter& body) { body.Int32(left).Int32(right).Int32(top).Int32(bottom); };
}

Part Behaviour(int32_t script, const char* fullName, FieldValues values)
{
    return samplecanvaselements::Behaviour(kFirstID + script, fullName, std::move(values));
}

// Anchored at the parent's upper left corner, pivot there too: x right and y down from that corner.
RectLayout FromUpperLeft(float x, float y, float width, float height)
{
    RectLayout layout;
    layout.anchorMin[0] = layout.anchorMax[0] = 0.0f;
    layout.anchorMin[1] = layout.anchorMax[1] = 1.0f;
    layout.pivot[0] = 0.0f;
    layout.pivot[1] = 1.0f;
    layout.anchored[0] = x;
    layout.anchored[1] = -y;
    layout.sizeDelta[0] = width;
    layout.sizeDelta[1] = height;
    return layout;
}

Part Linear(bool vertical, int32_t padding, float spacing, bool expand)
{
    return Behaviour(vertical ? kVerticalScript : kHorizontalScript,
                     vertical ? "OrvelEngine.UI.UiVerticalLayoutGroup" : "OrvelEngine.UI.UiHorizontalLayoutGroup",
                     {{"m_Padding", Offset(padding, padding, padding, padding)},
                      {"m_Spacing", samplescript::Float(spacing)},
                      {"m_ExpandChildWidth", samplescript::Flag(expand)},
                      {"m_ExpandChildHeight", samplescript::Flag(expand)}});
}

class Builder
{
public:
    explicit Builder(int32_t quadsScript)
        : m_QuadsScript(quadsScript), m_Elements(kFirstID, kLastID, kScripts, "layout canvas")
    {
    }

    int32_t Add(const std::string& name, const RectLayout& layout, int32_t parent, std::vector<Part> parts)
    {
        return m_Elements.Add(name, layout, parent, std::move(parts));
    }

    // A cell drawing one quad of its colour, with more parts when given.
    int32_t Cell(const std::string& name, int32_t parent, const float colour[4], std::vector<Part> more = {},
                 const RectLayout& place = RectLayout())
    {
        std::vector<Part> parts{Renderer()};
        const int32_t quads = m_QuadsScript;
        float copy[4] = {colour[0], colour[1], colour[2], colour[3]};
        parts.push_back(Part{samplecanvaselements::kBehaviourClass,
                             [quads, copy](std::vector<uint8_t>& body, int32_t gameObject) {
                                 body = samplecanvasui::CanvasUIQuadsBody(gameObject, copy, 0, quads);
                                 return true;
                             }});
        for (Part& part : more)
            parts.push_back(std::move(part));
        return Add(name, place, parent, std::move(parts));
    }

    bool Write(SerializedFileWriter& file) { return m_Elements.Write(file); }

private:
    int32_t m_QuadsScript;
    samplecanvaselements::ElementList m_Elements;
};

} // namespace

bool AddLayoutCanvas(SerializedFileWriter& file, int32_t quadsScript)
{
    Builder layout(quadsScript);
    const FieldValues scaler{{"m_ScaleMode", samplescript::Int(1)},
                             {"m_ReferencePixelsPerUnit", samplescript::Float(100.0f)},
                             {"m_PixelScaleFactor", samplescript::Float(1.0f)},
                             {"m_DesignResolution", Floats2(800.0f, 600.0f)},
                             {"m_ScreenMatchMode", samplescript::Int(0)},
                             {"m_WidthHeightBlend", samplescript::Float(0.5f)},
                             {"m_PhysicalUnit", samplescript::Int(3)},
                             {"m_FallbackDpi", samplescript::Float(96.0f)},
                             {"m_SpriteDpi", samplescript::Float(96.0f)},
                             {"m_DynamicBitmapPixelsPerUnit", samplescript::Float(1.0f)}};
    const int32_t root = layout.Add(
        "Layout Canvas", RectLayout(), -1,
        {samplecanvaselements::RootCanvas(0, 1),
         Behaviour(kScalerScript, "OrvelEngine.UI.UiCanvasScaler", scaler),
         Behaviour(kReportScript, "SampleLayoutReport", {{"m_ReportFrame", samplescript::Int(kReportFrame)}})});

    const int32_t column = layout.Add("Layout Column",
                                      FromUpperLeft(kColumnPlace[0], kColumnPlace[1], kColumnPlace[2], kColumnPlace[3]),
                                      root, {Linear(true, 0, kSpacing, true)});
    for (int32_t r = 0; r < 3; ++r)
    {
        const int32_t row = layout.Add("Row " + std::to_string(r + 1), RectLayout(), column, {Linear(false, 0, kSpacing, true)});
        for (int32_t c = 0; c < 3; ++c)
        {
            std::vector<Part> more;
            if (r == 1 && c == 1)
                more.push_back(Behaviour(kElementScript, "OrvelEngine.UI.UiLayoutElement",
                                         {{"m_MinWidth", samplescript::Float(-1.0f)},
                                          {"m_MinHeight", samplescript::Float(-1.0f)},
                                          {"m_PreferredWidth", samplescript::Float(-1.0f)},
                                          {"m_PreferredHeight", samplescript::Float(-1.0f)},
                                          {"m_FlexibleWidth", samplescript::Float(kWideCellFlexibility)},
                                          {"m_FlexibleHeight", samplescript::Float(-1.0f)}}));
            layout.Cell("Cell " + std::to_string(r + 1) + "." + std::to_string(c + 1), row, kRowColours[r][c],
                        std::move(more));
        }
    }

    const int32_t grid = layout.Add(
        "Layout Grid", FromUpperLeft(kGridPlace[0], kGridPlace[1], kGridPlace[2], kGridPlace[3]), root,
        {Behaviour(kGridScript, "OrvelEngine.UI.UiGridLayoutGroup",
                   {{"m_Padding", Offset(0, 0, 0, 0)},
                    {"m_CellSize", Floats2(kGridCell, kGridCell)},
                    {"m_Spacing", Floats2(kSpacing, kSpacing)},
                    {"m_FixedCount", samplescript::Int(2)}})});
    for (int32_t i = 0; i < 5; ++i)
        layout.Cell("Grid Cell " + std::to_string(i + 1), grid, kGridColour);

    const int32_t fitted = layout.Add(
        "Fitted Row", FromUpperLeft(kFittedRowPlace[0], kFittedRowPlace[1], 100.0f, 100.0f), root,
        {Linear(false, kFittedPadding, kSpacing, false),
         Behaviour(kFitterScript, "OrvelEngine.UI.UiContentSizeFitter",
                   {{"m_WidthFit", samplescript::Int(2)}, {"m_HeightFit", samplescript::Int(2)}})});
    for (int32_t i = 0; i < 2; ++i)
        layout.Cell("Fitted Cell " + std::to_string(i + 1), fitted, kFittedColour,
                    {Behaviour(kElementScript, "OrvelEngine.UI.UiLayoutElement",
                               {{"m_MinWidth", samplescript::Float(-1.0f)},
                                {"m_MinHeight", samplescript::Float(-1.0f)},
                                {"m_PreferredWidth", samplescript::Float(kFittedCells[i][0])},
                                {"m_PreferredHeight", samplescript::Float(kFittedCells[i][1])},
                                {"m_FlexibleWidth", samplescript::Float(-1.0f)},
                                {"m_FlexibleHeight", samplescript::Float(-1.0f)}})});

    std::vector<Part> aspect{Behaviour(kAspectScript, "OrvelEngine.UI.UiAspectRatioFitter",
                                       {{"m_AspectRule", samplescript::Int(1)},
                                        {"m_AspectRatio", samplescript::Float(kAspectRatio)}})};
    layout.Cell("Aspect Box", root, kAspectColour, std::move(aspect),
                FromUpperLeft(kAspectPlace[0], kAspectPlace[1], kAspectPlace[2], 40.0f));
    return layout.Write(file);
}
} // namespace samplelayoutcanvas
