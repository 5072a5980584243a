#pragma once
// The media player ("Zumbio Media Player"): the MIDI links pasted in the
// rooms, the user's favourite MIDI links and local MP3 and WMA files, each in
// a list of its own, played through PlayerEngine; a lyrics page; the
// desktop's view of it over MPRIS.
//
// One of the three lists is the source (the page last shown of the first
// three). Playing an item (double click, "Próxima", "Anterior", the advance
// when a song ends) follows PlayerRules' steps: no wrap-around, "Random" for
// the local files, the room links only move forward from a loaded song.
// While AutoPlay is checked a song that stopped by itself (ended or failed)
// is followed by the next one, checked once a second by the progress timer
// after a start delay; "Parar" suppresses that until a song is started.
//
// `AddRoomMusic` is how the rooms hand their MIDI links over (on a click, or
// at once with "Permitir midi"): a link is taken once per run, letter case
// ignored, and the first one taken while the room list is the source starts
// playing when AutoPlay is checked. The MIDI queue of a room builds on this
// and on the commands below (play/pause, stop, next, previous, show page).
//
// The lists are saved to their files only by the commands that say so
// (adding a favourite, clearing a list, "Salvar lista de reprodução").
// Settings ("Player": AutoPlay, MSN_Musica, MSN_Sala, Volume, Largura,
// Altura) are read at creation and written when the window goes.
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "media/PlayerRules.h"

class QCheckBox;
class QLabel;
class QMenu;
class QSlider;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zumbio {

class FolderScanner;
class LyricsView;
class MprisPlayer;
class PictureButton;
class PlayerEngine;
class PlayerHost;

class TfPlayer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kProgressIntervalMs = 1000;
  static constexpr int kStartDelayMs = 1500;
  static constexpr int kSongTimerMs = 2000;

  // host: null in standalone mode.
  TfPlayer(PlayerHost* host, PlayerSource source, bool standalone, QWidget* parent = nullptr);
  ~TfPlayer() override;

  // The commands the rooms, the tray and the desktop run.
  void PlayPause();
  void Stop();
  void Next() { PlayItem(+1); }
  void Previous() { PlayItem(-1); }
  void Pause();  // the boss key: pauses only when playing
  void ShowPage(int page);
  void AddRoomMusic(const QString& room, const QString& sender, const QString& link, const QString& recipient);

  bool Playing() const;
  PlayerSource Source() const { return source_; }
  bool Standalone() const { return standalone_; }
  // The plug-in's lyrics lookup (a "%" message): opens the query when the
  // "Letras" page is showing; true when it did.
  bool LyricsShowing() const;
  void LookUpLyrics(const QString& query);

  // For tests and the benchmark: what plays and the parts a user works.
  PlayerEngine& Engine() const { return *engine_; }
  MprisPlayer* Desktop() const { return mpris_; }
  QTreeWidget* List(PlayerSource source) const;
  QTabWidget* Pages() const { return pcPlayer_; }
  LyricsView* Lyrics() const { return ewLetra_; }
  QString StatusLine() const;
  QString ArtistLabelText() const;
  QString TitleLabelText() const;
  QString LastScannedFolder() const { return lastScannedFolder_; }

 signals:
  // The folder scan added its last row.
  void folderScanned(int songs);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // TfPlayer.cpp: the window.
  void BuildTop();
  void BuildPages();
  QWidget* BuildFavouritesPage();
  QWidget* BuildRoomPage();
  QWidget* BuildLocalPage();
  void ReadSettings();
  void WriteSettings();
  void LoadLists();
  void PageChanged(int page);

  // TfPlayerPlayback.cpp: playing.
  void PlayItem(int step);
  void StartAddress(const QString& address, bool autoStart);
  QString SelectedValue(PlayerSource source, bool selectFirst);
  void ProgressTick();
  void EngineStateChanged();
  void MediaChanged();
  void SongTimer();
  void Seek();
  void SetMuted(bool muted);
  void ClearLabels();
  void Publish(bool playing);
  QString RoomOfSelectedRow() const;

  // TfPlayerLists.cpp: the lists.
  void RememberRow(PlayerSource source);
  void ReselectRemembered(QTreeWidget* list);
  void AddFavourite(const QString& suggested);
  void AskAndAddFavourite();
  void FavouriteFromRoom();
  void SendFavouriteToRoom();
  void CopySelected(PlayerSource source);
  void DeleteSelected(QTreeWidget* list);
  void ClearList(PlayerSource source);
  void SaveList(PlayerSource source);
  void LoadLinkList();
  void AddLocalFile(const QString& path);
  void AddLocalFileDialog();
  void AddFolder();
  void ShowListMenu(QTreeWidget* list, const QPoint& at);
  QStringList Values(PlayerSource source) const;
  void WriteListFile(PlayerSource source);

  PlayerHost* host_;
  const bool standalone_;
  PlayerSource source_;
  std::unique_ptr<PlayerEngine> engine_;
  MprisPlayer* mpris_ = nullptr;
  std::unique_ptr<FolderScanner> scanner_;

  PictureButton *imgStop_, *imgBack_, *imgPlay_, *imgPause_, *imgFF_, *imgNotMute_, *imgMute_;
  QLabel *lArtista_, *lMusica_, *lAlbum_, *label_state_, *Label_Length_, *s1_;
  QSlider *TrackSlider_, *VolumeSlider_;
  QCheckBox *cbAutoPlay_, *cbMSNMusica_, *cbMSNSala_, *cbRandom_;
  QToolButton* stayOnTop_;
  QTabWidget* pcPlayer_;
  QTreeWidget *lvFavs_, *lvSala_, *lvLocal_;
  LyricsView* ewLetra_;

  QTimer Timer_Stat_, tAllow_, Timer_Musica_;
  bool timersAllowed_ = false;
  bool stoppedByUser_ = false;
  bool firstRoomSongPlayed_ = false;
  int rememberedRows_[3] = {-1, -1, -1};
  QStringList roomLinksSeen_;
  QString lastScannedFolder_;
  QString lyricsQuery_;
  QRandomGenerator dice_{QRandomGenerator::securelySeeded()};
};

}  // namespace zumbio
