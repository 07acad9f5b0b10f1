// The payload records: class records and constructor presets.
#include "Game/Net/PayloadRecords.h"

ORVEL_DEFINE_CLASS(Message1, System::Object, "Assembly-CSharp.dll", "", "Message1")
{
}

void Message1::Ctor()
{
    player = managed::New<PlayerData>();
    gunLevels = managed::Array<int32_t>::New(5);
    entries = managed::Array<SettingEntry>::New(100);
    playerValues = managed::Array<int32_t>::New(4);
}

ORVEL_DEFINE_CLASS(Message2, System::Object, "Assembly-CSharp.dll", "", "Message2")
{
}

void Message2::Ctor()
{
    mySeat = managed::New<SeatData>();
    seats = managed::Array<SeatData>::New(3);
    players = managed::Array<PlayerData>::New(3);
}

ORVEL_DEFINE_CLASS(Message3, System::Object, "Assembly-CSharp.dll", "", "Message3")
{
}

void Message3::Ctor()
{
    player = managed::New<PlayerData>();
    seat = managed::New<SeatData>();
}

ORVEL_DEFINE_CLASS(Message4, System::Object, "Assembly-CSharp.dll", "", "Message4")
{
}

ORVEL_DEFINE_CLASS(Message5, System::Object, "Assembly-CSharp.dll", "", "Message5")
{
}

void Message5::Ctor()
{
    bullets = managed::Array<BulletData>::New(10);
}

ORVEL_DEFINE_CLASS(Message6, System::Object, "Assembly-CSharp.dll", "", "Message6")
{
}

void Message6::Ctor()
{
    extras = managed::Array<FishHit>::New(100);
}

ORVEL_DEFINE_CLASS(Message7, System::Object, "Assembly-CSharp.dll", "", "Message7")
{
}

void Message7::Ctor()
{
    hits = managed::Array<FishHit>::New(10);
    extras = managed::Array<FishHit>::New(100);
}

ORVEL_DEFINE_CLASS(Message8, System::Object, "Assembly-CSharp.dll", "", "Message8")
{
}

ORVEL_DEFINE_CLASS(Message9, System::Object, "Assembly-CSharp.dll", "", "Message9")
{
}

ORVEL_DEFINE_CLASS(Message10, System::Object, "Assembly-CSharp.dll", "", "Message10")
{
}

ORVEL_DEFINE_CLASS(Message11, System::Object, "Assembly-CSharp.dll", "", "Message11")
{
}

ORVEL_DEFINE_CLASS(Message12, System::Object, "Assembly-CSharp.dll", "", "Message12")
{
}

ORVEL_DEFINE_CLASS(Message13, System::Object, "Assembly-CSharp.dll", "", "Message13")
{
}

ORVEL_DEFINE_CLASS(Message18, System::Object, "Assembly-CSharp.dll", "", "Message18")
{
}

ORVEL_DEFINE_CLASS(Message20, System::Object, "Assembly-CSharp.dll", "", "Message20")
{
}

ORVEL_DEFINE_CLASS(Message21, System::Object, "Assembly-CSharp.dll", "", "Message21")
{
}

ORVEL_DEFINE_CLASS(Message22, System::Object, "Assembly-CSharp.dll", "", "Message22")
{
}

ORVEL_DEFINE_CLASS(Message23, System::Object, "Assembly-CSharp.dll", "", "Message23")
{
}

ORVEL_DEFINE_CLASS(Message24, System::Object, "Assembly-CSharp.dll", "", "Message24")
{
}

ORVEL_DEFINE_CLASS(Message27, System::Object, "Assembly-CSharp.dll", "", "Message27")
{
}

ORVEL_DEFINE_CLASS(Message28, System::Object, "Assembly-CSharp.dll", "", "Message28")
{
}

ORVEL_DEFINE_CLASS(Message31, System::Object, "Assembly-CSharp.dll", "", "Message31")
{
}

ORVEL_DEFINE_CLASS(Message32, System::Object, "Assembly-CSharp.dll", "", "Message32")
{
}

ORVEL_DEFINE_CLASS(Message33, System::Object, "Assembly-CSharp.dll", "", "Message33")
{
}

ORVEL_DEFINE_CLASS(Message36, System::Object, "Assembly-CSharp.dll", "", "Message36")
{
}

ORVEL_DEFINE_CLASS(Message38, System::Object, "Assembly-CSharp.dll", "", "Message38")
{
}

void Message38::Ctor()
{
    entries = managed::Array<ListEntry>::New(14);
}

ORVEL_DEFINE_CLASS(Message39, System::Object, "Assembly-CSharp.dll", "", "Message39")
{
}

ORVEL_DEFINE_CLASS(Message40, System::Object, "Assembly-CSharp.dll", "", "Message40")
{
}

ORVEL_DEFINE_CLASS(Message42, System::Object, "Assembly-CSharp.dll", "", "Message42")
{
}

ORVEL_DEFINE_CLASS(Message43, System::Object, "Assembly-CSharp.dll", "", "Message43")
{
}

ORVEL_DEFINE_CLASS(Message45, System::Object, "Assembly-CSharp.dll", "", "Message45")
{
}

ORVEL_DEFINE_CLASS(Message47, System::Object, "Assembly-CSharp.dll", "", "Message47")
{
}

ORVEL_DEFINE_CLASS(Message53, System::Object, "Assembly-CSharp.dll", "", "Message53")
{
}

ORVEL_DEFINE_CLASS(Message54, System::Object, "Assembly-CSharp.dll", "", "Message54")
{
}

ORVEL_DEFINE_CLASS(Message61, System::Object, "Assembly-CSharp.dll", "", "Message61")
{
}

ORVEL_DEFINE_CLASS(Message67, System::Object, "Assembly-CSharp.dll", "", "Message67")
{
}

void Message67::Ctor()
{
    text = System::String::Empty();
}

ORVEL_DEFINE_CLASS(Message70, System::Object, "Assembly-CSharp.dll", "", "Message70")
{
}

ORVEL_DEFINE_CLASS(Message71, System::Object, "Assembly-CSharp.dll", "", "Message71")
{
}

ORVEL_DEFINE_CLASS(Message73, System::Object, "Assembly-CSharp.dll", "", "Message73")
{
}

ORVEL_DEFINE_CLASS(Message100, System::Object, "Assembly-CSharp.dll", "", "Message100")
{
}

ORVEL_DEFINE_CLASS(Message101, System::Object, "Assembly-CSharp.dll", "", "Message101")
{
}
