#include "Game/Shell/BankModel.h"

#include "Game/Shell/BankPanel.h"

ORVEL_DEFINE_CLASS(BankModel, Singleton<BankModel>, "Assembly-CSharp.dll", "", "BankModel")
{
}

void BankModel::Ctor()
{
    Singleton<BankModel>::Ctor();
    note = System::String::Empty();
}

void BankModel::Reset()
{
    balance = 0;
    entryAmount = 0;
    entryCount = 0;
    note = System::String::Empty();
}

void BankModel::OpenWithBalance(int64_t amount)
{
    balance = amount;
    BankPanel::get_Instance()->Show(1);
}

void BankModel::OpenWithEntry(int64_t amount, int32_t count)
{
    entryAmount = amount;
    entryCount = count;
    BankPanel::get_Instance()->Show(2);
}
