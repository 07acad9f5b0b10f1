// The channel that signs in with an account and token and forwards store payments, resending those the
// server has not confirmed.
#include "Game/Net/GameRequest.h"
#include "Game/Shell/ChannelAdapters.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Text/StringOps.h"
#include "ScriptAPI/Time.h"

#include <vector>

using managed::Array;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(ChannelAdapterD, ChannelAdapter, "Assembly-CSharp.dll", "", "ChannelAdapterD") {}

namespace
{
constexpr float kPaymentResendSeconds = 30.0f;

Ref<String> PaymentComma()
{
    return String::New(",");
}

int32_t PaymentIntField(Array<String>* fields, int32_t index)
{
    return bcl::ParseInt32((*fields)[index].Get());
}
} // namespace

void ChannelAdapterD::Ctor()
{
    ChannelAdapter::Ctor();
    account = String::Empty();
    token = String::Empty();
    extra1 = String::Empty();
    extra2 = String::Empty();
    extra3 = String::Empty();
}

int32_t ChannelAdapterD::FailureText(int32_t code)
{
    switch (code)
    {
    case 1002: return 5902;
    case 1003: return 5903;
    case 1005: return 5905;
    case 2000: return 5900;
    case 2001: return 5911;
    case 2004: return 5906;
    case 3100: return 5907;
    case 3101: return 5908;
    default: return 0;
    }
}

Ref<String> ChannelAdapterD::AddPending_Impl(String* value)
{
    Ref<String> key = ChannelAdapter::AddPending_Impl(value);
    pending->set_Item(key.Get(), String::Concat(key.Get(), PaymentComma().Get(), value).Get());
    return key;
}

Ref<String> ChannelAdapterD::Describe_Impl()
{
    Ref<Array<String>> parts = Array<String>::New(5);
    (*parts)[0] = account;
    (*parts)[1] = token;
    (*parts)[2] = extra1;
    (*parts)[3] = extra2;
    (*parts)[4] = extra3;
    return bcl::Join(PaymentComma().Get(), parts.Get());
}

void ChannelAdapterD::Reset_Impl()
{
    ChannelAdapter::Reset_Impl();
    SetMode(1);
    account = String::Empty();
    token = String::Empty();
    extra1 = String::Empty();
    extra2 = String::Empty();
    extra3 = String::Empty();
}

void ChannelAdapterD::Tick_Impl()
{
    if (pending->get_Count() == 0)
        return;
    resendTimer += OrvelEngine::Time::get_deltaTime();
    if (resendTimer <= kPaymentResendSeconds)
        return;
    resendTimer = 0.0f;
    Ref<GameRequest> request = GameRequest::get_Instance();
    // A copy of the keys: a send may reach code that confirms an entry.
    std::vector<Ref<String>> keys;
    auto view = pending->get_Keys();
    for (Ref<String> key : *view)
        keys.push_back(key);
    for (const Ref<String>& key : keys)
    {
        if (!pending->ContainsKey(key.Get()))
            continue;
        Ref<String> entry = pending->get_Item(key.Get());
        Ref<Array<String>> fields = Fields(entry.Get());
        request->SendPurchase(PaymentIntField(fields.Get(), 8), PaymentIntField(fields.Get(), 9), PaymentIntField(fields.Get(), 10),
                              PaymentIntField(fields.Get(), 11), entry.Get());
    }
}

void ChannelAdapterD::OnCallback8_Impl(String* text)
{
    Ref<Array<String>> fields = Fields(text);
    const int32_t code = Code(fields.Get());
    HideWaiting();
    if (code != 0)
    {
        SetMode(1);
        if (const int32_t textId = FailureText(code))
            ShowTextId(textId);
        return;
    }
    ShowWaiting(0, 5.0f);
    // Every field is read before any is kept: a short text changes nothing.
    Ref<String> kindText = (*fields)[1];
    Ref<String> newAccount = (*fields)[2];
    Ref<String> newToken = (*fields)[3];
    Ref<String> newExtra1 = (*fields)[4];
    Ref<String> newExtra2 = (*fields)[5];
    Ref<String> newExtra3 = (*fields)[6];
    account = newAccount;
    token = newToken;
    extra1 = newExtra1;
    extra2 = newExtra2;
    extra3 = newExtra3;
    Ref<String> credential = String::Concat(account.Get(), PaymentComma().Get(), token.Get());
    int32_t value = 0;
    if (kindText->ToUtf8() == kFirstKind)
    {
        kind = 7;
        value = 11;
    }
    else if (kindText->ToUtf8() == kSecondKind)
    {
        kind = 8;
        value = 12;
    }
    else
        return;
    const int32_t state = SceneState();
    if (state == 3 || state == 0)
        SendLogin(credential.Get(), value);
}

void ChannelAdapterD::OnPaymentResult(String* text)
{
    Ref<Array<String>> fields = Fields(text);
    const int32_t code = Code(fields.Get());
    const int32_t subCode = PaymentIntField(fields.Get(), 1);
    PaymentIntField(fields.Get(), 9);
    const int32_t a = PaymentIntField(fields.Get(), 10);
    const int32_t b = PaymentIntField(fields.Get(), 11);
    const int32_t c = PaymentIntField(fields.Get(), 12);
    const int32_t d = PaymentIntField(fields.Get(), 13);
    ShowWaiting(0, 10.0f);
    if (code == -1)
    {
        if (subCode == 4002)
            ShowTextId(5910);
        else if (subCode == 3100)
            ShowTextId(5909);
        return;
    }
    if (code != 0 || subCode != 0)
        return;
    Ref<String> payment = bcl::Join(PaymentComma().Get(), fields.Get(), 3, 11);
    Ref<String> entry = AddPending(payment.Get());
    GameRequest::get_Instance()->SendPurchase(a, b, c, d, pending->get_Item(entry.Get()).Get());
}

void ChannelAdapterD::OnCallback3_Impl(String* text)
{
    OnPaymentResult(text);
}

void ChannelAdapterD::OnCallback10_Impl(String* text)
{
    OnPaymentResult(text);
}
