// The player's sensor script as a program uses it: the controllers it connects are the host's while it plays
// and are let go with it.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Player/SensorScript.h"
#include "Platform/Host/HostGameController.h"
#include "Tests/Classes/Input/HostInputFixture.h"

namespace
{
class SensorScriptPlayerTest : public HostInputTest
{
public:
    void TearDown() override
    {
        host::DisconnectAllGameControllers();
        HostInputTest::TearDown();
    }
    static SensorScriptCommand Connect(long long frame, const char* profile, int controller)
    {
        SensorScriptCommand command;
        command.frame = frame;
        command.kind = SensorScriptCommand::kConnect;
        command.name = profile;
        command.controller = controller;
        return command;
    }
};
} // namespace

TEST_F(SensorScriptPlayerTest, TheControllersItConnectsGoWithThePlayer)
{
    const auto other = std::make_shared<host::GameController>(); // connected by someone else
    host::ConnectGameController(other);
    std::weak_ptr<host::GameController> first, second;
    {
        SensorScriptPlayer player({Connect(1, "extended", 1), Connect(2, "basic", 2)});
        player.DeliverNextFrame();
        player.DeliverNextFrame();
        const host::GameControllerList& connected = host::ConnectedGameControllers();
        ASSERT_EQ(connected.size(), 3u);
        first = connected[1];
        second = connected[2];
        EXPECT_TRUE(connected[1]->extendedGamepad.has_value());
        EXPECT_TRUE(connected[2]->gamepad.has_value());
    }
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    ASSERT_EQ(host::ConnectedGameControllers().size(), 1u);
    EXPECT_EQ(host::ConnectedGameControllers()[0], other);
}
