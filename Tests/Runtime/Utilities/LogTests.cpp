#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
struct CallbackRecord
{
    std::string message;
    std::string stackTrace;
    int logType;
};
std::vector<CallbackRecord> s_CallbackRecords;

void RecordingCallback(const char* message, const char* stackTrace, int logType)
{
    s_CallbackRecords.push_back(CallbackRecord{message, stackTrace, logType});
}

void LoggingCallback(const char* message, const char* stackTrace, int logType)
{
    RecordingCallback(message, stackTrace, logType);
    LogMessage("logged from the callback", 0, "", 1, LogModeError);
}

class LogTest : public testing::Test
{
protected:
    void SetUp() override { s_CallbackRecords.clear(); }
    void TearDown() override
    {
        SetLogCallback(nullptr, false);
        SetLogPreprocessHook(nullptr);
    }
    LogCapture capture;
};
} // namespace

TEST_F(LogTest, ModeGivesLogTypeConsoleLevelAndFormat)
{
    const char* const kTwoLines = "%s \n(Filename: %s Line: %li)\n\n";
    const char* const kTwoLinesError = "%s \n(Error: %li Filename: %s Line: %li)\n\n";
    struct Case
    {
        uint32_t mode;
        int32_t errorNumber;
        int logType;
        int consoleLevel;
        const char* format;
    };
    const Case cases[] = {
        {0x1, 0, LogTypeError, ConsoleLevelError, kTwoLines},
        {0x2, 0, LogTypeAssert, ConsoleLevelAssert, kTwoLines},
        {0x4, 0, LogTypeLog, ConsoleLevelLog, kTwoLines},
        {0x11, 0, LogTypeError, ConsoleLevelError, kTwoLines},
        {0x8011, 0, LogTypeError, ConsoleLevelError, kTwoLines},
        {0x4100, 0, LogTypeError, ConsoleLevelError, kTwoLines},
        {0x200, 0, LogTypeWarning, ConsoleLevelWarning, kTwoLines},
        {0x4200, 0, LogTypeWarning, ConsoleLevelWarning, kTwoLines},
        {0x4400, 0, LogTypeLog, ConsoleLevelLog, kTwoLines},
        {0x804, 0, LogTypeError, ConsoleLevelLog, kTwoLines},
        {0x20104, 0, LogTypeException, ConsoleLevelLog, kTwoLines},
        {0x40000, 0, LogTypeLog, ConsoleLevelError, kTwoLines},
        {0x1, 5, LogTypeError, ConsoleLevelError, kTwoLinesError},
    };
    SetLogCallback(&RecordingCallback, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode 0x" << std::hex << c.mode);
        EXPECT_EQ(LogTypeFromMode(c.mode), c.logType);
        EXPECT_EQ(ConsoleLevelFromMode(c.mode), c.consoleLevel);

        s_CallbackRecords.clear();
        const size_t before = capture.Lines().size();
        LogMessage("Couldn't load physics", c.errorNumber, "", 315, c.mode);
        const std::vector<LogCapture::Line> lines = capture.Lines();
        ASSERT_EQ(lines.size(), before + 1);
        const LogCapture::Line& line = lines.back();
        EXPECT_EQ(line.level, c.consoleLevel);
        EXPECT_EQ(line.format, c.format);
        const std::string error = c.errorNumber != 0 ? "Error: " + std::to_string(c.errorNumber) + " " : "";
        EXPECT_EQ(line.text, "Couldn't load physics\n \n(" + error + "Filename:  Line: 315)\n\n");
        ASSERT_EQ(s_CallbackRecords.size(), 1u);
        EXPECT_EQ(s_CallbackRecords[0].message, "Couldn't load physics");
        EXPECT_EQ(s_CallbackRecords[0].logType, c.logType);
    }
}

TEST_F(LogTest, OutputWithoutFullTraceUsesOneLineFormsAndNeverFormatsTheMessage)
{
    LogOutput("plain", nullptr, nullptr, 0, "File.cpp", 3, LogModeLog, 0, 0);
    LogOutput("plain", nullptr, nullptr, -7, "File.cpp", 3, LogModeLog, 0, 0);
    LogMessage("100%s %n %d", 0, "", 9, LogModeError);
    const std::vector<LogCapture::Line> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].format, "%s (Filename: %s Line: %li)\n");
    EXPECT_EQ(lines[0].text, "plain (Filename: File.cpp Line: 3)\n");
    EXPECT_EQ(lines[1].text, "plain (Error: -7 Filename: File.cpp Line: 3)\n");
    EXPECT_EQ(lines[2].text, "100%s %n %d\n \n(Filename:  Line: 9)\n\n");
}

