#include "Runtime/Threads/Semaphore.h"

#include <cerrno>
#include <cstdio>

#include "Runtime/Utilities/Log.h"

namespace
{
void ReportSemaphoreError(const char* verb, int error)
{
    char message[96];
    snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", verb, error);
    LogMessage(message, 0, "", __LINE__, LogModeError);
}
} // namespace

Semaphore::Semaphore()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        ReportSemaphoreError("open", errno);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreError("close", errno);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreError("post to", errno);
}

void Semaphore::Wait()
{
    // A signal handler interrupting the wait is not a signal of the semaphore: wait again.
    int result;
    do
        result = sem_wait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreError("wait on", errno);
}
