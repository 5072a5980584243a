#pragma once
// A room visit without a window, for the visit's scenario tests: the
// program-wide lists, a view that records what the visit shows, and the
// requests the visit would hand to send workers (service commands and
// messages apart). The stream is never opened.
#include <QTimer>
#include <optional>

#include "common/QStringPrinter.h"
#include "datafiles/ProgramLists.h"
#include "room/IgnoreCommands.h"
#include "room/RoomVisit.h"
#include "room/SendTables.h"

namespace zumbio::test {

// Records every call in `calls`, in order, and keeps what each one carried.
class RecordingView : public RoomView {
 public:
  QStringList calls;  // "entry:third", "entry:personal", "notice", "list", "sound", "popup", "mark", "away", ...
  QStringList notices, entries, refused, selected, asked;
  QList<StepAlerts> alerts;
  QList<std::pair<bool, bool>> awayControls;  // (away, manual) as each switch left them
  int listChanges = 0, programListChanges = 0, targetChanges = 0, historyRecorded = 0, closes = 0;
  std::optional<QString> reason;  // the answer to the reason box
  AlertContext place;             // where the program stands
  // A colour for the user's own messages, so that a body tells them apart.
  SendStyle style{false, false, false, QString(), QString(), 4, 0};
  RoomVisit* visit = nullptr;

  void WriteBody(const QString& html, bool) override { calls << "write:" + html; }
  void AppendEntry(const QString& entry, bool notPersonal, bool, bool) override {
    calls << (notPersonal ? "entry:third" : "entry:personal");
    entries << entry;
  }
  void ShowNotice(const QString& html) override {
    calls << "notice";
    notices << html;
  }
  void UserListChanged() override {
    calls << "list";
    ++listChanges;
  }
  void SelectEntry(const QString& nick) override { selected << nick; }
  void TargetsChanged() override { ++targetChanges; }
  void Alert(const StepAlerts& a) override {
    if (a.sound.source != AlertSound::Source::None) calls << "sound";
    if (a.popup.show) calls << "popup";
    if (a.markTaskbar) calls << "mark";
    alerts << a;
  }
  AlertContext AlertPlace() const override { return place; }
  void MessageReceived(bool forUser) override { received << forUser; }
  QList<bool> received;  // each message counted as unread: for the user or not
  void SetAwayControls(bool away, bool manual) override {
    calls << "away";
    awayControls.append({away, manual});
  }
  std::optional<QString> AskIgnoreReason(const QString& preset) override {
    asked << preset;
    return reason;
  }
  void Refuse(const QString& text) override { refused << text; }
  // As the frame does: every open room rebuilds its list.
  void ProgramListsChanged() override {
    ++programListChanges;
    visit->People().RefreshUserList();
  }
  void HistoryRecorded() override { ++historyRecorded; }
  SendStyle CurrentSendStyle() const override { return style; }
  void Close() override {
    calls << "close";
    ++closes;
  }
  void HandMidiToPlayer(const QString& link, const QString& sender, const QString& recipient) override {
    midis << link + u'|' + sender + u'|' + recipient;
  }
  QStringList midis;  // "link|sender|recipient" handed to the player
  void RestoreMidiQueue(const QStringList& lines) override { restoredQueues << lines; }
  QList<QStringList> restoredQueues;
};

struct VisitRoom {
  explicit VisitRoom(RoomSettings settings = {}, const QString& serviceNick = QStringLiteral("Eu"))
      : visit(view, lists, std::move(settings)) {
    view.visit = &visit;
    visit.Session().ServiceNick = serviceNick;
    visit.Session().Post = [this](const RoomSendRequest& r) {
      const bool command = r.body.startsWith(ServiceIgnoreBody(QString(), true)) ||
                           r.body.startsWith(ServiceIgnoreBody(QString(), false));
      (command ? posted : sent) << r.body;
    };
  }
  RoomPeople& people() { return visit.People(); }
  QTimer& floodWindow() { return visit.People().FloodWindow; }
  // The body of a message as the visit sends it (the view's style added to the user's own).
  QString Body(const RoomMessage& message) const { return SendRoomMessageBody(message, view.style); }

  RecordingView view;
  ProgramLists lists;
  RoomVisit visit;
  QStringList posted;  // the service's ignore commands (form bodies)
  QStringList sent;    // messages (form bodies)
};

// A participant text as the UOL stream carries it.
inline QString Participants(const QStringList& nicks, const QStringList& ignored = {}) {
  return QStringLiteral(
             "<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"%2\");</script>")
      .arg(nicks.join(u'>'), ignored.join(u'>'));
}

inline RoomEvent MessageFrom(const QString& sender, const QString& text = QStringLiteral("oi"),
                             const QString& action = QStringLiteral("fala para")) {
  RoomEvent e;
  e.Time = QStringLiteral("12:00");
  e.SenderBlock = QStringLiteral("<font color=\"#000000\">") + sender + QStringLiteral("</font>");
  e.Sender = sender;
  e.Target = QStringLiteral("Todos");
  e.Action = action;
  const bool line =
      action.contains(QStringLiteral("entra na sala...")) || action.contains(QStringLiteral("sai da sala..."));
  e.kind = line ? RoomEvent::Kind::EntryOrExit : RoomEvent::Kind::Message;
  e.Text = text;
  return e;
}

}  // namespace zumbio::test
