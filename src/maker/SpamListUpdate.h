#pragma once
// The spam-list update: once per run, 6 s after the main frame was made
// (tAntiSpam), a raw connection to the maker's chat host (port 80, or the
// port the host role names) asks for the increments newer than the stored
// identifier; new words join the program's spam list, which the room windows
// consult at once.
//
// - The request is sent only when "AutoUpdateSpam" is on; otherwise the
//   connection is opened and left idle until the server closes it.
// - Each arrival is read on its own (SpamListAnswer.h). A line is taken when
//   no spam word occurs in it; the identifier advances only when the arrival
//   added words and its identifier is all digits.
// - Added words are saved at once (and again at exit, with the other lists),
//   the identifier with them, so a crash loses neither.
// - Socket errors end the update silently; the list stays as it was. An
//   answer longer than kMaxAnswerBytes is no increment: the rest is not read.
//   A server that keeps the connection open is left after kDeadlineMs.
#include <QObject>
#include <QTimer>

#include "maker/MakerServiceState.h"
#include "net/ZmbClientSocket.h"

namespace zumbio {

class ProgramLists;

class SpamListUpdate : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDelayMs = 6000;
  static constexpr int kDeadlineMs = 30000;
  static constexpr qsizetype kMaxAnswerBytes = 64 * 1024;

  // Starts tAntiSpam.
  SpamListUpdate(ProgramLists& lists, MakerServiceState& state, QObject* parent = nullptr);

  QTimer tAntiSpam;
  ZmbClientSocket csAntispam;

 signals:
  // The connection is over: closed by the server, refused, or given up.
  void ended();
  // Words were added (and saved).
  void wordsAdded(const QStringList& words);

 private:
  void Open();
  void SendRequest();
  void Examine(const QString& arrival);
  void End();

  ProgramLists& lists_;
  MakerServiceState& state_;
  QTimer deadline_;
  qsizetype received_ = 0;
  bool asked_ = false;
  bool over_ = false;
};

}  // namespace zumbio
