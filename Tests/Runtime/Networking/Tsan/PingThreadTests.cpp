// The ping thread measures while the main thread polls time and done under the record's lock, holders let go
// on both threads, and a quit waits for the running measurement.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "Runtime/Networking/PingTime.h"
#include "Runtime/Threads/Thread.h"

namespace
{
// A UDP socket stands in for the ping socket; the reply comes after a while, or never.
int PingTsanSocket(int domain, int type, int) { return socket(domain, type, IPPROTO_UDP); }

ssize_t PingTsanSlowReply(int, void*, size_t length)
{
    usleep(20000);
    return static_cast<ssize_t>(length);
}

ssize_t PingTsanNoReply(int, void*, size_t)
{
    usleep(20000);
    errno = EAGAIN;
    return -1;
}
} // namespace

TEST(PingThread, TheOwnerPollsWhileTheThreadMeasuresAndBothLetGo)
{
    SetPingSocketFunction(&PingTsanSocket);
    for (PingReceiveFunction receive : {&PingTsanSlowReply, &PingTsanNoReply})
    {
        SetPingReceiveFunction(receive);
        for (int round = 0; round < 4; ++round)
        {
            PingTime* ping = new PingTime("127.0.0.1");
            ping->Retain(); // the queue's reference, handed to the thread
            Thread thread;
            thread.Run(&PingThreadMain, ping, 0, 2);
            int polls = 0;
            while (!ping->IsDone())
            {
                (void)ping->GetTime();
                (void)ping->CopyAddress();
                ++polls;
                usleep(500);
            }
            EXPECT_GT(polls, 0);
            if (receive == &PingTsanSlowReply)
                EXPECT_GE(ping->GetTime(), 0);
            else
                EXPECT_EQ(ping->GetTime(), -1);
            // The owner may let go first: the thread's release then destroys the record.
            if (round % 2 == 0)
                ping->Release();
            thread.WaitForExit(true);
            if (round % 2 == 1)
                ping->Release();
        }
    }
    SetPingReceiveFunction(nullptr);
    SetPingSocketFunction(nullptr);
}

TEST(PingThread, AQuitWaitsForTheRunningMeasurement)
{
    SetPingSocketFunction(&PingTsanSocket);
    SetPingReceiveFunction(&PingTsanNoReply);
    PingTime* ping = new PingTime("127.0.0.1");
    ping->Retain();
    Thread thread;
    thread.Run(&PingThreadMain, ping, 0, 2);
    ping->Release(); // the owner is gone before the answer
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    SetPingReceiveFunction(nullptr);
    SetPingSocketFunction(nullptr);
}
