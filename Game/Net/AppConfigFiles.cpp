// The application configuration's files: the purchase journal (entries sealed with the message
// key) and the pending list, XML in the persistent data folder, and the file cipher.
#include <string>

#include "Game/Data/XmlFile.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Platform/Bcl/DateTime.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"
#include "ScriptAPI/Application.h"

using managed::Ref;
using System::String;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(PurchaseEntry, System::Object, "Assembly-CSharp.dll", "", "PurchaseEntry")
{
}

namespace
{
constexpr char kJournalRoot[] = "PurchaseJournalDocument";
constexpr char kPendingRoot[] = "PendingListDocument";

std::string JournalText(String* text)
{
    return text == nullptr ? std::string() : text->ToUtf8();
}

// The three fields sealed together, split again: id, value, receipt. The receipt is the store's text as it came and
// may hold the separator itself: it is all that follows the second one.
std::vector<std::string> JournalPieces(const std::string& text)
{
    std::vector<std::string> pieces(1);
    for (char c : text)
    {
        if (c == '|' && pieces.size() < 3)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

[[noreturn]] void JournalRaiseIO(const std::string& what)
{
    managed::RaiseInvalidOperation(what.c_str());
}
} // namespace

void AppConfig::Ctor()
{
    Ref<String> persistent = OrvelEngine::Application::get_persistentDataPath();
    SetFolder(persistent);
}

void AppConfig::Ctor(String* dataFolder)
{
    SetFolder(dataFolder);
}

void AppConfig::SetFolder(String* dataFolder)
{
    purchaseSequence = 1;
    folder = dataFolder;
    const std::string base = JournalText(dataFolder) + "/";
    serverConfigPath = String::New(base + kServerConfigFileName);
    pendingListPath = String::New(base + kPendingListFileName);
    purchaseJournalPath = String::New(base + kPurchaseJournalFileName);
    if (EncryptLock == nullptr)
        EncryptLock = managed::New<System::Object>();
    if (DecryptLock == nullptr)
        DecryptLock = managed::New<System::Object>();
    if (FileCipher == nullptr)
        FileCipher = managed::New<SymmetricCipher<System::Security::Cryptography::Aes>>();
    // Keyed with the message key; without one the cipher stays unkeyed and sealing raises.
    Ref<String> key = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kMessageKey.name).Borrow());
    if (key != nullptr)
    {
        Ref<managed::Array<uint8_t>> keyBytes = System::Text::Encoding::get_UTF8()->GetBytes(key);
        managed::CatchManaged([&] { FileCipher->Init(keyBytes); }, nullptr);
    }
}

Ref<String> AppConfig::EncryptText(String* text)
{
    Ref<String> sealed;
    ORVEL_LOCK(EncryptLock)
    {
        sealed = FileCipher->EncryptToBase64(text);
    }
    return sealed;
}

Ref<String> AppConfig::DecryptText(String* text)
{
    Ref<String> plain;
    ORVEL_LOCK(DecryptLock)
    {
        plain = FileCipher->DecryptFromBase64(text);
    }
    return plain;
}

int64_t AppConfig::MillisecondsSinceEpoch()
{
    const int64_t ticks = System::DateTime::get_UtcNow().get_Ticks() - System::DateTime::UnixEpochTicks;
    return ticks / System::TimeSpan::TicksPerMillisecond;
}

// ---- Purchase journal ----

Ref<String> AppConfig::SavePurchase(int32_t value, String* receipt)
{
    Ref<String> id;
    ORVEL_LOCK(this)
    {
        Ref<List<PurchaseEntry>> entries = LoadPurchaseJournal();
        id = String::New(std::to_string(value) + kPurchaseIdSeparator + std::to_string(MillisecondsSinceEpoch()) +
                         kPurchaseIdSeparator + std::to_string(purchaseSequence));
        ++purchaseSequence;
        Ref<PurchaseEntry> entry = managed::New<PurchaseEntry>();
        entry->Id = id;
        entry->Value = value;
        entry->Receipt = receipt;
        Ref<String> joined = String::New(id->ToUtf8() + "|" + std::to_string(value) + "|" + JournalText(receipt));
        entry->Sealed = EncryptText(joined);
        entries->Add(entry);
        SavePurchaseJournal(entries);
    }
    return id;
}

