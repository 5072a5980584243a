// The user list of a busy room: RefreshUserList with 500 participants, the
// list view (groups, pictures, counter) updated and painted as the window
// does, on the offscreen platform. "First" builds every entry (the first participant
// text); "Steady" is a room where a few people come and go between texts.
// Target: under 20 ms per refresh.
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "datafiles/ProgramLists.h"
#include "room/RoomVisit.h"
#include "room/UserListView.h"

namespace {

using namespace zumbio;

constexpr int kParticipants = 500;

// A room visit with its list view: what the window answers to a refresh.
class Room : public RoomView {
 public:
  Room() : view(&list, &counter), visit(*this, lists, RoomSettings{}) {
    visit.Session().ServiceNick = QStringLiteral("Eu");
    visit.Session().Post = [](const RoomSendRequest&) {};  // the service's ignore commands go nowhere
    lists.SetFriends({QStringLiteral("nick7"), QStringLiteral("nick70"), QStringLiteral("[12]nick120")});
    lists.SetBlack({QStringLiteral("nick9"), QStringLiteral("nick90")});
    visit.People().IgnoredNicks = {QStringLiteral("nick11"), QStringLiteral("nick111")};
    list.resize(160, 600);
    list.show();
  }
  // A refresh as the user sees it: the model, the view's items, then the view painted.
  void Refresh(const QString& text) {
    visit.People().RefreshUserList(text);
    list.viewport()->repaint();
  }
  void UserListChanged() override { view.Mirror(visit.People().List()); }
  void SelectEntry(const QString& nick) override { view.Select(nick); }
  void WriteBody(const QString&, bool) override {}
  void AppendEntry(const QString&, bool, bool, bool) override {}
  void ShowNotice(const QString&) override {}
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

  QTreeWidget list;
  QLabel counter;
  ProgramLists lists;
  UserListView view;
  RoomVisit visit;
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
