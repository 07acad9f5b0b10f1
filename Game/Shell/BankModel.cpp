#include "Game/Shell/BankModel.h"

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
