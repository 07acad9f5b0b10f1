#include "Platform/Store/Store.h"

#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace store
{
namespace
{
constexpr char kNoAnswerText[] = "the store has no answer for this purchase";

struct StoreState
{
    std::mutex lock;
    bool paymentsPossible = false;
    bool subscribed = false;
    std::deque<Answer> answers;
    std::deque<Event> events;
    std::vector<std::string> requests;
    int64_t nextTransaction = 1;
};

StoreState& State()
{
    static StoreState state;
    return state;
}

// "FILE:LINE: what", built piece by piece (the release compiler misreads chained concatenations).
std::string StoreLine(const std::string& path, int number, const std::string& what)
{
    std::ostringstream line;
    line << path << ':' << number << ": " << what;
    return line.str();
}

std::string StoreWords(const std::string& first, const std::string& second)
{
    std::ostringstream words;
    words << first << ' ' << second;
    return words.str();
}

std::vector<std::string> SplitIds(const std::string& joined)
{
    std::vector<std::string> ids;
    std::string part;
    std::istringstream in(joined);
    while (std::getline(in, part, ','))
        if (!part.empty())
            ids.push_back(part);
    return ids;
}
} // namespace

bool ParseAnswers(const std::string& path, std::vector<Answer>& outAnswers, std::string& outError)
{
    outAnswers.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        outError = StoreLine(path, 0, "cannot be read");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        Answer answer;
        if (verb == "succeed")
            answer.kind = AnswerKind::kSucceed;
        else if (verb == "fail")
            answer.kind = AnswerKind::kFail;
        else if (verb == "cancel")
            answer.kind = AnswerKind::kCancel;
        else
        {
            std::ostringstream what;
            what << "unknown answer '" << verb << "' (succeed, fail or cancel)";
            outError = StoreLine(path, number, what.str());
            return false;
        }
        if (rest.empty())
        {
            std::ostringstream what;
            what << '\'' << verb << "' needs a text after it";
            outError = StoreLine(path, number, what.str());
            return false;
        }
        answer.text = rest;
        outAnswers.push_back(std::move(answer));
    }
    return true;
}

void SetAnswers(std::vector<Answer> answers)
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.answers.assign(answers.begin(), answers.end());
    state.paymentsPossible = true;
}

void SetPaymentsPossible(bool possible)
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.paymentsPossible = possible;
}

void Reset()
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.paymentsPossible = false;
    state.subscribed = false;
    state.answers.clear();
    state.events.clear();
    state.requests.clear();
    state.nextTransaction = 1;
}

void Raise(Event event)
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.events.push_back(std::move(event));
}

std::vector<std::string> Requests()
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.requests;
}

bool CanMakePayments()
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.paymentsPossible;
}

void RequestProducts(const std::string& commaJoinedIds)
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.requests.push_back(StoreWords("products", commaJoinedIds));
    Event event;
    event.kind = EventKind::kProductListReceived;
    for (const std::string& id : SplitIds(commaJoinedIds))
        event.products.push_back({id, id, "0.99"});
    state.events.push_back(std::move(event));
}

void Purchase(const std::string& productId, int32_t quantity)
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.requests.push_back(StoreWords(StoreWords("purchase", productId), std::to_string(quantity)));
    Event event;
    if (state.answers.empty())
    {
        event.kind = EventKind::kPurchaseFailed;
        event.text = kNoAnswerText;
    }
    else
    {
        const Answer answer = state.answers.front();
        state.answers.pop_front();
        if (answer.kind == AnswerKind::kSucceed)
        {
            event.kind = EventKind::kPurchaseSucceeded;
            std::ostringstream id;
            id << 'T' << state.nextTransaction++;
            event.transaction = {id.str(), productId, quantity, answer.text};
        }
        else
        {
            event.kind = answer.kind == AnswerKind::kFail ? EventKind::kPurchaseFailed : EventKind::kPurchaseCancelled;
            event.text = answer.text;
        }
    }
    state.events.push_back(std::move(event));
}

void Subscribe()
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.subscribed = true;
}

void Unsubscribe()
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.subscribed = false;
}

bool TakeEvent(Event& outEvent)
{
    StoreState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (!state.subscribed || state.events.empty())
        return false;
    outEvent = std::move(state.events.front());
    state.events.pop_front();
    return true;
}
} // namespace store
