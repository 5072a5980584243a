// Participant texts and messages of any bytes through the people side of a
// room: the list stays whole and in order, and no nick ever adds markup to
// a notice (only the program's own <strong>, <b> and <br> are there).
#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "datafiles/ProgramLists.h"
#include "room/RoomPeople.h"

using namespace zumbio;

namespace {

class Room : public RoomHost, public PeopleHost {
 public:
  QStringList notices;
  RoomPeople* people = nullptr;
  SenderFilter FilterSender(const RoomEvent& e) override { return people->FilterSender(e); }
  bool CheckSpam(const RoomEvent& e) override { return people->CheckSpam(e, e.Rendered); }
  void CheckFlood(const RoomEvent& e) override { people->CheckFlood(e); }
  void ShowNotice(const QString& html) override { notices << html; }
  void WriteBody(const QString&, bool) override {}
  void CloseRoom() override {}
  QString Caption() const override { return {}; }
  void ShowInvitation(const RoomEvent&) override {}
  void RenderEntry(RoomEvent&) override {}
  void SendRoomMessage(const RoomMessage&) override {}
  void PostServiceCommand(const QString&) override {}
};

bool OnlyOwnMarkup(QString notice) {
  for (const char* own : {"<strong>", "</strong>", "<b>", "</b>", "<br>"}) notice.remove(QLatin1String(own));
  return !notice.contains(u'<');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = FromAnsi(reinterpret_cast<const char*>(data), qsizetype(size));
  Room host;
  RoomSession session(host, RoomSettings{});
  session.ServiceNick = QStringLiteral("Eu");
  TargetTabs targets;
  ProgramLists lists;
  QTimer floodWindow;
  RoomPeople people(host, session, targets, lists, floodWindow);
  host.people = &people;
  // The text as it is, and inside the participant script.
  people.RefreshUserList(text);
  people.RefreshUserList(QStringLiteral("Load_Combo(\"re\", \"") + text + QStringLiteral("\", 1);StatusList(1, \"") +
                         text + QStringLiteral("\");</script>"));
  const QList<UserEntry>& entries = people.List().Entries();
  if (entries.isEmpty() || people.List().Count() != entries.size() - 1) abort();
  for (qsizetype i = 1; i < entries.size(); ++i)
    if (ComesBefore(entries[i], entries[i - 1])) abort();
  // Its first nick floods and spams; a friend of the same name never counts.
  const QString nick = session.PresentNicks.value(2);
  lists.SetSpamWords({text.left(8)});
  for (int i = 0; i < 7; ++i) {
    RoomEvent e;
    e.Sender = nick;
    e.Text = e.Rendered = text;
    session.Dispatch(e);
  }
  people.ToggleIgnore(nick);
  people.AddToBlackList(nick);
  people.AddToFriends(nick);
  for (const QString& notice : host.notices)
    if (!OnlyOwnMarkup(notice)) abort();
  return 0;
}
