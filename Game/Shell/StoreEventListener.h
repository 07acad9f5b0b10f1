#pragma once
// StoreEventListener: takes the store's events while enabled. A successful purchase goes into the purchase journal
// and every receipt the journal still holds goes to the server; failures and cancellations end the purchase wait;
// the other events are logged.
#include "Game/Net/AppConfig.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace store
{
struct Event;
}

class StoreEventListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(StoreEventListener)
public:
    static constexpr int32_t kPurchaseWaitReason = 1;
    static constexpr int32_t kSentWaitReason = 0;
    static constexpr float kSentWaitSeconds = 15.0f;

    ORVEL_DECLARE_FIELD_WITH(stored, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<PurchaseEntry>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    // The store's waiting events, handled in order.
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(Subscribe, void());
    ORVEL_DECLARE_METHOD(Unsubscribe, void());
    // The transaction's id and receipt.
    ORVEL_DECLARE_METHOD(OnPurchaseSucceeded, void(System::String* transactionId, System::String* receipt));
    ORVEL_DECLARE_METHOD(OnPurchaseFailed, void(System::String* error));
    ORVEL_DECLARE_METHOD(OnPurchaseCancelled, void(System::String* error));
    ORVEL_DECLARE_METHOD(OnProductListFailed, void(System::String* error));

private:
    void Handle(const store::Event& event);
};
