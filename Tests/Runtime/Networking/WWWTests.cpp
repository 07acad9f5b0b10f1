// Engine downloads over the host's URL loading, against a loopback HTTP peer.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Host/HostURLConnection.h"
#include "Runtime/Networking/WWW.h"
#include "Tests/Support/LoopbackHttpPeer.h"

namespace
{
bool IsDone(void* www) { return static_cast<WWW*>(www)->IsDone(); }

// Pumps the main run loop's URL loading until the request has ended.
void WaitDone(WWW* www) { ASSERT_TRUE(host::WaitForURLConnections(&IsDone, www, 20.0)); }

std::string Body(WWW* www)
{
    return www->GetData() != nullptr ? std::string(reinterpret_cast<const char*>(www->GetData()),
                                                     static_cast<size_t>(www->GetSize()))
                                       : std::string();
}

struct Download
{
    WWW* www;
    explicit Download(WWW* request) : www(request) {}
    ~Download() { www->Release(); }
    WWW* operator->() { return www; }
};

HttpPeerResponse Challenge()
{
    HttpPeerResponse response;
    response.status = 401;
    response.reason = "Unauthorized";
    response.headers = {{"WWW-Authenticate", "Basic realm=\"test\""}};
    response.body = "denied";
    return response;
}

TEST(WWW, CredentialsLeaveTheURLAndAnswerOneChallengeOnly)
{
    // "user" : "p@ss:" encoded in the URL; Basic dXNlcjpwQHNzOg== is "user:p@ss:".
    LoopbackHttpPeer peer([](const HttpPeerRequest& request) {
        if (request.Header("Authorization") == "Basic dXNlcjpwQHNzOg==" && request.target == "/secret/a%20b?x=1&y=2")
        {
            HttpPeerResponse ok;
            ok.body = "welcome";
            return ok;
        }
        return Challenge();
    });
    const std::string url = "http://user:p%40ss%3A@127.0.0.1:" + std::to_string(peer.Port()) + "/secret/a%20b?x=1&y=2";
    {
        Download www(WWW::Create(url.c_str(), nullptr, 0, {}));
        WaitDone(www.www);
        EXPECT_EQ(www->GetError(), "");
        EXPECT_EQ(Body(www.www), "welcome");
        // The query and the escaped path stay; the credentials are gone.
        EXPECT_EQ(www->GetUrl(), peer.URL("/secret/a%20b?x=1&y=2"));
    }
    std::vector<HttpPeerRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    EXPECT_EQ(requests[0].Header("X-Orvel-Version"), "1.6.0");

    // Wrong credentials: the second challenge is cancelled.
    const std::string wrong = "http://user:nope@127.0.0.1:" + std::to_string(peer.Port()) + "/secret/a%20b?x=1&y=2";
    Download denied(WWW::Create(wrong.c_str(), nullptr, 0, {}));
    WaitDone(denied.www);
    EXPECT_NE(denied->GetError(), "");
    EXPECT_EQ(denied->GetSize(), 0);
    EXPECT_EQ(peer.Requests().size(), 4u);
    EXPECT_EQ(denied->GetProgress(), 1.0f);
    EXPECT_EQ(denied->GetETA(), 0.0);
}

TEST(WWW, PostBodiesLengthsAndRefusedHeaders)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest& request) {
        HttpPeerResponse response;
        response.body = request.method + ":" + request.body;
        return response;
    });
    const std::string url = peer.URL("/post");
    {
        // An empty body makes a GET.
        Download get(WWW::Create(url.c_str(), "", 0, {}));
        WaitDone(get.www);
        EXPECT_EQ(Body(get.www), "GET:");
        // A given Content-Length is replaced by the real one.
        Download post(WWW::Create(url.c_str(), "abc", 3, {{"content-length", "99"}, {"X-Kind", "test"}}));
        WaitDone(post.www);
        EXPECT_EQ(Body(post.www), "POST:abc");
        EXPECT_EQ(post->GetUploadProgress(), 1.0f);
    }
    std::vector<HttpPeerRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].HasHeader("Content-Length"));
    EXPECT_EQ(requests[1].Header("Content-Length"), "3");
    EXPECT_EQ(requests[1].Header("X-Kind"), "test");

    // Line breaks or NUL in a header refuse the request: an error, and nothing is sent.
    const WWW::WWWHeaders bad[] = {{{"X-Evil", "a\r\nInjected: 1"}}, {{"X-Evil\n", "a"}},
                                   {{"X-Evil", std::string("a\0b", 3)}}};
    for (const WWW::WWWHeaders& headers : bad)
    {
        Download refused(WWW::Create(url.c_str(), "abc", 3, headers));
        WaitDone(refused.www);
        EXPECT_NE(refused->GetError().find("refused"), std::string::npos);
    }
    EXPECT_EQ(peer.Requests().size(), 2u);
}

