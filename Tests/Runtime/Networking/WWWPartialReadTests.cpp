// A streaming sound reads a download on its own thread while the download grows on the main thread:
// the partial-data lock keeps the body from moving under the reader.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "Platform/Host/HostURLConnection.h"
#include "Runtime/Networking/WWW.h"
#include "Tests/Support/LoopbackHttpPeer.h"

TEST(WWWPartialRead, AReaderThreadSeesAStableBodyWhileTheDownloadGrows)
{
    std::string payload(4 * 1024 * 1024, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    LoopbackHttpPeer peer([&](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = payload;
        response.sendLength = false; // no length: the body grows by reallocation
        return response;
    });
    WWW* www = WWW::Create(peer.URL("/sound").c_str(), nullptr, 0, {});
    std::atomic<bool> stop{false};
    std::atomic<int> mismatches{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        std::string copy;
        while (!stop)
        {
            www->LockPartialData();
            const int32_t size = www->GetPartialSize();
            const uint8_t* bytes = www->GetPartialData();
            if (size > 0 && bytes != nullptr)
            {
                copy.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
                ++reads;
            }
            www->UnlockPartialData();
            if (!copy.empty() && std::memcmp(copy.data(), payload.data(), copy.size()) != 0)
                ++mismatches;
        }
    });
    while (!www->IsDone())
        host::PumpURLConnections(5);
    stop = true;
    reader.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(www->GetSize(), static_cast<int32_t>(payload.size()));
    www->Release();
}
