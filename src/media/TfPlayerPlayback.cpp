// The player window: what plays, the progress, the song's labels and what
// the rooms and the desktop are told.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

#include "media/LyricsView.h"
#include "media/PictureButton.h"
#include "media/PlayerEngine.h"
#include "media/PlayerHost.h"
#include "media/TfPlayer.h"
#include "platform/MprisPlayer.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// Same column layout as the lists file: the room link is in column 4.
constexpr int kLinkColumn = 4;

// Returns the index of the first selected row, or -1 when nothing is selected.
int SelectedRow(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

// An out-of-range row gives null, and then nothing changes.
void SelectRow(QTreeWidget* list, int row) {
  if (QTreeWidgetItem* item = list->topLevelItem(row)) {
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
  }
}

// A null item gives an empty string, which the callers treat as nothing to play.
QString ValueOf(PlayerSource source, const QTreeWidgetItem* item) {
  if (!item) return {};
  switch (source) {
    case PlayerSource::Favourites: return item->text(0);
    case PlayerSource::Room: return item->text(kLinkColumn);
    case PlayerSource::Local: break;
  }
  // The local path is read untrimmed here, unlike in Values.
  return item->text(2);
}

}  // namespace

// Loading counts as playing, so a song that is still loading gets a pause, not a second start.
bool TfPlayer::Playing() const {
  const PlayerEngine::State state = engine_->CurrentState();
  return state == PlayerEngine::State::Playing || state == PlayerEngine::State::Loading;
}

// The progress timer is stopped for the whole step, so ProgressTick cannot start a second advance
// midway; it is restarted at the end.
void TfPlayer::PlayItem(int step) {
  Timer_Stat_.stop();
  QTreeWidget* list = List(source_);
  const int count = list->topLevelItemCount();
  QString value;
  if (source_ == PlayerSource::Room) {
    // A negative row means no move. When a song is loaded, it is stopped before the next row is
    // selected.
    const int row = SteppedRoomRow(count, SelectedRow(list), step, engine_->MediaLoaded());
    if (row >= 0) {
      if (engine_->MediaLoaded()) engine_->Stop();
      SelectRow(list, row);
      value = ValueOf(source_, list->topLevelItem(row));
      RememberRow(source_);
    }
  } else {
    // Random applies only to the local list; favourites always step in order.
    const bool random = source_ == PlayerSource::Local && cbRandom_->isChecked();
    const int row = SteppedRow(count, SelectedRow(list), step, random, dice_);
    if (row >= 0) {
      SelectRow(list, row);
      value = ValueOf(source_, list->topLevelItem(row));
      RememberRow(source_);
    }
  }
  // A row whose value is already loaded is not restarted. AutoPlay decides whether the load also
  // starts playback.
  if (!value.isEmpty() && value != engine_->Address()) StartAddress(value, cbAutoPlay_->isChecked());
  Timer_Stat_.start();
}

// A file that vanished from the list fails in the engine like any song that
// cannot play, so the advance moves on; the status line names it.
void TfPlayer::StartAddress(const QString& address, bool autoStart) {
  // Clearing stoppedByUser_ turns the AutoPlay advance back on.
  stoppedByUser_ = false;
  engine_->Load(address, autoStart);
  // A missing local file is still handed to the engine; only the status line names it.
  if (source_ == PlayerSource::Local && !QFileInfo::exists(address))
    s1_->setText(QStringLiteral("Arquivo não encontrado: ") + address);
}

// An empty list gives an empty value. With selectFirst and no selection, row 0 is selected; the
// current item is used only while it is selected, otherwise row 0.
QString TfPlayer::SelectedValue(PlayerSource source, bool selectFirst) {
  QTreeWidget* list = List(source);
  if (list->topLevelItemCount() == 0) return {};
  if (SelectedRow(list) < 0 && selectFirst) SelectRow(list, 0);
  return ValueOf(source, list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()
                                                                                    : list->topLevelItem(0));
}

void TfPlayer::PlayPause() {
  // This runs before the playing check, so even a pause selects row 0 when nothing is selected.
  const QString value = SelectedValue(source_, true);
  if (Playing()) {
    engine_->Pause();
    return;
  }
  if (value.isEmpty() && !engine_->MediaLoaded()) return;
  // A selected value other than the loaded address is loaded and played; otherwise the loaded song
  // resumes.
  if (!value.isEmpty() && value != engine_->Address()) return StartAddress(value, true);
  stoppedByUser_ = false;
  engine_->Play();
}

void TfPlayer::Pause() {
  if (Playing()) engine_->Pause();
}

void TfPlayer::Stop() {
  // Marking the stop as the user's keeps ProgressTick from advancing until a song is started.
  stoppedByUser_ = true;
  engine_->Stop();
  TrackSlider_->setValue(0);
  engine_->SetPositionMs(0);
  ClearLabels();
}

void TfPlayer::Seek() {
  Timer_Stat_.stop();
  // The slider counts seconds and the engine milliseconds, so slider value 90 seeks to 90000 ms.
  engine_->SetPositionMs(qint64(TrackSlider_->value()) * 1000);
  Timer_Stat_.start();
}

void TfPlayer::SetMuted(bool muted) {
  imgMute_->setVisible(muted);
  imgNotMute_->setVisible(!muted);
  engine_->SetMuted(muted);
  VolumeSlider_->setEnabled(!muted);
}

void TfPlayer::ClearLabels() {
  lArtista_->clear();
  lMusica_->clear();
  lAlbum_->clear();
}

