#pragma once
// What a crowd update reports its phases to: a log and labelled timers, switched on or off by the owner.
class dtContext
{
public:
    dtContext(bool logOn, bool timerOn) : m_LogEnabled(logOn), m_TimerEnabled(timerOn) {}
    virtual ~dtContext() = default;
    virtual void ResetLog() {}
    virtual void Log(const char* /*text*/) {}
    virtual void ResetTimers() {}
    virtual void StartTimer(int /*label*/) {}
    virtual void StopTimer(int /*label*/) {}
    virtual int AccumulatedTime(int /*label*/) const { return -1; }

    bool LogEnabled() const { return m_LogEnabled; }
    bool TimerEnabled() const { return m_TimerEnabled; }

private:
    bool m_LogEnabled;
    bool m_TimerEnabled;
};
