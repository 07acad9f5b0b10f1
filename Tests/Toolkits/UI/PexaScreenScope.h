#pragma once
// A screen of a chosen size for toolkit tests: panels and roots read the screen every frame.
#include "Runtime/Platform/ScreenManager.h"

namespace pexatest
{
class PexaScreenScope
{
public:
    PexaScreenScope(int32_t width, int32_t height)
    {
        if (GetScreenManagerPtr() == nullptr)
        {
            CreateScreenManager();
            m_Created = true;
        }
        m_Saved = GetScreenValues();
        Resize(width, height);
    }
    ~PexaScreenScope()
    {
        GetScreenValues() = m_Saved;
        if (m_Created)
            ReleaseScreenManager();
    }
    PexaScreenScope(const PexaScreenScope&) = delete;
    PexaScreenScope& operator=(const PexaScreenScope&) = delete;

    static void Resize(int32_t width, int32_t height)
    {
        GetScreenValues().screenWidth = width;
        GetScreenValues().screenHeight = height;
    }

private:
    bool m_Created = false;
    ScreenValues m_Saved{};
};
} // namespace pexatest
