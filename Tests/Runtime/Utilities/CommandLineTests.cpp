#include <gtest/gtest.h>

#include "Runtime/Utilities/CommandLine.h"

namespace
{
struct ArgumentCase
{
    std::vector<const char*> arguments;
    const char* name;
    bool present;
    std::vector<std::string> values;
};

TEST(CommandLine, OptionsAndTheirValues)
{
    const ArgumentCase cases[] = {
        {{"app", "-BatchMode"}, "batchmode", true, {}},
        {{"app", "BATCHMODE"}, "batchmode", false, {}},
        {{"app", "--batchmode"}, "batchmode", false, {}},
        {{"app", "-batchmodes"}, "batchmode", false, {}},
        {{"-automated"}, "automated", true, {}}, // the program name counts too
        {{"app", "-logFile", "a.txt", "b", "-x"}, "logfile", true, {"a.txt", "b"}},
        {{"app", "-logFile", "-x"}, "logfile", true, {}},
        {{"app", "-logFile", "", "c"}, "logfile", true, {"", "c"}},
        {{"app", "-v", "1", "-v", "2"}, "v", true, {"1"}}, // the first match gives the values
        {{"app", "-fmoddebuglevel", "3"}, "FMODDebugLevel", true, {"3"}},
        {{"app"}, "logfile", false, {}},
    };
    for (const ArgumentCase& c : cases)
    {
        StoreCommandLine(static_cast<int>(c.arguments.size()), c.arguments.data());
        EXPECT_EQ(HasArgument(c.name), c.present) << c.name;
        EXPECT_EQ(GetValuesForArgument(c.name), c.values) << c.name;
        EXPECT_EQ(GetFirstValueForArgument(c.name), c.values.empty() ? std::string() : c.values.front());
    }
    StoreCommandLine(0, nullptr);
}

TEST(CommandLine, BatchModeAndAutomatedEndInteractiveMode)
{
    const char* interactive[] = {"app", "-logFile", "x"};
    StoreCommandLine(3, interactive);
    EXPECT_TRUE(IsInteractiveMode());
    const char* batch[] = {"app", "-BATCHMODE"};
    StoreCommandLine(2, batch);
    EXPECT_TRUE(IsBatchmode());
    EXPECT_FALSE(IsInteractiveMode());
    const char* automated[] = {"app", "-Automated"};
    StoreCommandLine(2, automated);
    EXPECT_TRUE(IsAutomated());
    EXPECT_FALSE(IsBatchmode());
    EXPECT_FALSE(IsInteractiveMode());
    StoreCommandLine(0, nullptr);
    EXPECT_TRUE(IsInteractiveMode());
    EXPECT_FALSE(HasArgument("batchmode"));
}
} // namespace
