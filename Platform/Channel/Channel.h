#pragma once
// The outside sign-in, payment and social clients. This machine has none, so the layer stands where they
// would: it keeps a record of the calls made to them and posts their result texts to a script object by
// object and method name, from any thread, through the sender the host installs (the native-to-script
// message queue). The social client's responses wait in a queue its script component drains each frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace channel
{
// A client's result text is cut off nowhere: a longer one is refused.
constexpr size_t kMaxResultBytes = 4096;

using Sender = void (*)(const char* objectName, const char* methodName, const char* text);

// The host's way into the scripts; without one, posts are refused.
void SetSender(Sender sender);

// Posts a result text to object.method; false with the reason when it is too long or no sender is set.
bool PostResult(const std::string& objectName, const std::string& methodName, const std::string& text,
                std::string& outError);

// One response of the social client: request id, state (1 signed in, 2 failed, 3 cancelled), platform and
// the result values.
struct SocialResponse
{
    int32_t requestId = 0;
    int32_t state = 0;
    int32_t platform = 0;
    std::vector<std::pair<std::string, std::string>> values;
};

// Asks the social client to authorise a platform; the new request's id.
int32_t Authorise(int32_t platform);
void PostSocialResponse(SocialResponse response);
std::vector<SocialResponse> TakeSocialResponses();

// The calls made to the clients, in order ("authorise 22"); a record never holds a secret.
void RecordCall(std::string call);
std::vector<std::string> Calls();
// Forgets the calls, the queued responses and the request count (the sender stays).
void Reset();
} // namespace channel