TEST(WWW, AnErrorStatusKeepsTheHeadersAndFeedsNoBody)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.status = 500;
        response.reason = "Oops";
        response.headers = {{"X-Trace", "42"}};
        response.body = std::string(100000, 'x');
        return response;
    });
    Download www(WWW::Create(peer.URL("/fail").c_str(), nullptr, 0, {}));
    WaitDone(www.www);
    EXPECT_EQ(www->GetError(), "500: internal server error");
    EXPECT_NE(www->GetResponseHeaders().find("X-Trace: 42\n"), std::string::npos);
    EXPECT_EQ(www->GetSize(), 0);
    EXPECT_EQ(www->GetFedBytes(), 0);
    // Cancelling an ended request changes nothing.
    www->Cancel();
    EXPECT_TRUE(www->IsDone());
}

TEST(WWW, WithoutALengthProgressStaysZeroUntilTheEnd)
{
    const std::string payload(512 * 1024, 'p');
    LoopbackHttpPeer peer([&](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = payload;
        response.sendLength = false;
        return response;
    });
    Download www(WWW::Create(peer.URL("/stream").c_str(), nullptr, 0, {}));
    bool progressStayedZero = true;
    while (!www->IsDone())
    {
        host::PumpURLConnections(10);
        if (!www->IsDone())
            progressStayedZero = progressStayedZero && www->GetProgress() == 0.0f;
    }
    EXPECT_TRUE(progressStayedZero);
    EXPECT_EQ(www->GetProgress(), 1.0f);
    EXPECT_EQ(www->ExpectedLength(), 0u);
    EXPECT_EQ(www->GetError(), "");
    EXPECT_EQ(Body(www.www), payload);
    EXPECT_TRUE(www->IsHeaderExamined());
    EXPECT_EQ(www->GetWebFileLoader(), nullptr) << "plain text is no container";
}

TEST(WWW, AClaimedLengthIsNotReservedAtOnce)
{
    // The server claims 4 GB and sends three bytes before closing: the request fails, nothing huge
    // is allocated.
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.headers = {{"Content-Length", "4000000000"}};
        response.body = "abc";
        response.sendLength = false;
        return response;
    });
    Download www(WWW::Create(peer.URL("/claim").c_str(), nullptr, 0, {}));
    WaitDone(www.www);
    EXPECT_NE(www->GetError(), "");
    EXPECT_EQ(www->GetSize(), 3);
}

// A head past 256 KB is refused with a reason, whatever the transfer itself would take; one of 100 KB is read.
TEST(WWW, AResponseHeadPastItsBoundFailsTheRequest)
{
    const struct Case
    {
        int headers;
        const char* error;
    } cases[] = {{270, "The response head is larger than 256 KB"}, {100, ""}};
    for (const Case& c : cases)
    {
        LoopbackHttpPeer peer([&](const HttpPeerRequest&) {
            HttpPeerResponse response;
            for (int i = 0; i < c.headers; ++i)
                response.headers.emplace_back("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
            response.body = "body";
            return response;
        });
        Download www(WWW::Create(peer.URL("/head").c_str(), nullptr, 0, {}));
        WaitDone(www.www);
        EXPECT_EQ(www->GetError(), c.error) << c.headers;
        EXPECT_EQ(Body(www.www), c.error[0] == 0 ? "body" : "") << c.headers;
    }
}

TEST(WWW, RedirectsStayOnHttpAndNoConnectionIsLeft)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest& request) {
        HttpPeerResponse response;
        if (request.target == "/file")
        {
            response.status = 302;
            response.headers = {{"Location", "file:///etc/hostname"}};
        }
        else if (request.target == "/moved")
        {
            response.status = 301;
            response.headers = {{"Location", "/here"}};
        }
        else
            response.body = "here";
        return response;
    });
    Download moved(WWW::Create(peer.URL("/moved").c_str(), nullptr, 0, {}));
    WaitDone(moved.www);
    EXPECT_EQ(Body(moved.www), "here");
    Download file(WWW::Create(peer.URL("/file").c_str(), nullptr, 0, {}));
    WaitDone(file.www);
    EXPECT_NE(file->GetError(), "");
    EXPECT_EQ(file->GetSize(), 0);
    EXPECT_EQ(host::GetRunningURLConnectionCount(), 0u);
}
TEST(WWW, CredentialsAreNotSentToAnotherHostAfterARedirect)
{
    LoopbackHttpPeer other([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = "elsewhere";
        return response;
    });
    const std::string elsewhere = "http://localhost:" + std::to_string(other.Port()) + "/other";
    LoopbackHttpPeer peer([&](const HttpPeerRequest& request) {
        if (!request.HasHeader("Authorization"))
            return Challenge();
        HttpPeerResponse response;
        response.status = 302;
        response.headers = {{"Location", elsewhere}};
        return response;
    });
    const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(peer.Port()) + "/start";
    Download www(WWW::Create(url.c_str(), nullptr, 0, {}));
    WaitDone(www.www);
    EXPECT_EQ(Body(www.www), "elsewhere");
    std::vector<HttpPeerRequest> requests = other.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
}
} // namespace
