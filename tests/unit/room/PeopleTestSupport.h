#pragma once
// A room visit without a window for the people tests: a session that is
// never opened, the window's target tabs and flood timer, the program-wide
// lists, and a host that records what the people side asks of the window.
#include <QTimer>

#include "datafiles/ProgramLists.h"
#include "room/RoomPeople.h"

namespace zumbio::test {

// Both hosts at once, so that the session's dispatch reaches the people side
// as it does in the window.
class PeopleWindow : public RoomHost, public PeopleHost {
 public:
  QStringList notices, sent, posted, rendered, refused, selected;
  int listChanges = 0, programListChanges = 0, targetChanges = 0;
  std::optional<QString> reason;  // the answer to the reason box
  RoomPeople* people = nullptr;

  // RoomHost: the dispatch's steps go to the people side.
  void ShowNotice(const QString& html) override { notices << html; }
  void WriteBody(const QString&, bool) override {}
  void CloseRoom() override {}
  QString Caption() const override { return QStringLiteral("Sala de teste"); }
  void ShowInvitation(const RoomEvent&) override {}
  void RenderEntry(RoomEvent& e) override {
    lastEntry = e.Sender + QStringLiteral(" fala para ") + e.Target + QStringLiteral(": ") + e.Text;
    rendered << e.Sender + u'|' + e.Text;
  }
  SenderFilter FilterSender(const RoomEvent& e) override { return people->FilterSender(e); }
  bool CheckSpam(const RoomEvent& e) override { return people->CheckSpam(e, lastEntry); }
  void CheckFlood(const RoomEvent& e) override { people->CheckFlood(e); }
  void RestartFloodWindow() override { people->RestartFloodWindow(); }
  void RefreshUserList(const QString& text) override { people->RefreshUserList(text); }

  // PeopleHost
  void SendRoomMessage(const RoomMessage& m) override {
    sent << QStringLiteral("%1|%2|%3|%4").arg(m.target, m.text).arg(m.reserved).arg(m.userMessage);
  }
  void PostServiceCommand(const QString& body) override { posted << body; }
  void UserListChanged() override { ++listChanges; }
  void SelectEntry(const QString& nick) override { selected << nick; }
  void TargetsChanged() override { ++targetChanges; }
  void ProgramListsChanged() override {
    ++programListChanges;
    people->RefreshUserList();
  }
  std::optional<QString> AskIgnoreReason(const QString& preset) override {
    asked << preset;
    return reason;
  }
  void Refuse(const QString& text) override { refused << text; }
  QStringList asked;
  QString lastEntry;
};

struct PeopleRoom {
  explicit PeopleRoom(RoomSettings settings = {}, const QString& serviceNick = QStringLiteral("Eu"))
      : session(window, std::move(settings)) {
    session.ServiceNick = serviceNick;
    people = std::make_unique<RoomPeople>(window, session, targets, lists, floodWindow);
    window.people = people.get();
  }
  PeopleWindow window;
  RoomSession session;
  TargetTabs targets;
  ProgramLists lists;
  QTimer floodWindow;
  std::unique_ptr<RoomPeople> people;
};

// A participant text as the UOL stream carries it.
inline QString Participants(const QStringList& nicks, const QStringList& ignored = {}) {
  return QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"%2\");</script>")
      .arg(nicks.join(u'>'), ignored.join(u'>'));
}

inline RoomEvent MessageFrom(const QString& sender, const QString& text = QStringLiteral("oi"),
                             const QString& action = QStringLiteral("fala para")) {
  RoomEvent e;
  e.Time = QStringLiteral("12:00");
  e.Sender = sender;
  e.Target = QStringLiteral("Todos");
  e.Action = action;
  e.IsEntryOrExit = action.contains(QStringLiteral("entra na sala...")) || action.contains(QStringLiteral("sai da sala..."));
  e.Text = text;
  return e;
}

}  // namespace zumbio::test
