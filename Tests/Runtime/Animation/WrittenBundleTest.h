#pragma once
// A test over a bundle the sample-bundle program writes once per suite (with the option given, e.g.
// " --boot"), read through the persistent manager as the player reads it. Objects loaded through Load are
// deleted after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

namespace animtest
{
inline constexpr char kSampleBundle[] = "";
inline constexpr char kBootBundle[] = " --boot";

template <const char* kOption>
class WrittenBundleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Bundle = new TemporaryFolder();
        const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + kOption + " '" + (*s_Bundle / "bundle") +
                                    "' > /dev/null 2>&1";
        s_BundleWritten = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_Bundle;
        s_Bundle = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_BundleWritten);
        SetBaseDirectory(*s_Bundle / "bundle/Data");
        CreatePersistentManager(2);
    }
    void TearDown() override
    {
        // An object loaded twice is deleted once.
        std::sort(m_Objects.begin(), m_Objects.end());
        m_Objects.erase(std::unique(m_Objects.begin(), m_Objects.end()), m_Objects.end());
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        CleanupPersistentManager();
        ClearBaseDirectory();
    }
    // The object of the main data file at the local ID, kept until the test ends; null when absent.
    template <class T>
    T* Load(int32_t localID)
    {
        T* object = PPtr<T>(GetPersistentManager()->PathAndLocalIDToInstanceID("mainData", localID)).Get();
        if (object != nullptr)
            m_Objects.push_back(object);
        return object;
    }

    inline static TemporaryFolder* s_Bundle = nullptr;
    inline static bool s_BundleWritten = false;
    std::vector<Object*> m_Objects;
};
} // namespace animtest
