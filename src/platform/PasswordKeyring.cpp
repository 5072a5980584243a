/*
 * Keeps passwords in the system keyring through QtKeychain jobs with the insecure fallback off.
 * Every write and delete is mirrored in a process-wide hash, so later reads in the session answer
 * at once even when the keyring failed. LoadPassword tries that hash first, then an old
 * settings-file copy, which it unscrambles, hands over and moves into the keyring, deleting the
 * file entry only once the keyring took it; otherwise it asks the keyring.
 */
#include "platform/PasswordKeyring.h"

#include <QHash>
#include <qt6keychain/keychain.h>

#include "base/LogLine.h"
#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"

namespace zumbio {
namespace {

const QString kService = QStringLiteral("zumbio");

// Where a password lives: its keyring entry, and its key in old settings files.
struct PasswordPlace {
  QString keyringKey;
  TextKey fileKey;
};

// Subscriber, and any value outside the enum, falls through to the plain Senha key.
PasswordPlace PlaceOf(StoredPassword which) {
  switch (which) {
    case StoredPassword::Microblog: return {QStringLiteral("Login/Senha_Twitter"), Keys::Login::SenhaTwitter};
    case StoredPassword::Subscriber: break;
  }
  return {QStringLiteral("Login/Senha"), Keys::Login::Senha};
}

// What this session keeps: every secret written, whether or not a keyring took it.
QHash<QString, QString>& SessionSecrets() {
  // A function-local static, created on first use and shared by every call in the process.
  static QHash<QString, QString> secrets;
  return secrets;
}

void ReportNoKeyring() {
  LogLine(QStringLiteral("login"),
          QStringLiteral("chaveiro do sistema indisponível: a senha vale só para esta sessão."));
}

}  // namespace

void KeyringRead(const QString& key, std::function<void(bool found, const QString& value)> done) {
  if (SessionSecrets().contains(key)) {
    done(true, SessionSecrets().value(key));
    return;
  }
  auto* job = new QKeychain::ReadPasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
    const auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
    // Any error, including an entry that does not exist, reports not found with an empty value.
    const bool found = read->error() == QKeychain::NoError;
    done(found, found ? read->textData() : QString());
  });
  job->start();
}

void KeyringWrite(const QString& key, const QString& value, std::function<void(bool stored)> done) {
  // Inserted before the job starts, so a read right after this call sees the value whatever the
  // keyring answers.
  SessionSecrets().insert(key, value);
  auto* job = new QKeychain::WritePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  job->setTextData(value);
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
    const bool stored = finished->error() == QKeychain::NoError;
    if (done) done(stored);
  });
  job->start();
}

void KeyringDelete(const QString& key) {
  // Known to be empty for the session, even before the keyring has answered.
  SessionSecrets().insert(key, QString());
  auto* job = new QKeychain::DeletePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  job->start();
}

void LoadPassword(StoredPassword which, TXMLConfig& cfg, std::function<void(const QString& password)> found) {
  const PasswordPlace place = PlaceOf(which);
  // What this session stored is the newest: an old file's copy may still be there.
  if (SessionSecrets().contains(place.keyringKey)) return found(SessionSecrets().value(place.keyringKey));
  const QString scrambled = cfg.Read(place.fileKey);
  if (scrambled.isEmpty()) {
    KeyringRead(place.keyringKey, [found = std::move(found)](bool ok, const QString& password) {
      if (ok) found(password);
    });
    return;
  }
  const QString password = ScramblePassword(scrambled, PasswordScramblerKey());
  found(password);
  KeyringWrite(place.keyringKey, password, [fileKey = place.fileKey](bool stored) {
    if (!stored) return ReportNoKeyring();
    // A fresh store, because the caller's cfg is not captured and the keyring answers later.
    TXMLConfig moved;
    moved.Delete(fileKey);
    LogLine(QStringLiteral("login"), QStringLiteral("senha movida do arquivo de configuração para o chaveiro do sistema."));
  });
}

void StorePassword(StoredPassword which, const QString& password) {
  const PasswordPlace place = PlaceOf(which);
  {
    // An old file's copy is no longer the user's password.
    TXMLConfig cfg;
    // Scoped, so this settings store is gone before the keyring call starts.
    cfg.Delete(place.fileKey);
  }
  if (password.isEmpty()) return KeyringDelete(place.keyringKey);
  KeyringWrite(place.keyringKey, password, [](bool stored) {
    if (!stored) ReportNoKeyring();
  });
}

}  // namespace zumbio
