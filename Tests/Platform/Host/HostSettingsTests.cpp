#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Host/HostSettings.h"

TEST(HostSettings, ContainerDefaultsUnderXdgDataHomeAndCanBeSet)
{
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    host::SetContainerPath("");
    EXPECT_EQ(host::ContainerPath(), "/tmp/xdg-data/orvel");
    host::SetContainerPath("/tmp/container");
    EXPECT_EQ(host::ContainerPath(), "/tmp/container");
    host::SetContainerPath("");
}
