/*
 * Runs the start-up queries against the maker's server. RunStartupServices fetches the
 * announcement on a worker, and AnnouncementArrived emits its notice. When the announcement names
 * a newer engine version than state_.updateVersion, AnnouncementArrived hands on to
 * DownloadEngine, whose worker result comes back to EngineDownloaded. Each path ends with
 * startupServicesDone. The spam-list update is built here from the same lists and state but runs
 * on its own timer.
 */
#include "maker/MakerServices.h"

#include "base/CodePage.h"
#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "datafiles/EngineDefinitions.h"
#include "maker/EngineUpdate.h"
#include "maker/SpamListUpdate.h"
#include "net/Download.h"
#include "net/Workers.h"

namespace zumbio {

MakerServices::MakerServices(ProgramLists& lists, MakerServiceState& state, QObject* parent)
    : QObject(parent), state_(state), spamList_(std::make_unique<SpamListUpdate>(lists, state)) {}

MakerServices::~MakerServices() = default;

void MakerServices::RunStartupServices() {
  // started_ turns a second call into a no-op, so the chain and its final signal run at most once.
  if (started_) return;
  started_ = true;
  const QString address = RoleAddress(HostRole::MakerChat, QString::fromLatin1(kAnnouncementPath));
  // The buffer is shared by the worker lambda, which fills it, and the completion lambda, which
  // reads it, so it lives until both are done.
  auto answer = std::make_shared<QByteArray>();
  new TJobTh(
      this, [address, answer] { return DownloadToStream(address, *answer); },
      [this, answer](bool ok) { AnnouncementArrived(ok, *answer); });
}

void MakerServices::AnnouncementArrived(bool ok, const QByteArray& answer) {
  if (!ok) {
    LogLine(QStringLiteral("conexão"),
            QStringLiteral("não foi possível consultar o servidor do Zumbio: sem avisos nem atualizações nesta sessão"));
    emit startupServicesDone();
    return;
  }
  const Announcement announcement = ReadAnnouncement(FromAnsi(answer));
  if (announcement.notice.Shown()) emit noticeArrived(announcement.notice);
  LogLine(QStringLiteral("conexão"), QStringLiteral("Ok"));
  // Only a version newer than the one in use yields a value. It is recorded in state_ before the
  // download starts, and EngineDownloaded emits startupServicesDone, so this path returns without
  // emitting it.
  if (const std::optional<int> version = NewerEngineVersion(announcement.update, state_.updateVersion)) {
    state_.updateVersion = *version;
    DownloadEngine(*version);
    return;
  }
  emit startupServicesDone();
}

void MakerServices::DownloadEngine(int version) {
  const QString address = EngineFileAddress();
  const QString target = EngineFilePath();
  const int key = EngineFileKey();
  struct Result {
    EngineDownload outcome = EngineDownload::NotDownloaded;
    QString problem;
  };
  // The worker returns only a bool, so the outcome and the problem text reach the completion
  // through this shared Result.
  auto result = std::make_shared<Result>();
  new TJobTh(
      this,
      [address, target, key, result] {
        result->outcome = DownloadEngineFile(address, target, key, &result->problem);
        return result->outcome == EngineDownload::Replaced;
      },
      [this, version, result](bool) { EngineDownloaded(version, int(result->outcome), result->problem); });
}

// The new version is written to the configuration only on Replaced; every other outcome still
// falls through to startupServicesDone.
void MakerServices::EngineDownloaded(int version, int outcome, const QString& problem) {
  switch (static_cast<EngineDownload>(outcome)) {
    case EngineDownload::Replaced:
      LogLine(QStringLiteral("update"), QStringLiteral("atualização baixada com sucesso"));
      emit engineUpdated();
      TXMLConfig().Write(Keys::Sala::UpdateVersao, version);
      break;
    case EngineDownload::NotAnEngineFile:
      LogLine(QStringLiteral("erro"), QStringLiteral("há uma atualização disponível, mas não foi possível baixá-la"));
      LogLine(QStringLiteral("erro"), QStringLiteral("o arquivo recebido não é um arquivo de conexão (") + problem +
                                          QStringLiteral("); o atual continua em uso"));
      break;
    case EngineDownload::NotSaved:
      LogLine(QStringLiteral("erro"), QStringLiteral("há uma atualização disponível, mas não foi possível baixá-la"));
      LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível gravar o arquivo de conexão: ") + problem);
      break;
    case EngineDownload::NotDownloaded:
      LogLine(QStringLiteral("erro"), QStringLiteral("há uma atualização disponível, mas não foi possível baixá-la"));
      break;
  }
  emit startupServicesDone();
}

}  // namespace zumbio