Ref<List<PurchaseEntry>> AppConfig::LoadPurchaseJournal()
{
    Ref<List<PurchaseEntry>> entries = managed::New<List<PurchaseEntry>>();
    ORVEL_LOCK(this)
    {
        const std::string path = purchaseJournalPath->ToUtf8();
        pugi::xml_document document;
        std::string error;
        XmlFile::LoadResult loaded = XmlFile::Load(path, document, error);
        if (loaded == XmlFile::LoadResult::Missing)
            return entries;
        Ref<System::Object> failure;
        const bool read = loaded == XmlFile::LoadResult::Loaded && managed::CatchManaged(
            [&] {
                pugi::xml_node root = document.child(kJournalRoot);
                if (!root)
                    JournalRaiseIO("the journal has no root element");
                for (pugi::xml_node node : root.child("Entries").children("PurchaseEntry"))
                {
                    Ref<String> sealed = String::New(node.child("Sealed").text().get());
                    Ref<String> plain = DecryptText(sealed);
                    const std::vector<std::string> pieces = JournalPieces(plain->ToUtf8());
                    if (pieces.size() < 3)
                        managed::RaiseIndexOutOfRange();
                    Ref<PurchaseEntry> entry = managed::New<PurchaseEntry>();
                    entry->Id = String::New(pieces[0]);
                    entry->Value = bcl::ParseInt32(String::New(pieces[1]).Borrow());
                    entry->Receipt = String::New(pieces[2]);
                    entry->Sealed = sealed;
                    entries->Add(entry);
                }
            },
            &failure);
        if (!read)
        {
            // The receipts are paid purchases: the damaged file is kept aside, never deleted.
            entries->Clear();
            std::string moveError;
            if (XmlFile::MoveAside(path, moveError))
                managed::LogRuntimeMessage(managed::kLogWarning, "The purchase journal is damaged; it was moved aside.");
            else
                managed::LogRuntimeMessage(managed::kLogError, "The damaged purchase journal could not be moved aside: %s",
                                           moveError.c_str());
        }
    }
    return entries;
}

void AppConfig::SavePurchaseJournal(List<PurchaseEntry>* entries)
{
    ORVEL_LOCK(this)
    {
        pugi::xml_document document;
        pugi::xml_node list = document.append_child(kJournalRoot).append_child("Entries");
        for (Ref<PurchaseEntry> entry : *managed::NullCheck(entries))
        {
            pugi::xml_node node = list.append_child("PurchaseEntry");
            node.append_child("Id").text().set(JournalText(entry->Id).c_str());
            node.append_child("Value").text().set(entry->Value);
            node.append_child("Receipt").text().set(JournalText(entry->Receipt).c_str());
            node.append_child("Sealed").text().set(JournalText(entry->Sealed).c_str());
        }
        std::string error;
        if (!XmlFile::Save(purchaseJournalPath->ToUtf8(), document, error))
            JournalRaiseIO("The purchase journal could not be written: " + error);
    }
}

void AppConfig::RemovePurchases(managed::Array<String>* ids)
{
    if (ids == nullptr || ids->get_Length() == 0)
        return;
    ORVEL_LOCK(this)
    {
        Ref<List<PurchaseEntry>> entries = LoadPurchaseJournal();
        for (int32_t i = 0; i < ids->get_Length(); ++i)
        {
            const std::string id = JournalText((*ids)[i]);
            for (int32_t at = 0; at < entries->get_Count(); ++at)
            {
                Ref<PurchaseEntry> entry = entries->get_Item(at);
                Ref<String> plain = DecryptText(entry->Sealed);
                if (JournalPieces(plain->ToUtf8())[0] == id)
                {
                    entries->RemoveAt(at);
                    break;
                }
            }
        }
        SavePurchaseJournal(entries);
    }
}

// ---- Pending list ----

Ref<List<String>> AppConfig::LoadPendingList()
{
    Ref<List<String>> items = managed::New<List<String>>();
    ORVEL_LOCK(this)
    {
        pugi::xml_document document;
        std::string error;
        if (XmlFile::Load(pendingListPath->ToUtf8(), document, error) != XmlFile::LoadResult::Loaded)
            return items;  // missing or damaged: empty, the next save overwrites it
        for (pugi::xml_node node : document.child(kPendingRoot).child("Items").children("string"))
            items->Add(String::New(node.text().get()));
    }
    return items;
}

void AppConfig::SavePendingList(List<String>* items)
{
    ORVEL_LOCK(this)
    {
        pugi::xml_document document;
        pugi::xml_node list = document.append_child(kPendingRoot).append_child("Items");
        for (Ref<String> item : *managed::NullCheck(items))
            list.append_child("string").text().set(JournalText(item).c_str());
        std::string error;
        if (!XmlFile::Save(pendingListPath->ToUtf8(), document, error))
            JournalRaiseIO("The pending list could not be written: " + error);
    }
}

void AppConfig::AddPending(String* text)
{
    ORVEL_LOCK(this)
    {
        Ref<List<String>> items = LoadPendingList();
        if (!items->Contains(text))
        {
            items->Add(text);
            SavePendingList(items);
        }
    }
}

void AppConfig::RemovePending(managed::Array<String>* texts)
{
    ORVEL_LOCK(this)
    {
        Ref<List<String>> items = LoadPendingList();
        for (int32_t i = 0; i < managed::NullCheck(texts)->get_Length(); ++i)
        {
            Ref<String> text = (*texts)[i];
            while (items->Remove(text))
            {
            }
        }
        SavePendingList(items);
    }
}
