#pragma once
// The engine started once for the terrain tests with the physics module running; each test gets a log
// recorder, records every "OnTerrainChanged" delivered to a game object's transform, and builds small
// terrain assets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Terrain/TerrainData.h"

class PhysicsManager;
class TimeManager;
namespace Orvel
{
class GameObject;
}

namespace terraintest
{
// (game object ID, flags) of every "OnTerrainChanged" delivered, in order.
std::vector<std::pair<int32_t, int>>& TerrainMessages();
// Called with the flags after each recorded "OnTerrainChanged" (cleared by the fixture).
std::function<void(int flags)>& AfterTerrainMessage();

class TerrainTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TerrainData* NewTerrain(const char* name = "Test Terrain");
    // An active game object with a transform, which hears "OnTerrainChanged".
    Orvel::GameObject* NewUser(const char* name = "User");
    // Heights from f(x, z) in 0..32766 at the levels, every patch computed.
    static void FillHeights(Heightmap& map, int levels, const Vector3f& scale, int16_t (*height)(int x, int z));
    bool Logged(const std::string& text) const;
    int CountLogged(const std::string& text) const;

    PhysicsManager* manager = nullptr;
    TimeManager* time = nullptr;
    std::vector<std::string> messages;
};
} // namespace terraintest
