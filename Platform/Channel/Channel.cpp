#include "Platform/Channel/Channel.h"

#include <atomic>
#include <mutex>

namespace channel
{
namespace
{
std::atomic<Sender> g_Sender{nullptr};

struct ClientState
{
    std::mutex lock;
    std::vector<std::string> calls;
    std::vector<SocialResponse> responses;
    int32_t lastRequest = 0;
};

ClientState& State()
{
    static ClientState state;
    return state;
}
} // namespace

void SetSender(Sender sender)
{
    g_Sender.store(sender);
}

bool PostResult(const std::string& objectName, const std::string& methodName, const std::string& text,
                std::string& outError)
{
    if (text.size() > kMaxResultBytes)
    {
        outError = "a result text for " + methodName + " has " + std::to_string(text.size()) + " bytes, more than " +
                   std::to_string(kMaxResultBytes);
        return false;
    }
    if (text.find('\0') != std::string::npos)
    {
        outError = "a result text for " + methodName + " holds a zero byte";
        return false;
    }
    const Sender sender = g_Sender.load();
    if (sender == nullptr)
    {
        outError = "no script queue takes the result text for " + methodName;
        return false;
    }
    sender(objectName.c_str(), methodName.c_str(), text.c_str());
    return true;
}

int32_t Authorise(int32_t platform)
{
    ClientState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.calls.push_back("authorise " + std::to_string(platform));
    return ++state.lastRequest;
}

void PostSocialResponse(SocialResponse response)
{
    ClientState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.responses.push_back(std::move(response));
}

std::vector<SocialResponse> TakeSocialResponses()
{
    ClientState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    std::vector<SocialResponse> taken;
    taken.swap(state.responses);
    return taken;
}

void RecordCall(std::string call)
{
    ClientState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.calls.push_back(std::move(call));
}

std::vector<std::string> Calls()
{
    ClientState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.calls;
}

void Reset()
{
    ClientState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.calls.clear();
    state.responses.clear();
    state.lastRequest = 0;
}
} // namespace channel
