#pragma once
// A temporary container for preference tests; the process-wide store is closed around each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/UserDefaults.h"

class PreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/orvel-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Container = folder;
        host::SetContainerPath(m_Container);
        host::UserDefaults::CloseStandard();
        host::SetUserDefaultsLogFunction(&CaptureLog);
        Messages().clear();
    }
    void TearDown() override
    {
        host::UserDefaults::CloseStandard();
        host::SetUserDefaultsLogFunction(nullptr);
        host::SetContainerPath("");
        const std::string remove = "rm -rf '" + m_Container + "'";
        EXPECT_EQ(system(remove.c_str()), 0);
    }

    // Writes pending values and reads the store again from its file.
    static void Reopen() { host::UserDefaults::CloseStandard(); }
    std::string PreferencesPath() const { return host::UserDefaults::PathInContainer(m_Container); }

    static std::string& Messages()
    {
        static std::string messages;
        return messages;
    }
    static void CaptureLog(const char* message) { Messages() += std::string(message) + "\n"; }

    std::string m_Container;
};