void TfPlayer::ProgressTick() {
  // Until timersAllowed_ is set, ticks do nothing, not even the advance.
  if (!timersAllowed_) return;
  const PlayerEngine::State state = engine_->CurrentState();
  if (state == PlayerEngine::State::Playing) {
    // The duration is rounded to the nearest second and the position is truncated: 123600 ms gives
    // a length of 124 s.
    const int duration = int((engine_->DurationMs() + 500) / 1000);
    if (TrackSlider_->maximum() != duration) TrackSlider_->setMaximum(duration);
    if (!TrackSlider_->isSliderDown()) TrackSlider_->setValue(int(engine_->PositionMs() / 1000));
    const QString length = ClockText(duration);
    if (Label_Length_->text() != length) Label_Length_->setText(length);
    label_state_->setText(ClockText(engine_->PositionMs() / 1000));
  }
  // A song that ended or failed leaves the engine Stopped. Unless the user stopped it, AutoPlay
  // advances, and a next song that also fails is skipped on a later tick.
  if (state == PlayerEngine::State::Stopped && !stoppedByUser_ && cbAutoPlay_->isChecked()) PlayItem(+1);
}

void TfPlayer::EngineStateChanged() {
  const PlayerEngine::State state = engine_->CurrentState();
  const bool playing = state == PlayerEngine::State::Playing || state == PlayerEngine::State::Loading;
  imgPause_->setVisible(playing);
  imgPlay_->setVisible(!playing);
  if (state == PlayerEngine::State::Stopped) {
    TrackSlider_->setValue(0);
    label_state_->clear();
    ClearLabels();
  }
  // The song timer runs only for local files, and SongTimer stops it, so it fires once for each
  // start.
  if (playing && source_ == PlayerSource::Local && !Timer_Musica_.isActive()) Timer_Musica_.start();
  Publish(playing);
  if (host_) host_->PlayerPlaying(playing);
}

void TfPlayer::MediaChanged() {
  lArtista_->setText(ArtistLabel(engine_->Artist()));
  lMusica_->setText(TitleLabel(engine_->Title()));
  lAlbum_->setText(AlbumLabel(engine_->Album()));
  // The lyrics query uses the label texts, not the raw tags, together with the duration in
  // seconds.
  lyricsQuery_ = PlayerLyricsQuery(engine_->Address(), lMusica_->text(), lArtista_->text(), engine_->DurationMs() / 1000);
  if (LyricsShowing()) ewLetra_->Open(LyricsAddress(lyricsQuery_));
  Publish(Playing());
}

void TfPlayer::SongTimer() {
  Timer_Musica_.stop();
  // The song is relayed only when both artist and title are non-empty after TagForRelay and
  // trimming.
  const QString artist = TagForRelay(engine_->Artist()).trimmed();
  const QString title = TagForRelay(engine_->Title()).trimmed();
  if (host_ && !artist.isEmpty() && !title.isEmpty())
    host_->RelayPlayerSong(artist, title, ClockText((engine_->DurationMs() + 500) / 1000));
}

QString TfPlayer::RoomOfSelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvSala_->selectedItems();
  // The room comes from column 1 of the selected room row, or is empty when nothing is selected.
  return selected.isEmpty() ? QString() : selected.first()->text(1);
}

// What the desktop sees: the play state always; the song only as far as
// "MSN - Música" / "MSN - Sala" allow.
void TfPlayer::Publish(bool playing) {
  if (!mpris_) return;  // the settings are read before the desktop is told anything
  const PlayerEngine::State state = engine_->CurrentState();
  // Playing, which includes Loading, maps to Playing; Paused maps to Paused; anything else maps to
  // Stopped.
  mpris_->SetStatus(playing                                   ? MprisPlayer::Status::Playing
                    : state == PlayerEngine::State::Paused    ? MprisPlayer::Status::Paused
                                                              : MprisPlayer::Status::Stopped);
  std::optional<PublishedSong> song;
  // A song is published only while playing. The room box counts only when it is both checked and
  // enabled.
  if (playing)
    song = SongToPublish(cbMSNMusica_->isChecked(), cbMSNSala_->isChecked() && cbMSNSala_->isEnabled(),
                         RoomOfSelectedRow(), engine_->Title(), engine_->Artist(), engine_->Album());
  if (!song) return mpris_->SetSong({});
  // The engine's milliseconds are multiplied by 1000 because MPRIS gives a song's length in
  // microseconds.
  mpris_->SetSong({song->title, song->artist, song->album, engine_->DurationMs() * 1000});
}

void TfPlayer::AddRoomMusic(const QString& room, const QString& sender, const QString& link, const QString& recipient) {
  // Links are compared ignoring letter case, so the same link with other capitals is not added
  // twice.
  const bool seen = std::any_of(roomLinksSeen_.cbegin(), roomLinksSeen_.cend(),
                                [&link](const QString& s) { return s.compare(link, Qt::CaseInsensitive) == 0; });
  if (!seen) {
    roomLinksSeen_.append(link);
    auto* item = new QTreeWidgetItem(
        lvSala_, {QString::number(lvSala_->topLevelItemCount() + 1), room, sender, recipient, link});
    lvSala_->scrollToItem(item);
  }
  // This check also runs for links already seen. firstRoomSongPlayed_ is set after the first start
  // and never cleared here, so only the first such call starts playback.
  if (!firstRoomSongPlayed_ && cbAutoPlay_->isChecked() && source_ == PlayerSource::Room) {
    PlayItem(+1);
    firstRoomSongPlayed_ = true;
  }
}

}  // namespace zumbio
