#pragma once
// The store purchase client: whether payments can be made, product requests, purchases and the store's ten
// events. This machine has no store to ask, so the layer answers as one would: payments are possible once
// answers are given (by a test driver or the player's store script), a product request is answered with
// every product asked for, and each purchase takes the next answer in order (succeed with a receipt, fail or
// cancel with a text). Events wait in the client's queue while no listener is subscribed, so a purchase that
// completes meanwhile is kept, and the subscribed listener takes them on the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace store
{
enum class EventKind : int32_t
{
    kPurchaseSucceeded = 0,
    kPurchaseFailed,
    kPurchaseCancelled,
    kProductListReceived,
    kProductListFailed,
    kTransactionRestored,
    kTransactionDeferred,
    kRestoreFailed,
    kRestoreFinished,
    kEntitlementsReceived,
};

struct Transaction
{
    std::string id;
    std::string productId;
    int32_t quantity = 1;
    std::string receipt;
};

struct Product
{
    std::string id;
    std::string title;
    std::string price;
};

struct Event
{
    EventKind kind = EventKind::kPurchaseFailed;
    Transaction transaction;
    std::string text;
    std::vector<Product> products;
    std::vector<std::string> list;
};

enum class AnswerKind : int32_t
{
    kSucceed = 0,
    kFail,
    kCancel,
};

// One answer to one purchase request: the receipt of a success, the error text of a failure or cancellation.
struct Answer
{
    AnswerKind kind = AnswerKind::kFail;
    std::string text;
};

// Reads a store script: one answer a line, "succeed RECEIPT", "fail TEXT" or "cancel TEXT"; blank lines and
// lines starting with '#' are skipped. False with one error line ("FILE:LINE: what is wrong") otherwise.
bool ParseAnswers(const std::string& path, std::vector<Answer>& outAnswers, std::string& outError);

// The answering side. Answers replace any not yet used and make payments possible; Reset forgets answers,
// queued events, the listener and the requests made.
void SetAnswers(std::vector<Answer> answers);
void SetPaymentsPossible(bool possible);
void Reset();
// Raises an event as the store would (the five events the game only logs come this way).
void Raise(Event event);
// The requests made so far, in order ("products A,B", "purchase ID 1").
std::vector<std::string> Requests();

// The client's side.
bool CanMakePayments();
void RequestProducts(const std::string& commaJoinedIds);
// A purchase with no answer left fails with a text that says so.
void Purchase(const std::string& productId, int32_t quantity);

// The listener: while subscribed it takes the waiting events in order, held ones first.
void Subscribe();
void Unsubscribe();
bool TakeEvent(Event& outEvent);
} // namespace store
