#include "Tools/SampleBundle/SampleTableEvents.h"

#include <string>

#include "Game/Net/SceneEventController.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableFish.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kEventsBehaviourClass = 114;
// Routes start and end just outside the play area (x 53.34, z 30), so a formation is in view soon after it sets off.
constexpr float kEventsOutX = 60.0f;
constexpr float kEventsOutZ = 38.0f;
constexpr float kEventsRowA[kEventRoutesA] = {12.0f, -12.0f, 24.0f};
constexpr float kEventsColumnStepB = 24.0f;
constexpr float kEventsRowC2Step = 20.0f;
constexpr float kEventsWaveD = 20.0f;
constexpr int32_t kEventsPanelDepth = 30;
constexpr int32_t kEventsLabelWidth = 600, kEventsLabelHeight = 48;

using Points = std::vector<std::array<float, 2>>;

// The routes of one list under the root, named after the list; the nodes in order.
std::vector<TableNode*> EventsRoutes(TableTree& tree, TableNode& root, const char* list, int32_t count,
                                     Points (*points)(int32_t))
{
    std::vector<TableNode*> made;
    for (int32_t i = 0; i < count; ++i)
        made.push_back(&AddTableWaypointPath(tree, root, std::string(list) + std::to_string(i), points(i)));
    return made;
}

// An array of references to the routes' path behaviours.
samplescript::FieldValue EventsRouteList(const std::vector<TableNode*>& routes)
{
    return [routes](ObjectBodyWriter& body) {
        body.Int32(static_cast<int32_t>(routes.size()));
        for (const TableNode* route : routes)
            body.PPtr(0, route->Component(0));
    };
}
} // namespace

Points EventLeadRouteA()
{
    return {{-kEventsOutX, 0.0f}, {0.0f, 0.0f}, {kEventsOutX, 0.0f}};
}

Points EventRouteA(int32_t index)
{
    const float z = kEventsRowA[index];
    return {{-kEventsOutX, z}, {0.0f, z}, {kEventsOutX, z}};
}

Points EventRouteB(int32_t index)
{
    const float x = kEventsColumnStepB * (float(index) - 1.5f);
    return {{x, -kEventsOutZ}, {x, 0.0f}, {x, kEventsOutZ}};
}

Points EventRouteC1(int32_t index)
{
    const float z = index == 0 ? -kEventsOutZ : kEventsOutZ;
    return {{-kEventsOutX, z}, {0.0f, 0.0f}, {kEventsOutX, -z}};
}

Points EventRouteC2(int32_t index)
{
    const float z = kEventsRowC2Step * float(index - 1);
    return {{kEventsOutX, z}, {0.0f, z}, {-kEventsOutX, z}};
}

Points EventRouteD()
{
    return {{-kEventsOutX, -kEventsWaveD}, {-kEventsOutX / 2.0f, kEventsWaveD}, {0.0f, -kEventsWaveD},
            {kEventsOutX / 2.0f, kEventsWaveD}, {kEventsOutX, -kEventsWaveD}};
}

void AddTableSceneEvents(TableTree& tree, TableNode& uiRoot)
{
    TableNode& root = tree.Add(kEventRoutesRoot, nullptr);
    const std::vector<TableNode*> leadA = EventsRoutes(tree, root, "LeadA", kEventLeadRoutesA, [](int32_t) { return EventLeadRouteA(); });
    const std::vector<TableNode*> routesA = EventsRoutes(tree, root, "A", kEventRoutesA, &EventRouteA);
    const std::vector<TableNode*> routesB = EventsRoutes(tree, root, "B", kEventRoutesB, &EventRouteB);
    const std::vector<TableNode*> routesC1 = EventsRoutes(tree, root, "C1_", kEventRoutesC1, &EventRouteC1);
    const std::vector<TableNode*> routesC2 = EventsRoutes(tree, root, "C2_", kEventRoutesC2, &EventRouteC2);
    TableNode* routeD = &AddTableWaypointPath(tree, root, "D0", EventRouteD());

    TableNode& events = AddTablePanel(tree, &uiRoot, "SceneEvents", 0.0f, 0.0f, kEventsPanelDepth);
    tree.With(events, kEventsBehaviourClass, [=](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kSceneEventsScript,
                               {{"leadRoutesA", EventsRouteList(leadA)},
                                {"routesA", EventsRouteList(routesA)},
                                {"routesB", EventsRouteList(routesB)},
                                {"routesC1", EventsRouteList(routesC1)},
                                {"routesC2", EventsRouteList(routesC2)},
                                {"routeD", [routeD](ObjectBodyWriter& body) { body.PPtr(0, routeD->Component(0)); }}});
    });
    AddToolkitSprite(tree, events, SceneEventController::kBannerName, kTableEventBannerSprite, {1.0f, 1.0f, 1.0f},
                     kEventBannerSide, kEventBannerSide, false);
    AddTableLabel(tree, events, SceneEventController::kCountdownName, 0.0f, kEventCountdownY, "", kEventsLabelWidth,
                  kEventsLabelHeight, kEventsPanelDepth + 1);
}
} // namespace sampletable
