#include "room/RoomVisit.h"

#include "base/FileTrouble.h"
#include "datafiles/ProgramLists.h"
#include "datafiles/RoomEntryFile.h"
#include "room/MidiQueue.h"
#include "room/NickCompletion.h"
#include "room/Notice.h"
#include "room/RoomFiles.h"
#include "room/RoomTexts.h"
#include "room/OneClickMessages.h"
#include "room/SendTables.h"
#include "text/Entities.h"

namespace zumbio {

RoomVisit::RoomVisit(RoomView& view, ProgramLists& lists, RoomSettings settings, QObject* parent)
    : QObject(parent),
      view_(view),
      lists_(lists),
      session_(*this, std::move(settings)),
      people_(view, session_, targets_, lists),
      away_(session_.Settings().announceAway, session_.Settings().awayMessage),
      alerts_(AlertItemsOf(session_.Settings())) {
  awayClock_.setInterval(1000);
  connect(&awayClock_, &QTimer::timeout, this, [this] { away_.Tick(); });
  targets_.SetSelectiveReserved(session_.Settings().selectiveReserved);
}

RoomVisit::~RoomVisit() { session_.SetClosing(); }

void RoomVisit::Open(const RoomOpening& opening) {
  options_.serviceNick = opening.serviceNick;
  session_.Open(opening);
}

void RoomVisit::Joined() {
  const RoomSettings& s = session_.Settings();
  if (s.recordRooms &&
      RecordHistory(static_cast<int>(session_.Kind), session_.Opening.caption, session_.NodeID, s.roomsCount))
    view_.HistoryRecorded();
  if (s.saveQueue) {
    QString error;
    if (const auto lines = ReadQueueFile(session_.NodeID, &error)) view_.RestoreMidiQueue(*lines);
    // A queue file that is there but cannot be read is the user's: the room
    // starts with an empty queue and never writes over it.
    else if (!error.isEmpty())
      HoldUnreadableFile(QueueFilePath(session_.NodeID), QStringLiteral("a fila de midis"), error,
                         QStringLiteral("uma fila vazia"));
  }
  const QString phrase = session_.Opening.entryPhrase.trimmed();
  if (!entryAnnounced_ && (s.announce || !phrase.isEmpty())) {
    entryAnnounced_ = true;
    SendRoomMessage(RoomMessage{QStringLiteral("+"), EntryAnnouncement() + u' ' + session_.Opening.entryPhrase, false,
                                false, ActionList().first()});
  }
}

void RoomVisit::Dispatch(RoomEvent& event) {
  if (session_.Closing || event.kind == RoomEvent::Kind::Dropped) return;
  // 1. The parser set the fields; NotPersonal starts true and FromMe as found.
  // 2. Entry and exit alert flags: they belong to this event only.
  const EntryExitFlags flags =
      event.IsEntryOrExit() && !event.FromMe ? MarkEntryExit(event, alerts_) : EntryExitFlags{};
  // 3. Hidden senders: ignored and black-listed ones restart the flood window only.
  if (!event.FromMe && !event.IsEntryOrExit()) {
    switch (people_.FilterSender(event)) {
      case SenderFilter::Show:
        break;
      case SenderFilter::Hidden:
        people_.RestartFloodWindow();
        return;
      case SenderFilter::Dropped:
        return;
    }
  }
  // 4. An invitation is a notice (and a popup) and nothing else.
  if (event.kind == RoomEvent::Kind::Invitation && session_.Kind != ServerKind::Classic) {
    ShowInvitation(event);
    return;
  }
  // 5. Whether the message concerns the user.
  if (event.Target == session_.ServiceNick || event.FromMe) event.NotPersonal = false;
  // 6. Away auto-reply.
  if (event.Target == session_.ServiceNick && !event.FromMe) Send(away_.AutoReply(event, session_.ServiceNick));
  // 7. The entry in the body, with its sound.
  const RenderedEntry entry = Render(event);
  if (event.kind == RoomEvent::Kind::Message && !event.FromMe) {
    NoteSpeaker(recentSpeakers_, event.Sender);
    view_.MessageReceived(event.Target == session_.ServiceNick);
  }
  // 8. Popups, sounds, flashing.
  view_.Alert(AlertsFor(event, flags, lists_.IsFriend(event.Sender), alerts_, view_.AlertPlace()));
  // 9. Spam, then flood; spam skips the rest.
  if (people_.CheckSpam(event, entry.html)) return;
  people_.CheckFlood(event);
  // 10. The flood window starts again.
  people_.RestartFloodWindow();
  // 11. MIDI auto-play: with "Permitir midi" down the link goes to the player
  // without a click ("Usar Zumbio Player" is always checked).
  if (!entry.midi.isEmpty() && options_.midiAllowed)
    view_.HandMidiToPlayer(entry.midi, event.Sender, DecodeAmpQuot(event.Target));
}

void RoomVisit::AnnounceNowPlaying(NowPlayingSource source, const QString& title) {
  if (auto message = NowPlayingMessage(source, title, nowPlayingAtCreation_[int(source)])) SendRoomMessage(*message);
}

void RoomVisit::ShowInvitation(const RoomEvent& event) {
  const QString notice = InvitationNotice(event.Invitation);
  if (notice.isEmpty()) return;  // refused (logged): no popup either
  view_.ShowNotice(notice);
  view_.Alert(StepAlerts{{}, InvitationPopup(event, view_.AlertPlace()), false});
}

RenderedEntry RoomVisit::Render(const RoomEvent& event) {
  options_.serviceNick = session_.ServiceNick;  // BOL and classic rooms may adopt it from the first event
  const RenderedEntry entry = RenderEntry(event, options_);
  view_.AppendEntry(entry.html, event.NotPersonal, event.IsEntryOrExit(), event.FromMe);
  view_.Alert(StepAlerts{RenderedSound(entry, alerts_, view_.AlertPlace()), {}, false});
  return entry;
}

void RoomVisit::SendRoomMessage(const RoomMessage& message) {
  session_.SendRoomMessage(message, view_.CurrentSendStyle());
}

void RoomVisit::Send(const std::optional<RoomMessage>& message) {
  if (message) SendRoomMessage(*message);
}

void RoomVisit::Leave() {
  session_.SetClosing();
  if (Settings().announce)
    SendRoomMessage(RoomMessage{QStringLiteral("+"), FarewellAnnouncement(), false, false, ActionList().first()});
}

void RoomVisit::StreamEnded() {
  if (Settings().enterAgain) view_.ShowNotice(EnterAgainNotice());
}

QStringList RoomVisit::CompletionNicks() const {
  return CompletionCandidates(recentSpeakers_, people_.PresentNicks, session_.ServiceNick);
}

void RoomVisit::SelectTarget(const QString& nick) {
  if (nick.isEmpty()) return;
  targets_.Select(nick, people_.TabRoom());
  view_.TargetsChanged();
}

// ---- away mode ----

void RoomVisit::SetAwayAnswer(int index) { away_.SetAnswerIndex(index); }

void RoomVisit::SwitchAwayOn() { ApplyAway(away_.ManualOn()); }

void RoomVisit::AnnounceAway(const std::optional<QString>& reason) {
  Send(away_.ManualOnAnnouncement(reason, ActionList().first()));
}

void RoomVisit::SwitchAwayOff() { ApplyAway(away_.ManualOff(ActionList().first())); }

void RoomVisit::SetBossAway(bool on) { ApplyAway(away_.BossAway(on, ActionList().first())); }

void RoomVisit::SetIdleAway(bool on) { ApplyAway(away_.IdleAway(on)); }

void RoomVisit::ApplyAway(const AwayChange& change) {
  if (!change.changed) return;
  if (!change.notice.isEmpty()) view_.ShowNotice(change.notice);
  Send(change.announcement);
  if (!away_.Away())
    awayClock_.stop();
  else if (!awayClock_.isActive())
    awayClock_.start();
  view_.SetAwayControls(away_.Away(), away_.Manual());
}

}  // namespace zumbio
