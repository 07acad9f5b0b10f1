#pragma once
// The table's scripted events: the routes of the four formations, laid out by a rule across the play area under
// one root of the fish world, and the "SceneEvents" object under the UI root with the event controller, its banner
// (a sprite of the table's collection) and its countdown label.
#include <array>
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
constexpr char kEventRoutesRoot[] = "EventRoutes";
// The banner's side and the countdown's height above the centre, in UI units.
constexpr float kEventBannerSide = 300.0f;
constexpr float kEventCountdownY = 200.0f;
// How many routes each formation's list has.
constexpr int32_t kEventLeadRoutesA = 1, kEventRoutesA = 3, kEventRoutesB = 4, kEventRoutesC1 = 2, kEventRoutesC2 = 3;

// The route lists' x/z points, first to last: formation A's lead and escorts swim left to right along rows, B's
// up along columns, C's first wave crosses on the diagonals and its later waves swim right to left, D's one route
// is a wave across the table.
std::vector<std::array<float, 2>> EventLeadRouteA();
std::vector<std::array<float, 2>> EventRouteA(int32_t index);
std::vector<std::array<float, 2>> EventRouteB(int32_t index);
std::vector<std::array<float, 2>> EventRouteC1(int32_t index);
std::vector<std::array<float, 2>> EventRouteC2(int32_t index);
std::vector<std::array<float, 2>> EventRouteD();

// The routes and the events object; the routes' root is a root of the tree, the events object a child of the UI
// root.
void AddTableSceneEvents(TableTree& tree, TableNode& uiRoot);
} // namespace sampletable
