// Participant texts and messages of any bytes through the people side of a
// room: the list stays whole and in order, and no nick ever adds markup to
// a notice (only the program's own <strong>, <b> and <br> are there).
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "datafiles/ProgramLists.h"
#include "room/RoomVisit.h"

using namespace zumbio;

namespace {

// The window's place: the notices kept, everything else let go.
class Room : public RoomView {
 public:
  QStringList notices;
  void ShowNotice(const QString& html) override { notices << html; }
  void WriteBody(const QString&, bool) override {}
  void AppendEntry(const QString&, bool, bool, bool) override {}
  void UserListChanged() override {}
  void SelectEntry(const QString&) override {}
  void TargetsChanged() override {}
  void Alert(const StepAlerts&) override {}
  AlertContext AlertPlace() const override { return {}; }
  void SetAwayControls(bool, bool) override {}
  std::optional<QString> AskIgnoreReason(const QString&) override { return std::nullopt; }
  void Refuse(const QString&) override {}
  void ProgramListsChanged() override {}
  void HistoryRecorded() override {}
  SendStyle CurrentSendStyle() const override { return {}; }
  void Close() override {}
  void HandMidiToPlayer(const QString&, const QString&, const QString&) override {}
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
  Room view;
  ProgramLists lists;
  RoomVisit visit(view, lists, RoomSettings{});
  visit.Session().ServiceNick = QStringLiteral("Eu");
  visit.Session().Post = [](const RoomSendRequest&) {};
  RoomPeople& people = visit.People();
  // The text as it is, and inside the participant script.
  people.RefreshUserList(text);
  people.RefreshUserList(QStringLiteral("Load_Combo(\"re\", \"") + text + QStringLiteral("\", 1);StatusList(1, \"") +
                         text + QStringLiteral("\");</script>"));
  const QList<UserEntry>& entries = people.List().Entries();
  if (entries.isEmpty() || people.List().Count() != entries.size() - 1) abort();
  for (qsizetype i = 1; i < entries.size(); ++i)
    if (ComesBefore(entries[i], entries[i - 1])) abort();
  // Its first nick floods and spams; a friend of the same name never counts.
  const QString nick = people.PresentNicks.value(2);
  lists.SetSpamWords({text.left(8)});
  for (int i = 0; i < 7; ++i) {
    RoomEvent e;
    e.Time = QStringLiteral("12:00");
    e.Sender = nick;
    e.Text = text;
    visit.Dispatch(e);
  }
  people.ToggleIgnore(nick);
  people.AddToBlackList(nick);
  people.AddToFriends(nick);
  for (const QString& notice : view.notices)
    if (!OnlyOwnMarkup(notice)) abort();
  return 0;
}
