#pragma once
// ExchangeModel: the exchange model. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ExchangeModel : public Singleton<ExchangeModel>
{
    ORVEL_CLASS(ExchangeModel)
public:

    void Ctor();
    ORVEL_DECLARE_METHOD(OnMessage47, void(Message47* record));
    ORVEL_DECLARE_METHOD(OnMessage48, void(managed::Array<CatalogueRecord>* records));
    ORVEL_DECLARE_METHOD(OnMessage49, void(managed::Array<CatalogueRecord>* records));
    ORVEL_DECLARE_METHOD(OnMessage50, void(managed::Array<ExchangeEntry>* entries));
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(TickRefresh, void());
    // Redraws the exchange panel when it is shown.
    ORVEL_DECLARE_METHOD(RefreshShownPanel, void());
};
