// The main frame and the media player: "Player" (F8), the tray menu's player
// items while the player exists, and the now-playing relay's three sources
// (another desktop player over MPRIS, the program's own player, the
// plug-in's messages through the local socket).
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSystemTrayIcon>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "frame/TMainForm.h"
#include "media/TfPlayer.h"
#include "net/NowPlayingChannel.h"
#include "platform/MprisWatcher.h"

namespace zumbio {
namespace {

// Delay in milliseconds between two polls of another desktop player.
constexpr int kWinampPollMs = 5000;

}  // namespace

// Opens the local socket for plug-in messages. It also arms polling of other players, but only if
// an MPRIS player exists at this moment; otherwise polling waits for SetOtherPlayerPoll(true).
void TMainForm::StartNowPlaying() {
  nowPlaying_ = new NowPlayingChannel(this);
  nowPlaying_->Listen();
  connect(nowPlaying_, &NowPlayingChannel::messageReceived, this, &TMainForm::PluginMessage);
  // Like Winamp's window, another player counts only when it is there as the frame starts.
  tWinamp_.setSingleShot(true);
  tWinamp_.setInterval(kWinampPollMs);
  connect(&tWinamp_, &QTimer::timeout, this, &TMainForm::WinampTick);
  if (!MprisWatcher::Players().isEmpty()) tWinamp_.start();
}

void TMainForm::SetOtherPlayerPoll(bool on) {
  // Starting only when inactive keeps a repeated "on" from restarting a countdown that is already
  // running.
  if (!on) tWinamp_.stop();
  else if (!tWinamp_.isActive()) tWinamp_.start();
}

void TMainForm::WinampTick() {
  // Once a tick has run, it always re-arms the timer. Polling therefore continues until
  // SetOtherPlayerPoll(false) stops it.
  tWinamp_.stop();
  if (const auto song = MprisWatcher::FirstPlaying())
    if (const auto text = relay_.FromWinamp(song->title, song->lengthSeconds))
      AnnounceNowPlaying(NowPlayingSource::Winamp, *text);
  tWinamp_.start();
}

void TMainForm::RelayPlayerSong(const QString& artist, const QString& title, const QString& duration) {
  // The relay decides whether there is anything to announce; rooms hear about a song only when it
  // returns text.
  if (const auto text = relay_.FromPlayer(artist, title, duration))
    AnnounceNowPlaying(NowPlayingSource::ZumbioPlayer, *text);
}

void TMainForm::PluginMessage(const QString& text) {
  // With no player, lyrics count as not showing.
  const auto outcome = relay_.FromPlugin(text, player_ && player_->LyricsShowing());
  if (outcome.relay) AnnounceNowPlaying(NowPlayingSource::Plugin, *outcome.relay);
  // The lyrics query is dropped when the player is gone.
  if (outcome.lyricsQuery && player_) player_->LookUpLyrics(*outcome.lyricsQuery);
}

// ---- the player ----

TfPlayer* TMainForm::MediaPlayer() const { return player_.data(); }

// Playing is reported only while the player is open, so a stale playing flag is never exposed once
// the player is gone.
PlayerState TMainForm::Player() const { return {playerOpen_, playerOpen_ && playerPlaying_}; }

// Only one player exists at a time. When it already exists, it is restored and brought to the
// front, and the source argument is ignored.
TfPlayer* TMainForm::OpenPlayer(PlayerSource source) {
  if (player_) {
    player_->showNormal();
    player_->raise();
    player_->activateWindow();
    return player_;
  }
  player_ = new TfPlayer(this, source, false);
  player_->show();
  return player_;
}

void TMainForm::RunPlayer(PlayerCommand command) {
  if (!player_) return;
  switch (command) {
    case PlayerCommand::Previous: return player_->Previous();
    case PlayerCommand::PlayPause: return player_->PlayPause();
    case PlayerCommand::Next: return player_->Next();
    case PlayerCommand::Stop: return player_->Stop();
    // close() is called on its own line and followed by a plain return, because its bool result
    // cannot be returned from this void method.
    case PlayerCommand::Close: player_->close(); return;
  }
}

void TMainForm::AddRoomMusic(const QString& room, const QString& sender, const QString& link,
                             const QString& recipient) {
  // Room music creates the player with the Room source when none exists. Unlike OpenPlayer, it
  // does not bring an existing player to the front.
  if (!player_) {
    player_ = new TfPlayer(this, PlayerSource::Room, false);
    player_->show();
  }
  player_->AddRoomMusic(room, sender, link, recipient);
}

// Closing the player also clears the playing flag. Rooms show or hide their MIDI buttons to match.
void TMainForm::PlayerShown(bool exists) {
  for (QAction* item : trayPlayerItems_) item->setVisible(exists);
  playerOpen_ = exists;
  if (!exists) playerPlaying_ = false;
  for (RoomChild* room : Rooms()) room->ShowMidiButtons(exists);
}

void TMainForm::PlayerPlaying(bool playing) {
  // The tray icon is updated on every call. The early return below only spares the rooms repeated
  // notices of an unchanged state.
  if (trayPlayPause_) trayPlayPause_->setIcon(playing ? pauseIcon_ : playIcon_);
  if (playing == playerPlaying_) return;
  playerPlaying_ = playing;
  for (RoomChild* room : Rooms()) room->ShowPlayerPlaying(playing);
}

bool TMainForm::PutInActiveComposer(const QString& text) {
  // currentSubWindow still names the last active room while another top-level window, such as the
  // video player, has the focus.
  QMdiSubWindow* current = mdiArea_->currentSubWindow();
  auto* room = current ? dynamic_cast<RoomChild*>(current->widget()) : nullptr;
  if (!room) return false;
  room->SetComposerText(text);
  return true;
}

void TMainForm::AnnounceNowPlaying(NowPlayingSource source, const QString& text) {
  for (RoomChild* room : Rooms()) room->AnnounceNowPlaying(source, text);
}

void TMainForm::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TMainForm::BuildTrayPlayerItems() {
  playIcon_ = QIcon(Folders::Program() + QStringLiteral("player/play.png"));
  pauseIcon_ = QIcon(Folders::Program() + QStringLiteral("player/pause.png"));
  // value(1) is the "Restaurar" entry. If the menu had fewer than two actions it would be null,
  // and insertAction would then append.
  QAction* before = pmSystray_->actions().value(1);  // below the title entry
  // Each item starts hidden until PlayerShown(true), and it does nothing if the player is gone by
  // the time it is clicked.
  const auto item = [this, before](const QString& caption, const QString& picture, auto run) {
    auto* action = new QAction(QIcon(Folders::Program() + QStringLiteral("player/") + picture), caption, pmSystray_);
    action->setVisible(false);
    connect(action, &QAction::triggered, this, [this, run] {
      if (player_) run(*player_);
    });
    pmSystray_->insertAction(before, action);
    trayPlayerItems_.append(action);
    return action;
  };
  item(QStringLiteral("Parar"), QStringLiteral("stop.png"), [](TfPlayer& p) { p.Stop(); });
  item(QStringLiteral("Anterior"), QStringLiteral("skip_backward.png"), [](TfPlayer& p) { p.Previous(); });
  // Kept so that PlayerPlaying can swap this item's icon between play and pause.
  trayPlayPause_ = item(QStringLiteral("Reproduzir / Pausar"), QStringLiteral("play.png"), [](TfPlayer& p) { p.PlayPause(); });
  item(QStringLiteral("Próxima"), QStringLiteral("skip_forward.png"), [](TfPlayer& p) { p.Next(); });
  // Each item is inserted before the same entry, so the menu reads Parar, Anterior, Reproduzir /
  // Pausar, Próxima, then this separator. The separator sits in trayPlayerItems_ so it shows and
  // hides with the items.
  QAction* separator = new QAction(pmSystray_);
  separator->setSeparator(true);
  separator->setVisible(false);
  pmSystray_->insertAction(before, separator);
  trayPlayerItems_.append(separator);
}

}  // namespace zumbio
