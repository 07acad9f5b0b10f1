// Asynchronous requests on an operation queue against a loopback peer: the handler runs on the queue's
// thread with the response and body, or with the failure's text; a refused request sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/Orvel/URLConnectionExtended.h"
#include "Platform/Host/HostOperationQueue.h"
#include "Platform/Host/HostURLConnection.h"
#include "Tests/Support/LoopbackHttpPeer.h"

namespace
{
struct Outcome
{
    bool called = false;
    bool hadResponse = false;
    int32_t status = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

Outcome SendAndWait(const host::URLRequest& request)
{
    host::OperationQueue queue;
    Outcome outcome;
    CustomSendAsynchronousRequest(request, &queue,
                                  [&outcome](const host::URLResponse* response, const std::vector<uint8_t>* data,
                                             const std::string* error) {
                                      outcome.called = true;
                                      outcome.thread = std::this_thread::get_id();
                                      outcome.hadResponse = response != nullptr;
                                      if (response != nullptr)
                                          outcome.status = response->statusCode;
                                      if (data != nullptr)
                                          outcome.body.assign(data->begin(), data->end());
                                      if (error != nullptr)
                                          outcome.error = *error;
                                  });
    queue.WaitUntilAllOperationsAreFinished();
    return outcome;
}
} // namespace

TEST(URLConnectionExtended, RequestRunsOnTheQueueAndAnswersTheHandlerThere)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest& request) {
        HttpPeerResponse response;
        response.status = request.method == "POST" ? 201 : 404;
        response.reason = request.method == "POST" ? "Created" : "Not Found";
        response.body = "got " + request.method + " " + request.body;
        return response;
    });
    host::URLRequest post;
    post.url = peer.URL("/form");
    post.method = "POST";
    post.body = {'a', '=', '1'};
    const Outcome posted = SendAndWait(post);
    ASSERT_TRUE(posted.called);
    EXPECT_NE(posted.thread, std::this_thread::get_id());
    EXPECT_TRUE(posted.hadResponse);
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "got POST a=1");
    EXPECT_EQ(posted.error, "");

    // A status outside 200 to 299 is still a response, not a failure.
    host::URLRequest get;
    get.url = peer.URL("/missing");
    const Outcome missing = SendAndWait(get);
    EXPECT_TRUE(missing.hadResponse);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(peer.Requests().size(), 2u);
}

TEST(URLConnectionExtended, FailuresAndRefusalsReachTheHandlerAsText)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) { return HttpPeerResponse(); });
    struct Case
    {
        const char* name;
        std::string url;
        host::URLHeaderList headers;
    };
    const Case cases[] = {
        {"a header breaking the line", peer.URL("/x"), {{"X-Test", "a\r\nInjected: yes"}}},
        {"a scheme the loader does not speak", "file:///etc/passwd", {}},
        {"no server behind the port", "http://127.0.0.1:1/", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::URLRequest request;
        request.url = c.url;
        request.headers = c.headers;
        const Outcome outcome = SendAndWait(request);
        ASSERT_TRUE(outcome.called);
        EXPECT_FALSE(outcome.hadResponse);
        EXPECT_NE(outcome.error, "");
    }
    EXPECT_TRUE(peer.Requests().empty());

    // Without a queue or a handler nothing runs.
    host::URLRequest request;
    request.url = peer.URL("/y");
    CustomSendAsynchronousRequest(request, nullptr, [](const host::URLResponse*, const std::vector<uint8_t>*,
                                                       const std::string*) { ADD_FAILURE(); });
    host::OperationQueue queue;
    CustomSendAsynchronousRequest(request, &queue, nullptr);
    queue.WaitUntilAllOperationsAreFinished();
    EXPECT_TRUE(peer.Requests().empty());
}
