// WWW requests from scripts against a loopback HTTP peer: a form posted end to end with its body
// decoded by the response's charset, a coroutine waiting on the request, the header pairs the native
// side builds, disposal, reads before the end, a body that is no picture and one that is too large.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostURLConnection.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Networking/WWWConnection.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWPostForm.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Support/LoopbackHttpPeer.h"

namespace wwwbindingtest
{
// Posts a form to its URL and notes when the request it yields lets it go on.
class FormPoster : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FormPoster)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Request, (.NotSerialized()), managed::Ref<OrvelEngine::WWW>);
    ORVEL_DECLARE_METHOD(Post, managed::Enumerator(managed::Ref<System::String> url));
};

ORVEL_DEFINE_CLASS(FormPoster, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "wwwbindingtest", "FormPoster") {}

managed::Enumerator FormPoster::Post(managed::Ref<System::String> url)
{
    managed::Ref<OrvelEngine::WWWPostForm> form = managed::New<OrvelEngine::WWWPostForm>();
    form->AddTextField(System::String::New("A").Borrow(), System::String::New("x").Borrow());
    form->AddTextField(System::String::New("B").Borrow(), System::String::New("y").Borrow());
    const std::string png("\x89PNG\r\n\x1a\nIHDR", 12);
    managed::Ref<managed::Array<uint8_t>> picture = managed::Array<uint8_t>::New(static_cast<int32_t>(png.size()));
    std::copy(png.begin(), png.end(), picture->Data());
    form->AddFileField(System::String::New("picture").Borrow(), picture);
    m_Request = managed::New<OrvelEngine::WWW>(url, form);
    scripttest::ScriptCalls().push_back("posted");
    co_yield m_Request;
    scripttest::ScriptCalls().push_back(m_Request->get_isDone() ? "resumed done" : "resumed early");
}
} // namespace wwwbindingtest

namespace wwwbindingtest
{
using managed::Ref;
using OrvelEngine::WWW;
using System::String;
using wwwbindingtest::FormPoster;
using Bytes = managed::Array<uint8_t>;
using Strings = managed::Array<String>;
typedef std::vector<std::string> Calls;

// A finished request that answers what the test sets: its kind, its access policy and its size.
class StandInRequest final : public ::WWW
{
public:
    StandInRequest() : ::WWW(false, 0, 0) {}
    int32_t kind = 1;
    int32_t policy = 1;
    int32_t size = 4;
    const uint8_t* GetData() override { return reinterpret_cast<const uint8_t*>("abcd"); }
    const uint8_t* GetPartialData() override { return GetData(); }
    int32_t GetSize() override { return size; }
    int32_t GetPartialSize() override { return size; }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return "stand-in"; }
    bool IsDownloadingDone() override { return true; }
    int32_t GetSecurityPolicy() override { return policy; }
    int32_t GetRequestKind() override { return kind; }
    bool IsDone() override { return true; }
    uint64_t ExpectedLength() override { return 0; }
};

class WWWBindingTest : public scripttest::ScriptComponentTest
{
public:
    void TearDown() override
    {
        SetWWWResponseBodyLimit(kWWWMaxResponseBodyBytes);
        scripttest::ScriptComponentTest::TearDown();
    }
    static bool RequestDone(void* www) { return static_cast<WWW*>(www)->get_isDone(); }
    static void WaitDone(WWW* www) { ASSERT_TRUE(host::WaitForURLConnections(&RequestDone, www, 20.0)); }
    static Ref<String> Url(const LoopbackHttpPeer& peer, const char* path) { return String::New(peer.URL(path)); }
    static std::string Text(const Bytes* bytes)
    {
        return std::string(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->get_Length()));
    }
};

TEST_F(WWWBindingTest, APostedFormArrivesWholeAndItsAnswerDecodesByCharset)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.headers = {{"Content-Type", "text/plain; charset=\"ISO-8859-1\"; x=y"}};
        response.body = "caf\xe9";
        return response;
    });
    Orvel::MonoBehaviour* native = AddScript(FormPoster::Class(), "Poster");
    Ref<FormPoster> poster(reinterpret_cast<FormPoster*>(ScriptingWrapperFor(native)));
    poster->StartCoroutine(poster->Post(Url(peer, "/upload")));
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"posted"}));
    Ref<WWW> request = poster->m_Request;
    WaitDone(request);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"posted"}));
    RunFrame();
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"posted", "resumed done"}));

    std::vector<HttpPeerRequest> seen = peer.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    const std::string contentType = seen[0].Header("Content-Type");
    const std::string prefix = "multipart/form-data; boundary=\"";
    ASSERT_EQ(contentType.rfind(prefix, 0), 0u) << contentType;
    ASSERT_EQ(contentType.size(), prefix.size() + 41);
    const std::string boundary = contentType.substr(prefix.size(), 40);
    EXPECT_EQ(contentType.back(), '"');
    const std::string delimiter = "\r\n--" + boundary + "\r\n";
    const std::string text = "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Disposition: form-data; name=\"";
    EXPECT_EQ(seen[0].body, delimiter + text + "A\"\r\n\r\nx" + delimiter + text + "B\"\r\n\r\ny" + delimiter +
                                "Content-Type: image/png\r\nContent-Disposition: form-data; name=\"picture\"; "
                                "filename=\"picture.png\"\r\n\r\n" +
                                std::string("\x89PNG\r\n\x1a\nIHDR", 12) + "\r\n--" + boundary + "--\r\n");

    EXPECT_EQ(request->get_error(), nullptr);
    EXPECT_EQ(request->get_bodyText()->ToUtf8(), "caf\xc3\xa9");
    Ref<WWW::Headers> headers = request->get_responseHeaders();
    Ref<String> type;
    EXPECT_TRUE(headers->TryGetValue(String::New("CONTENT-TYPE"), type));
    EXPECT_EQ(type->ToUtf8(), "text/plain; charset=\"ISO-8859-1\"; x=y");
}

