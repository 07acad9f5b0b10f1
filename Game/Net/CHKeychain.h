#pragma once
// CHKeychain: the native keeper of the device identity in the host keychain. Items are generic
// passwords whose service and account are both the service name; the data is the text in keyed-
// archive form (host::ArchiveText). Items of earlier installations hold the plain UTF-8 text: they
// are still read, and the identity is rewritten in the archive form. Failures are not reported: a
// failed read counts as a missing item.
#include <string>

class CHKeychain
{
public:
    static constexpr char kTokenService[] = "com.kestrum.app.token";

    // Deletes the item, then adds it again with the text.
    static void Save(const std::string& service, const std::string& text);
    // The item's text, archived or plain; false when there is none (or it cannot be read).
    static bool Load(const std::string& service, std::string& text, bool* plain = nullptr);
    static void Delete(const std::string& service);
    // The device identity: loaded, or made (an upper-case UUID) and saved on first use.
    static std::string Uuid();
};
