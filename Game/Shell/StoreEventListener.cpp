#include "Game/Shell/StoreEventListener.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/WireRecords.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Store/Store.h"
#include "ScriptAPI/Debug.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(StoreEventListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "StoreEventListener")
{
}

namespace
{
constexpr char kListenerPrefix[] = "StoreEventListener: ";

void ListenerLog(const std::string& line)
{
    OrvelEngine::Debug::Log(String::New(kListenerPrefix + line).Borrow());
}

std::string ListenerText(String* text)
{
    return text != nullptr ? text->ToUtf8() : "";
}

void HidePurchaseWait()
{
    if (WaitingPanel* waiting = WaitingPanel::get_Instance())
        waiting->Hide(StoreEventListener::kPurchaseWaitReason);
}
} // namespace

void StoreEventListener::Ctor()
{
    stored = managed::New<System::Collections::Generic::List<PurchaseEntry>>();
}

void StoreEventListener::OnEnable()
{
    Subscribe();
}

void StoreEventListener::OnDisable()
{
    Unsubscribe();
}

void StoreEventListener::Subscribe()
{
    store::Subscribe();
}

void StoreEventListener::Unsubscribe()
{
    store::Unsubscribe();
}

void StoreEventListener::Update()
{
    Ref<StoreEventListener> keep(this);
    store::Event event;
    while (get_isActiveAndEnabled() && store::TakeEvent(event))
        Handle(event);
}

void StoreEventListener::Handle(const store::Event& event)
{
    using store::EventKind;
    switch (event.kind)
    {
    case EventKind::kPurchaseSucceeded:
        OnPurchaseSucceeded(String::New(event.transaction.id).Borrow(), String::New(event.transaction.receipt).Borrow());
        return;
    case EventKind::kPurchaseFailed:
        OnPurchaseFailed(String::New(event.text).Borrow());
        return;
    case EventKind::kPurchaseCancelled:
        OnPurchaseCancelled(String::New(event.text).Borrow());
        return;
    case EventKind::kProductListReceived:
        ListenerLog("products received: " + std::to_string(event.products.size()));
        for (const store::Product& product : event.products)
            ListenerLog("product " + product.id + " '" + product.title + "' " + product.price + " (on sale)");
        return;
    case EventKind::kProductListFailed:
        OnProductListFailed(String::New(event.text).Borrow());
        return;
    case EventKind::kTransactionRestored:
    case EventKind::kTransactionDeferred:
        ListenerLog("other store event: transaction " + event.transaction.id);
        return;
    case EventKind::kRestoreFailed:
        ListenerLog("other store event: " + event.text);
        return;
    case EventKind::kRestoreFinished:
        ListenerLog("other store event");
        return;
    case EventKind::kEntitlementsReceived:
        ListenerLog("other store event: a list of " + std::to_string(event.list.size()));
        for (const std::string& each : event.list)
            ListenerLog("other store event: " + each);
        return;
    }
}

void StoreEventListener::OnPurchaseSucceeded(String* transactionId, String* receipt)
{
    Ref<StoreEventListener> keep(this);
    // The receipt is the purchase's proof: it goes to the journal and the server, never into the log.
    ListenerLog("purchase succeeded, transaction " + ListenerText(transactionId));
    ListenerLog("storing the receipt and sending the stored ones");
    Ref<PurchaseRecord> record = managed::New<PurchaseRecord>();
    record->userId = GameState::get_Instance()->get_AccountId();
    record->receipt = receipt;
    Ref<AppConfig> config = AppConfig::get_Instance();
    record->id = config->SavePurchase(record->userId, receipt);
    stored = config->LoadPurchaseJournal();
    Ref<System::Collections::Generic::List<PurchaseEntry>> entries = stored;
    for (Ref<PurchaseEntry> entry : *entries)
    {
        Ref<PurchaseRecord> sent = managed::New<PurchaseRecord>();
        sent->userId = entry->Value;
        sent->receipt = entry->Receipt;
        sent->id = entry->Id;
        GameRequest::get_Instance()->SendPurchaseReceipt(sent, 0);
    }
    WaitingPanel::get_Instance()->Show(kSentWaitReason, kSentWaitSeconds);
}

void StoreEventListener::OnPurchaseFailed(String* error)
{
    ListenerLog("purchase failed: " + ListenerText(error));
    ListenerLog("nothing was stored or sent");
    HidePurchaseWait();
}

void StoreEventListener::OnPurchaseCancelled(String* error)
{
    ListenerLog("purchase cancelled: " + ListenerText(error));
    HidePurchaseWait();
}

void StoreEventListener::OnProductListFailed(String* error)
{
    ListenerLog("product request failed: " + ListenerText(error));
}
