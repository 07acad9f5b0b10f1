#include "Tools/SampleBundle/SampleCanvasEvents.h"

#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleCanvasElements.h"
#include "Tools/SerializedFileWriter/EngineEventBodies.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvasevents
{
namespace
{
using samplecanvaselements::Behaviour;
using samplecanvaselements::Centred;
using samplecanvaselements::Floats4;
using samplecanvaselements::Part;
using samplecanvaselements::Reference;
using samplecanvaselements::Renderer;
using samplescript::FieldValues;

enum Script : int32_t
{
    kImageScript,
    kRaycasterScript,
    kEventSystemScript,
    kTouchModuleScript,
    kStandaloneModuleScript,
    kTriggerScript,
    kReportScript,
    kScriptCount,
};
const std::vector<samplecanvaselements::ScriptClass> kScripts = {
    {"UiImage", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiGraphicRaycaster", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiEventSystem", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiTouchInputModule", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiStandaloneInputModule", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiEventTrigger", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"SampleEventReport", "", "Assembly-CSharp.dll"},
};

// The trigger's kind codes (the dispatcher's order) this level listens to.
constexpr int32_t kEnter = 0, kExit = 1, kDown = 2, kUp = 3, kClick = 4, kBeginDrag = 6, kDrag = 7, kEndDrag = 8;

// The element list numbers each element's objects in order: game object, rect transform, then its parts.
class EventsLayout
{
public:
    explicit EventsLayout(samplecanvaselements::ElementList& list) : m_List(list) {}
    int32_t Add(const std::string& name, const samplecanvasui::RectLayout& layout, int32_t parent, std::vector<Part> parts)
    {
        m_Next += 2 + static_cast<int32_t>(parts.size());
        return m_List.Add(name, layout, parent, std::move(parts));
    }
    // The local ID the part at index `part` of the next element will get.
    int32_t NextPartID(int32_t part) const { return m_Next + 2 + part; }

private:
    samplecanvaselements::ElementList& m_List;
    int32_t m_Next = kFirstID + kScriptCount;
};

samplescript::FieldValue EventsText(const char* text)
{
    return [text](ObjectBodyWriter& body) { body.String(text); };
}

// One trigger entry whose saved call gives the event's data to the report's method.
FieldValues Entry(int32_t kind, int32_t report, const char* method)
{
    SavedCallBody call;
    call.targetPathID = report;
    call.methodName = method;
    call.mode = 0;
    return {{"kind", samplescript::Int(kind)},
            {"callback", [=](ObjectBodyWriter& body) {
                 EngineEventBody(body, {call}, "OrvelEngine.UI.UiTriggerEvent, OrvelEngine.UI");
             }}};
}

Part Image(const float colour[4])
{
    return Behaviour(kFirstID + kImageScript, "OrvelEngine.UI.UiImage",
                     {{"color", Floats4(colour[0], colour[1], colour[2], colour[3])},
                      {"sprite", Reference(0)},
                      {"drawCentre", samplescript::Flag(true)},
                      {"fillShape", samplescript::Int(4)},
                      {"fillFraction", samplescript::Float(1.0f)},
                      {"clockwise", samplescript::Flag(true)}});
}

// An image with its report and a trigger whose entries call the report (parts: renderer, image, report, trigger).
void AddReportedImage(EventsLayout& layout, int32_t root, const char* name, const float place[2],
                      const float colour[4], const std::vector<std::pair<int32_t, const char*>>& kinds)
{
    const int32_t report = layout.NextPartID(2);
    std::vector<FieldValues> entries;
    for (const auto& [kind, method] : kinds)
        entries.push_back(Entry(kind, report, method));
    layout.Add(name, Centred(place[0], place[1], kImageSide, kImageSide), root,
               {Renderer(), Image(colour), Behaviour(kFirstID + kReportScript, "SampleEventReport", {}),
                Behaviour(kFirstID + kTriggerScript, "OrvelEngine.UI.UiEventTrigger",
                          {{"entries", samplescript::RecordArray("OrvelEngine.UI.UiEventTriggerEntry", entries)}})});
}
} // namespace

bool AddEventsCanvas(SerializedFileWriter& file)
{
    samplecanvaselements::ElementList list(kFirstID, kLastID, kScripts, "events canvas");
    EventsLayout layout(list);
    const int32_t root = layout.Add(
        "Events", samplecanvasui::RectLayout(), -1,
        {samplecanvaselements::RootCanvas(0, 3),
         Behaviour(kFirstID + kRaycasterScript, "OrvelEngine.UI.UiGraphicRaycaster",
                   {{"ignoreReversedGraphics", samplescript::Flag(true)},
                    {"blockingObjects", samplescript::Int(0)},
                    {"blockingMask", samplescript::Int(-1)}})});
    layout.Add("Event System", samplecanvasui::RectLayout(), -1,
               {Behaviour(kFirstID + kEventSystemScript, "OrvelEngine.UI.UiEventSystem",
                          {{"navigationEventsEnabled", samplescript::Flag(true)},
                           {"dragThreshold", samplescript::Int(5)}}),
                Behaviour(kFirstID + kTouchModuleScript, "OrvelEngine.UI.UiTouchInputModule", {}),
                // Listed after the touches and idle: this device reports no mouse and the module is not let run.
                Behaviour(kFirstID + kStandaloneModuleScript, "OrvelEngine.UI.UiStandaloneInputModule",
                          {{"horizontalAxis", EventsText("Horizontal")},
                           {"verticalAxis", EventsText("Vertical")},
                           {"submitButton", EventsText("Submit")},
                           {"cancelButton", EventsText("Cancel")},
                           {"movesPerSecond", samplescript::Float(10.0f)},
                           {"activateOnDevice", samplescript::Flag(false)}})});
    AddReportedImage(layout, root, "Tap Image", kTapPlace, kTapColour,
                     {{kEnter, "ReportEnter"}, {kDown, "ReportDown"}, {kUp, "ReportUp"}, {kClick, "ReportClick"},
                      {kExit, "ReportExit"}});
    AddReportedImage(layout, root, "Drag Image", kDragPlace, kDragColour,
                     {{kBeginDrag, "ReportBeginDrag"}, {kDrag, "ReportDrag"}, {kEndDrag, "ReportEndDrag"}});
    AddReportedImage(layout, root, "Left Finger", kLeftFingerPlace, kLeftFingerColour,
                     {{kDown, "ReportDown"}, {kUp, "ReportUp"}});
    AddReportedImage(layout, root, "Right Finger", kRightFingerPlace, kRightFingerColour,
                     {{kDown, "ReportDown"}, {kUp, "ReportUp"}});
    return list.Write(file);
}
} // namespace samplecanvasevents
