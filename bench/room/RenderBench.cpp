// Entry assembly: typical parsed events of each kind rendered and wrapped as
// the room window writes them (entry box, scroll call), with the body menu's
// marks at their defaults and pictures allowed. Events are like the ones a
// busy room sends: messages of 300 to 1,000 characters with emoticons,
// format and colour codes, avatars, icons, sounds, MIDI and video links,
// reserved messages and entry lines.
#include <QList>
#include <benchmark/benchmark.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "body/BodyWrite.h"
#include "room/RenderEntry.h"

namespace {

using namespace zumbio;

// Builds eight events per kind, varied by index: i%5==2 shouts, i%3==0 is personal to Sicrana,
// i%4==1 is reserved, odd i get a leading &#4;4 code and a sound, i%4==2 adds a video link and a
// picture link, i==5 carries a MIDI link and i==3 becomes an entry line.
QList<RoomEvent> TypicalEvents(ServerKind kind) {
  const QString words = QStringLiteral(
      "oi gente, tudo bem com voc\u00eas? hoje tem festa l\u00e1 em casa, quem quiser aparecer est\u00e1 convidado, "
      "traz o refri que eu levo o bolo [15] beijos pra todos e at\u00e9 mais tarde!! &#1;abra\u00e7os&#10; ");
  QList<RoomEvent> events;
  for (int i = 0; i < 8; ++i) {
    RoomEvent e;
    e.server = kind;
    e.Time = QStringLiteral("21:%1").arg(10 + i);
    // The sender prefix is i*7%88, zero-padded to two digits; for example, i=3 gives "[21]Fulano
    // 3" and i=0 gives "[00]Fulano 0".
    e.Sender = QStringLiteral("[%1]Fulano %2").arg(i * 7 % 88, 2, 10, QChar(u'0')).arg(i);
    e.SenderColor = QStringLiteral("#0000FF");
    e.SenderBlock = QStringLiteral("<font color=\"#0000FF\">") + e.Sender + QStringLiteral("</font>");
    e.Action = i % 5 == 2 ? QStringLiteral("grita com") : QStringLiteral("fala para");
    e.Target = i % 3 ? QStringLiteral("Todos") : QStringLiteral("Sicrana");
    e.NotPersonal = i % 3 != 0;
    e.ReservedMark = i % 4 == 1 ? QStringLiteral("reservadamente") : QString();
    // The sentence is repeated 2 to 5 times by i%4, which gives the long messages the benchmark
    // aims at.
    e.Text = (i % 2 ? QStringLiteral("&#4;4 ") : QString()) + words.repeated(2 + i % 4);
    if (i % 4 == 2) e.Text += QStringLiteral(" olha http://www.youtube.com/watch?v=abcdEFGH123 [http://x.example/a.png]");
    if (kind == ServerKind::Uol)
      e.ExtraBlock = QStringLiteral("<img src=\"http://imagem.uol.com.br/bp/icones/sorriso.gif\" align=\"absMiddle\">");
    else
      e.ExtraBlock = QStringLiteral("<img src=\"http://img.bol.uol.com.br/icons/k70.gif\" align=\"absmiddle\">"
                                    "<script>top.playSound('s14.wav');</script>");
    // Only Classic fills MessageCell, with the text followed by the extra block.
    if (kind == ServerKind::Classic) e.MessageCell = e.Text + e.ExtraBlock;
    if (i % 2) e.Sound = QStringLiteral("s14.wav");
    if (i == 5) e.Midi = QStringLiteral("http://midis.example/tema.mid");
    // This step comes last so its clears undo the target, text and cell set above, while the sound
    // and the extra block remain.
    if (i == 3) {
      e.Action = QStringLiteral("entra na sala...");
      e.kind = RoomEvent::Kind::EntryOrExit;
      e.Target.clear();
      e.Text.clear();
      e.MessageCell.clear();
    }
    events << e;
  }
  return events;
}

void BM_RenderEntry(benchmark::State& state) {
  // The folder and picture hosts are set before the loop, so each kind renders against the same
  // setup.
  Folders::SetProgramFolder(QStringLiteral("/usr/share/zumbio/"));
  SetHost(HostRole::UolPicture, QStringLiteral("imagem.uol.com.br"));
  SetHost(HostRole::BolIcon, QStringLiteral("img.bol.uol.com.br"));
  const auto kind = static_cast<ServerKind>(state.range(0));
  const QList<RoomEvent> events = TypicalEvents(kind);
  RenderOptions options;
  // The service nick matches the target of the i%3==0 events.
  options.serviceNick = QStringLiteral("Sicrana");
  options.picturesAllowed = true;
  qint64 rendered = 0;
  qint64 bytes = 0;
  for (auto _ : state) {
    for (const RoomEvent& e : events) {
      const QString html = RenderEntry(e, options).html;
      // Each entry is wrapped with the event's own personal, entry-or-exit and from-me flags, then
      // passed through the body write, and the written length is summed for the counter.
      const QString written = BodyWriteText(AppendEntryHtml(html, e.NotPersonal, e.IsEntryOrExit(), e.FromMe), true);
      bytes += written.size();
      benchmark::DoNotOptimize(written);
      ++rendered;
    }
  }
  state.SetItemsProcessed(rendered);
  // The written size is averaged over all rendered entries, which is eight per iteration.
  state.counters["chars_per_entry"] = double(bytes) / double(rendered);
}
// Each argument is cast to ServerKind, with 0, 1 and 2 for the three kinds.
BENCHMARK(BM_RenderEntry)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
