/*
 * Drives one spam-list fetch per run. tAntiSpam fires Open, the socket's Connected sends the
 * request, and each Read goes to Examine. Disconnected, Error, the size limit and deadline_ each
 * lead to End. Examine merges new words into the shared lists and advances state_.antiSpamVersion,
 * and over_ shuts out every arrival after End.
 */
#include "maker/SpamListUpdate.h"

#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "datafiles/ProgramLists.h"
#include "maker/SpamListAnswer.h"
#include "net/UserAgent.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {
const QString kTag = QStringLiteral("antispam");
constexpr int kHttpPort = 80;
}  // namespace

SpamListUpdate::SpamListUpdate(ProgramLists& lists, MakerServiceState& state, QObject* parent)
    : QObject(parent), lists_(lists), state_(state) {
  tAntiSpam.setObjectName(QStringLiteral("tAntiSpam"));
  tAntiSpam.setSingleShot(true);
  tAntiSpam.setInterval(kDelayMs);
  connect(&tAntiSpam, &QTimer::timeout, this, &SpamListUpdate::Open);
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    if (asked_)
      LogLine(kTag, QStringLiteral("o servidor da lista de spam não respondeu em %1 s; a lista fica como está")
                        .arg(kDeadlineMs / 1000));
    End();
  });
  connect(&csAntispam, &ZmbClientSocket::Connected, this, &SpamListUpdate::SendRequest);
  connect(&csAntispam, &ZmbClientSocket::Read, this, &SpamListUpdate::Examine);
  connect(&csAntispam, &ZmbClientSocket::Disconnected, this, &SpamListUpdate::End);
  connect(&csAntispam, &ZmbClientSocket::Error, this, &SpamListUpdate::End);
  tAntiSpam.start();
}

void SpamListUpdate::Open() {
  tAntiSpam.stop();
  csAntispam.Host = HostName(HostRole::MakerChat);
  const int port = HostPort(HostRole::MakerChat);
  // A host role that gives no port, or zero or a negative one, falls back to 80.
  csAntispam.Port = port > 0 ? port : kHttpPort;
  // The deadline starts before connecting, so a connection that never completes is also given up
  // after 30 s.
  deadline_.start(kDeadlineMs);
  csAntispam.Open();
}

void SpamListUpdate::SendRequest() {
  // The stored identifier is normalised even when no request is sent.
  state_.antiSpamVersion = SpamListIdToSend(state_.antiSpamVersion);
  if (!state_.autoUpdateSpam) return;
  // asked_ decides whether the deadline writes its log line, so an idle connection with
  // AutoUpdateSpam off ends silently.
  asked_ = true;
  csAntispam.Write(SpamListRequest(state_.antiSpamVersion, HostName(HostRole::MakerChat), ApplicationUserAgent()));
}

void SpamListUpdate::Examine(const QString& arrival) {
  if (over_) return;
  // received_ sums arrival sizes over the whole connection. With the 65,536 limit, arrivals of
  // 40,000 and 30,000 end it on the second one, before that arrival is parsed.
  received_ += arrival.size();
  if (received_ > kMaxAnswerBytes) {
    LogLine(kTag, QStringLiteral("resposta do servidor da lista de spam maior que %1 KiB; ignorada")
                      .arg(kMaxAnswerBytes / 1024));
    End();
    return;
  }
  const SpamListArrival read = ReadSpamListArrival(arrival);
  const QStringList added = lists_.AddSpamWords(read.lines);
  // An arrival that adds no words leaves the identifier, the word file and the configuration
  // untouched.
  if (added.isEmpty()) return;
  if (IsAllDigits(read.id)) state_.antiSpamVersion = read.id;
  lists_.SaveSpamWords();
  TXMLConfig().Write(Keys::Sala::AntiSpamVersao, state_.antiSpamVersion);
  LogLine(kTag, QStringLiteral("lista de spam atualizada: %1 palavra(s) nova(s)").arg(added.size()));
  emit wordsAdded(added);
}

void SpamListUpdate::End() {
  // End is connected to several signals; the first call does the work and any later one returns at
  // once.
  if (over_) return;
  over_ = true;
  deadline_.stop();
  csAntispam.Close();
  emit ended();
}

}  // namespace zumbio