TEST_F(LogTest, PreprocessHookFillsTracesAndMovesFileAndLine)
{
    SetLogCallback(&RecordingCallback, false);
    SetLogPreprocessHook([](const std::string& message, std::string& processedTrace, std::string& fullTrace,
                            int32_t errorNumber, std::string& file, int32_t& line, uint32_t mode, int32_t instanceID) {
        EXPECT_EQ(message, "boom");
        EXPECT_EQ(errorNumber, 0);
        EXPECT_EQ(mode, 0x4100u);
        EXPECT_EQ(instanceID, -12);
        EXPECT_EQ(file, "Engine.cpp");
        processedTrace = "Game:Update ()";
        fullTrace = "Game:Update ()\nRunner:Tick ()";
        file = "Assets/Game.cs";
        line = 42;
    });
    LogMessage("boom", 0, "Engine.cpp", 7, 0x4100, -12);
    ASSERT_EQ(s_CallbackRecords.size(), 1u);
    EXPECT_EQ(s_CallbackRecords[0].stackTrace, "Game:Update ()");
    EXPECT_EQ(capture.Text(), "boom\nGame:Update ()\nRunner:Tick () \n(Filename: Assets/Game.cs Line: 42)\n\n");
}

TEST_F(LogTest, CallbackThatLogsIsNotReentered)
{
    SetLogCallback(&LoggingCallback, false);
    LogMessage("outer", 0, "", 1, LogModeError);
    ASSERT_EQ(s_CallbackRecords.size(), 1u);
    EXPECT_EQ(s_CallbackRecords[0].message, "outer");
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_FALSE(capture.Contains("logged from the callback"));

    // The flag is cleared again afterwards: the next message goes through.
    LogMessage("second", 0, "", 1, LogModeError);
    EXPECT_EQ(s_CallbackRecords.size(), 2u);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(LogTest, WorkerThreadReachesCallbackOnlyWhenRegisteredForAnyThread)
{
    for (bool anyThread : {false, true})
    {
        s_CallbackRecords.clear();
        SetLogCallback(&RecordingCallback, anyThread);
        std::thread([] { LogMessage("from a worker", 0, "", 1, LogModeWarning); }).join();
        EXPECT_EQ(s_CallbackRecords.size(), anyThread ? 1u : 0u);
    }
    const std::vector<LogCapture::Line> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "from a worker\n \n(Filename:  Line: 1)\n\n");
}

TEST(LogConsole, PrintsToStandardOutputUnlessTheHookHandledIt)
{
    struct Case
    {
        ConsolePrintHook hook;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "hello (Filename: f Line: 2)\n"},
        {[](int, const char*, va_list) { return 1; }, "hello (Filename: f Line: 2)\n"},
        {[](int, const char*, va_list) { return 0; }, ""},
    };
    for (const Case& c : cases)
    {
        SetConsolePrintHook(c.hook);
        testing::internal::CaptureStdout();
        LogOutput("hello", nullptr, nullptr, 0, "f", 2, LogModeLog, 0, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
    }
    SetConsolePrintHook(nullptr);
}

TEST_F(LogTest, ConsoleMultilineSplitsAtLineBreaksAndMaximum)
{
    struct Case
    {
        std::string text;
        int maxLineLength;
        std::vector<std::string> pieces;
    };
    const std::string longLine(3000, 'x');
    const Case cases[] = {
        {"\r\n\r\nA\r\nB", -1, {"A", "B"}},
        {longLine, -1, {std::string(1023, 'x'), std::string(1023, 'x'), std::string(954, 'x')}},
        {"abc\n\n\ndef\r", 2, {"ab", "c", "de", "f"}},
        {"ab\ncd", 0, {"ab", "cd"}},
        {"\n\r\n", -1, {}},
        {"", -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 16));
        const size_t before = capture.Lines().size();
        LogToConsoleMultiline(c.text.c_str(), c.maxLineLength);
        const std::vector<LogCapture::Line> lines = capture.Lines();
        ASSERT_EQ(lines.size() - before, c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            const LogCapture::Line& line = lines[before + i];
            EXPECT_EQ(line.level, ConsoleLevelPlain);
            EXPECT_EQ(line.format, "%s\n");
            EXPECT_EQ(line.text, c.pieces[i] + "\n");
        }
    }
    LogToConsoleMultiline(nullptr, -1);
}
