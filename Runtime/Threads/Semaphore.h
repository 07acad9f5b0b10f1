#pragma once
// A counting semaphore starting at 0. Failing platform calls are logged and the operation goes on.
#include <semaphore.h>

class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();
    void Wait();

private:
    sem_t m_Semaphore;
};
