/*
 * Keeps the subscriber's password in the system keyring through QtKeychain jobs, alongside a
 * per-process hash of every secret written, so that reads in the same session succeed even when no
 * keyring takes the secret. Reads look in that hash first and only then start an asynchronous job;
 * writes and deletes change the hash at once and then start their job. LoadSubscriberPassword
 * prefers a scrambled password left in the configuration file, hands it out at once, and removes
 * it from the file only after the keyring has stored it.
 */
#include "entry/PasswordKeyring.h"

#include <QHash>
#include <qt6keychain/keychain.h>

#include "base/LogLine.h"
#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"

namespace zumbio {
namespace {

const QString kService = QStringLiteral("zumbio");
const QString kPasswordKey = QStringLiteral("Login/Senha");

// What this session keeps: every secret written, whether or not a keyring took it.
QHash<QString, QString>& SessionSecrets() {
  // A function-local static, built on first use and kept until the process ends; only KeyringWrite
  // and KeyringDelete change it.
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
  // Each job deletes itself after finishing, and done is moved into the lambda so it outlives this
  // call. Any error, including a key the keyring does not hold, reads as not found with an empty
  // value.
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
    const auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
    const bool found = read->error() == QKeychain::NoError;
    done(found, found ? read->textData() : QString());
  });
  job->start();
}

void KeyringWrite(const QString& key, const QString& value, std::function<void(bool stored)> done) {
  // The hash is filled before the job starts, so a KeyringRead made while the job runs, or after
  // it fails, still finds the value.
  SessionSecrets().insert(key, value);
  auto* job = new QKeychain::WritePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  job->setTextData(value);
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
    const bool stored = finished->error() == QKeychain::NoError;
    // done may be an empty function and is then skipped.
    if (done) done(stored);
  });
  job->start();
}

void KeyringDelete(const QString& key) {
  SessionSecrets().remove(key);
  auto* job = new QKeychain::DeletePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  job->start();
}

void LoadSubscriberPassword(TXMLConfig& cfg, std::function<void(const QString& password)> found) {
  const QString scrambled = cfg.Read(Keys::Login::Senha);
  if (scrambled.isEmpty()) {
    // When the file holds nothing, found is called only if the keyring read succeeds, and not at
    // all otherwise.
    KeyringRead(kPasswordKey, [found = std::move(found)](bool ok, const QString& password) {
      if (ok) found(password);
    });
    return;
  }
  const QString password = ScramblePassword(scrambled, PasswordScramblerKey());
  found(password);
  // The lambda captures nothing, so it opens its own TXMLConfig rather than relying on cfg still
  // existing when the job ends; the file entry goes only once the keyring holds the password, so a
  // failed write loses nothing.
  KeyringWrite(kPasswordKey, password, [](bool stored) {
    if (!stored) return ReportNoKeyring();
    TXMLConfig moved;
    moved.Delete(Keys::Login::Senha);
    LogLine(QStringLiteral("login"), QStringLiteral("senha movida do arquivo de configuração para o chaveiro do sistema."));
  });
}

void StoreSubscriberPassword(const QString& password) {
  // An empty password means forgetting it: the session, the keyring and the configuration file all
  // drop it. A non-empty one goes to the session and the keyring only, leaving the file untouched.
  if (password.isEmpty()) {
    KeyringDelete(kPasswordKey);
    TXMLConfig cfg;
    cfg.Delete(Keys::Login::Senha);
    return;
  }
  KeyringWrite(kPasswordKey, password, [](bool stored) {
    if (!stored) ReportNoKeyring();
  });
}

}  // namespace zumbio
