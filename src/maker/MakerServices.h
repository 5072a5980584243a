#pragma once
// The maker's-server services of one run, owned by the main frame: the
// spam-list update (SpamListUpdate, 6 s after the frame was made) and, once
// the frame's start-up timer has fired, the announcement: its notice, the
// "conexão" "Ok" line and, when it names a newer engine file, the engine
// update. The announcement and the download run on workers (the window
// never waits for the maker's server); their results come back here, on the
// UI thread.
#include <QObject>
#include <memory>

#include "maker/Announcement.h"
#include "maker/MakerServiceState.h"

namespace zumbio {

class ProgramLists;
class SpamListUpdate;

class MakerServices : public QObject {
  Q_OBJECT
 public:
  // Starts the spam-list update's timer.
  MakerServices(ProgramLists& lists, MakerServiceState& state, QObject* parent = nullptr);
  ~MakerServices() override;

  SpamListUpdate& SpamList() { return *spamList_; }

  // The announcement query, then the engine update when one is due; ends
  // with startupServicesDone(), whatever happened. Once per run.
  void RunStartupServices();

 signals:
  void noticeArrived(const zumbio::MakerNotice& notice);
  // The new engine file is in place (the room list reads it again).
  void engineUpdated();
  void startupServicesDone();

 private:
  void AnnouncementArrived(bool ok, const QByteArray& answer);
  void DownloadEngine(int version);
  void EngineDownloaded(int version, int outcome, const QString& problem);

  MakerServiceState& state_;
  std::unique_ptr<SpamListUpdate> spamList_;
  bool started_ = false;
};

}  // namespace zumbio