TEST_F(WWWBindingTest, HeaderPairsEmptyPostDataAndAnUnknownCharset)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.headers = {{"content-type", "text/plain; CHARSET=klingon"}};
        response.body = "\xc3\xa9";
        return response;
    });
    // The native side pairs the array itself: a lone name is dropped, a later pair replaces an earlier one.
    struct Case
    {
        std::vector<const char*> headers;
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {{{"A", "1", "B"}, {{"A", "1"}}}, {{"A", "1", "A", "2"}, {{"A", "2"}}}};
    for (const Case& c : cases)
    {
        Ref<WWW> www = managed::New<WWW>(Url(peer, "/h"));
        WaitDone(www);
        www->Dispose();
        Ref<Strings> headers = Strings::New(static_cast<int32_t>(c.headers.size()));
        for (size_t i = 0; i < c.headers.size(); ++i)
            (*headers)[static_cast<int32_t>(i)] = String::New(c.headers[i]);
        Ref<String> url = Url(peer, "/pairs");
        ORVEL_ICALL(void (*)(WWW*, String*, Bytes*, Strings*),
                    "OrvelEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])")(www, url, nullptr, headers);
        WaitDone(www);
        const HttpPeerRequest last = peer.Requests().back();
        EXPECT_EQ(last.target, "/pairs");
        for (const auto& header : c.expected)
            EXPECT_EQ(last.Header(header.first), header.second);
        EXPECT_FALSE(last.HasHeader("B"));
    }

    // Post data without bytes is a GET.
    Ref<WWW> empty = managed::New<WWW>(Url(peer, "/empty"), Bytes::New(0).Borrow(), nullptr);
    WaitDone(empty);
    EXPECT_EQ(peer.Requests().back().method, "GET");
    // A charset the runtime does not know: one log line, and UTF-8.
    EXPECT_EQ(empty->get_bodyText()->ToUtf8(), "\xc3\xa9");
    EXPECT_EQ(log.Count("Unsupported encoding: 'klingon'"), 1u);
}

TEST_F(WWWBindingTest, ReadsBeforeTheEndAndAfterDisposal)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = "not a picture";
        return response;
    });
    Ref<WWW> www = managed::New<WWW>(Url(peer, "/early"));
    // Nothing was pumped yet: the request cannot be done.
    EXPECT_FALSE(www->get_isDone());
    Ref<Bytes> early = www->get_bytes();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->get_Length(), 0);
    EXPECT_EQ(www->get_error(), nullptr);
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_bodyText(); }),
              "OrvelEngine.OrvelException: WWW is not ready downloading yet");
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_responseHeaders(); }),
              "OrvelEngine.OrvelException: WWW is not finished downloading yet");
    WaitDone(www);
    Ref<Bytes> body = www->get_bytes();
    EXPECT_EQ(Text(body), "not a picture");
    // A body that is no picture gives the 8 x 8 placeholder.
    Ref<OrvelEngine::Texture2D> texture = www->get_imageTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 8);
    EXPECT_EQ(texture->get_height(), 8);

    www->Dispose();
    www->Dispose();
    const std::string disposed = "System.NullReferenceException: WWW class has already been disposed.";
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_error(); }), disposed);
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_isDone(); }), disposed);
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_bytes(); }), disposed);
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_responseHeadersString(); }), disposed);
    EXPECT_EQ(bindingtest::RaisedText([&] { www->GetTexture(false); }), disposed);
    EXPECT_EQ(bindingtest::RaisedText([] { managed::New<WWW>(String::New("http://127.0.0.1:1/").Borrow(),
                                                             static_cast<OrvelEngine::WWWPostForm*>(nullptr)); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(WWWBindingTest, CachedRefusedAndOversizedRequestsGiveNoBytes)
{
    StandInRequest* request = new StandInRequest();
    // Allocated without its constructor: the script object takes the stand-in (and its reference).
    Ref<WWW> www = managed::New<WWW>();
    www->nativeRequest = request;
    Ref<Bytes> body = www->get_bytes();
    EXPECT_EQ(Text(body), "abcd");

    request->kind = 2;
    EXPECT_EQ(www->get_bytes(), nullptr);
    EXPECT_EQ(www->GetTexture(false), nullptr);
    EXPECT_EQ(log.Count("WWWCached data can only be accessed using the assetBundle property!"), 2u);

    request->kind = 1;
    request->policy = 0;
    EXPECT_EQ(bindingtest::RaisedText([&] { www->get_bytes(); }),
              "System.Security.SecurityException: No valid crossdomain policy available to allow access");

    // A size that does not fit a count: nothing is allocated from it.
    request->policy = 1;
    request->size = -2;
    Ref<Bytes> oversized = www->get_bytes();
    ASSERT_NE(oversized, nullptr);
    EXPECT_EQ(oversized->get_Length(), 0);
    Ref<OrvelEngine::Texture2D> texture = www->GetTexture(false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 8);
    EXPECT_EQ(log.Count("The downloaded data is too large to be read."), 2u);
    www->Dispose();
}

TEST_F(WWWBindingTest, ABodyBeyondTheLimitEndsTheRequestWithAnError)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = std::string(4096, 'x');
        return response;
    });
    SetWWWResponseBodyLimit(1000);
    Ref<WWW> www = managed::New<WWW>(Url(peer, "/large"));
    WaitDone(www);
    Ref<String> error = www->get_error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ToUtf8(), "The response body is too large (2 GiB or more).");
    Ref<Bytes> body = www->get_bytes();
    EXPECT_LE(body->get_Length(), 1000);
}
} // namespace wwwbindingtest
