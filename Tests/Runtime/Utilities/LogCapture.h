#pragma once
// Records everything printed to the console while it lives, through the console print hook.
// The hook answers 0 (handled), so nothing reaches standard output. Any thread may print.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Utilities/Log.h"

class LogCapture
{
public:
    struct Line
    {
        int level;
        std::string format;
        std::string text;
    };

    LogCapture()
    {
        Current() = this;
        SetConsolePrintHook(&Hook);
    }
    ~LogCapture()
    {
        SetConsolePrintHook(nullptr);
        Current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }
    std::string Text()
    {
        std::string all;
        for (const Line& line : Lines())
            all += line.text;
        return all;
    }
    bool Contains(const std::string& piece) { return Text().find(piece) != std::string::npos; }

private:
    static std::atomic<LogCapture*>& Current()
    {
        static std::atomic<LogCapture*> current{nullptr};
        return current;
    }

    static int Hook(int level, const char* format, va_list args)
    {
        va_list measure;
        va_copy(measure, args);
        const int length = vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
        vsnprintf(text.data(), text.size() + 1, format, args);
        LogCapture* capture = Current();
        std::lock_guard<std::mutex> lock(capture->m_Mutex);
        capture->m_Lines.push_back(Line{level, format, text});
        return 0;
    }

    std::mutex m_Mutex;
    std::vector<Line> m_Lines;
};
