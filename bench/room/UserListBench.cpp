// The user list of a busy room: RefreshUserList with 500 participants, the
// list view (groups, pictures, counter) updated and painted as the window
// does, on the offscreen platform. "First" builds every entry (the first participant
// text); "Steady" is a room where a few people come and go between texts.
// Target: under 20 ms per refresh.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "datafiles/ProgramLists.h"
#include "room/RoomPeople.h"
#include "room/UserListView.h"

namespace {

using namespace zumbio;

constexpr int kParticipants = 500;

// A room with its list view: what the window answers to a refresh.
class Room : public RoomHost, public PeopleHost {
 public:
  Room() : session(*this, RoomSettings{}), view(&list, &counter) {
    session.ServiceNick = QStringLiteral("Eu");
    lists.SetFriends({QStringLiteral("nick7"), QStringLiteral("nick70"), QStringLiteral("[12]nick120")});
    lists.SetBlack({QStringLiteral("nick9"), QStringLiteral("nick90")});
    people = std::make_unique<RoomPeople>(*this, session, targets, lists, floodWindow);
    people->IgnoredNicks = {QStringLiteral("nick11"), QStringLiteral("nick111")};
    list.resize(160, 600);
    list.show();
  }
  // A refresh as the user sees it: the model, the view's items, then the view painted.
  void Refresh(const QString& text) {
    people->RefreshUserList(text);
    list.viewport()->repaint();
  }
  void ShowNotice(const QString&) override {}
  void WriteBody(const QString&, bool) override {}
  void CloseRoom() override {}
  QString Caption() const override { return {}; }
  void ShowInvitation(const RoomEvent&) override {}
  void RenderEntry(RoomEvent&) override {}
  void SendRoomMessage(const RoomMessage&) override {}
  void PostServiceCommand(const QString&) override {}
  void UserListChanged() override { view.Mirror(people->List()); }
  void SelectEntry(const QString& nick) override { view.Select(nick); }

  QTreeWidget list;
  QLabel counter;
  RoomSession session;
  TargetTabs targets;
  ProgramLists lists;
  QTimer floodWindow;
  UserListView view;
  std::unique_ptr<RoomPeople> people;
};

// 500 nicks (every fifth with an avatar code) from `first` on, and the user.
QString ParticipantText(int first) {
  QStringList nicks{QStringLiteral("Eu")};
  for (int i = first; i < first + kParticipants - 1; ++i)
    nicks << (i % 5 ? QStringLiteral("nick%1").arg(i) : QStringLiteral("[%1]nick%2").arg(i % 87, 2, 10, QChar(u'0')).arg(i));
  return QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"nick11\");</script>")
      .arg(nicks.join(u'>'));
}

void BM_RefreshUserListFirst(benchmark::State& state) {
  const QString text = ParticipantText(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto room = std::make_unique<Room>();
    state.ResumeTiming();
    room->Refresh(text);
    state.PauseTiming();
    if (room->list.topLevelItem(1)->childCount() < kParticipants - 20) state.SkipWithError("list not filled");
    room.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RefreshUserListFirst)->Unit(benchmark::kMillisecond);

void BM_RefreshUserListSteady(benchmark::State& state) {
  Room room;
  const QString texts[] = {ParticipantText(0), ParticipantText(10)};  // ten leave, ten come
  room.Refresh(texts[0]);
  int turn = 0;
  for (auto _ : state) room.Refresh(texts[++turn % 2]);
  if (room.counter.text() != QStringLiteral("500 pessoa(s)")) state.SkipWithError("counter wrong");
}
BENCHMARK(BM_RefreshUserListSteady)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
