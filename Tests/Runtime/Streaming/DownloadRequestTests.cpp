#include <gtest/gtest.h>

#include "Runtime/Networking/WWW.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"
#include "Tests/Support/LoopbackHttpPeer.h"

namespace
{
// A platform request whose bytes the test hands over piece by piece.
class FakeRequest : public WWW
{
public:
    explicit FakeRequest(uint32_t crc = 0) : WWW(false, 0, crc) {}
    void Arrive(const std::vector<uint8_t>& bytes, bool last)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        m_Done = last;
        FeedDownloadedData(last);
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    int32_t GetSize() override { return static_cast<int32_t>(m_Bytes.size()); }
    int32_t GetPartialSize() override { return static_cast<int32_t>(m_Bytes.size()); }
    double GetETA() override { return 0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 0; }
    float GetUploadProgress() override { return 0; }
    std::string GetUrl() override { return "http://h/x.pack"; }
    bool IsDownloadingDone() override { return m_Done; }
    int32_t GetRequestKind() override { return 1; }
    uint64_t ExpectedLength() override { return 0; }

private:
    std::vector<uint8_t> m_Bytes;
    bool m_Done = false;
};
} // namespace

TEST(DownloadRequest, PlainTextNeverGetsALoaderAndFollowsThePlatform)
{
    FakeRequest* request = new FakeRequest();
    request->Arrive({'h', 'e', 'l', 'l', 'o', 0}, false);
    EXPECT_TRUE(request->IsHeaderExamined());
    EXPECT_EQ(request->GetWebFileLoader(), nullptr);
    EXPECT_FALSE(request->IsDone());
    request->Arrive({'!'}, true);
    EXPECT_EQ(request->GetWebFileLoader(), nullptr);
    EXPECT_TRUE(request->IsDone());
    request->Release();
}

TEST(DownloadRequest, AHeaderSplitOverCallbacksGetsItsLoaderOnceWhole)
{
    WebFileWriteOptions options;
    options.compressed = false;
    const std::vector<uint8_t> container = WriteWebFile(PatternFiles({{"a", 100}}), options);
    FakeRequest* request = new FakeRequest(0x1u);
    request->Arrive(std::vector<uint8_t>(container.begin(), container.begin() + 5), false);
    request->Arrive(std::vector<uint8_t>(container.begin() + 5, container.begin() + 30), false);
    EXPECT_EQ(request->GetWebFileLoader(), nullptr);
    EXPECT_FALSE(request->IsHeaderExamined());
    request->Arrive(std::vector<uint8_t>(container.begin() + 30, container.end()), true);
    ASSERT_NE(request->GetWebFileLoader(), nullptr);
    EXPECT_EQ(request->GetFedBytes(), static_cast<int32_t>(container.size()));
    request->BlockUntilDone();
    EXPECT_EQ(request->GetLoaderCompleteFileSize(), container.size());
    EXPECT_TRUE(request->IsDone());
    // The CRC 1 cannot match: the loader's text with the URL.
    EXPECT_EQ(request->GetError().rfind("CRC Mismatch. Provided 1, calculated ", 0), 0u);
    EXPECT_NE(request->GetError().find("Will not load AssetBundle URL: http://h/x.pack"), std::string::npos);
    request->Release();
}

TEST(DownloadRequest, OnlyHttpURLsCarryTheVersionHeaderAndPlatformErrorsGetNoURL)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.status = 404;
        response.reason = "Not Found";
        return response;
    });
    WWW* http = WWW::Create(peer.URL("/a").c_str(), nullptr, 0, {});
    ASSERT_TRUE(WaitDone(http));
    EXPECT_EQ(http->GetError().rfind("404: ", 0), 0u);
    EXPECT_EQ(http->GetError().find(" URL: "), std::string::npos) << "only container failures name the URL";
    http->Release();
    const std::vector<HttpPeerRequest> seen = peer.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("X-Orvel-Version"), "1.6.0");

    // The scheme is compared as written: an upper-case one reaches the same peer without the header.
    std::string upper = peer.URL("/b");
    upper.replace(0, 4, "HTTP");
    WWW* shouting = WWW::Create(upper.c_str(), nullptr, 0, {{"X-Test", "1"}});
    ASSERT_TRUE(WaitDone(shouting));
    shouting->Release();
    ASSERT_EQ(peer.Requests().size(), 2u);
    EXPECT_FALSE(peer.Requests()[1].HasHeader("X-Orvel-Version"));
    EXPECT_EQ(peer.Requests()[1].Header("X-Test"), "1");

    // Other schemes and URLs shorter than 4 characters are made with the headers as given (and fail here).
    for (const char* url : {"ftp://127.0.0.1:1/x", "htt"})
    {
        WWW* other = WWW::Create(url, nullptr, 0, {{"X-Test", "1"}});
        ASSERT_TRUE(WaitDone(other)) << url;
        EXPECT_NE(other->GetError(), "") << url;
        other->Release();
    }
}

TEST(DownloadRequest, ReleasingARequestWhoseLoaderWorksStopsIt)
{
    const int live = GetLiveWebFileLoaderCount();
    WebFileWriteOptions options;
    const std::vector<uint8_t> container = WriteWebFile(PatternFiles({{"a", 500000}}), options);
    FakeRequest* request = new FakeRequest();
    request->Arrive(std::vector<uint8_t>(container.begin(), container.begin() + container.size() / 2), false);
    ASSERT_NE(request->GetWebFileLoader(), nullptr);
    EXPECT_EQ(GetLiveWebFileLoaderCount(), live + 1);
    request->Release();
    EXPECT_EQ(GetLiveWebFileLoaderCount(), live);
}

TEST(DownloadRequest, DownloadEtaFollowsTheRate)
{
    uint32_t remaining = 0;
    EXPECT_EQ(WWW::GetDownloadEta(100, 50, 0.0, &remaining), 0.0);
    EXPECT_EQ(remaining, 0u);
    EXPECT_GT(WWW::GetDownloadEta(100, 300, 0.0, &remaining), 0.0);
    EXPECT_EQ(remaining, 200u);
}
