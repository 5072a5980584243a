#pragma once
// The program's passwords (the subscriber's and the microblog's) live in the
// system keyring (Secret Service), never in the settings file. Without a
// keyring (no Secret Service on the session bus) a password lives for this
// session only, and the log says so.
//
// An old settings file's scrambled password ("Senha", "Senha_Twitter" of
// "Login") is read once, moved into the keyring and removed from the file;
// while no keyring takes it, the file keeps it (so it is not lost) and it
// serves the session.
#include <QString>
#include <functional>

namespace zumbio {

class TXMLConfig;

enum class StoredPassword {
  Subscriber,  // the UOL+ account's ("Senha")
  Microblog,   // the microblog account's ("Senha_Twitter")
};

// Hands the stored password to found (asynchronously when it comes from the
// keyring; not at all when there is none).
void LoadPassword(StoredPassword which, TXMLConfig& cfg, std::function<void(const QString& password)> found);
// Keeps the password (empty: forgets it) in the keyring, or for the session;
// an old file's copy goes. Call it with no settings store open: it writes the
// file itself.
void StorePassword(StoredPassword which, const QString& password);

// The generic keyring access under the program's service name. done runs on
// the caller's thread; a value written in this session is read back at once.
void KeyringRead(const QString& key, std::function<void(bool found, const QString& value)> done);
void KeyringWrite(const QString& key, const QString& value, std::function<void(bool stored)> done = {});
void KeyringDelete(const QString& key);

}  // namespace zumbio
