#pragma once
// MailModel: the mail model. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class MailModel : public Singleton<MailModel>
{
    ORVEL_CLASS(MailModel)
public:

    void Ctor();
    ORVEL_DECLARE_METHOD(OnMailList, void(managed::Array<MailRecord>* mails));
    ORVEL_DECLARE_METHOD(OnMailResult, void(int32_t result, int32_t value1, int32_t value2));
    ORVEL_DECLARE_METHOD(Reset, void());
};
