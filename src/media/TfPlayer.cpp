// The player window: its controls, pages, settings, creation and closing.
#include "media/TfPlayer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "base/Folders.h"
#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"
#include "media/FolderScanner.h"
#include "media/LyricsView.h"
#include "media/PictureButton.h"
#include "media/PlayerEngine.h"
#include "media/PlayerHost.h"
#include "media/PlayerListFiles.h"
#include "platform/MprisPlayer.h"

namespace zumbio {
namespace {

// Loads a picture from the program folder's "player" subfolder; a missing file gives a null
// pixmap.
QPixmap Picture(const char* name) {
  return QPixmap(Folders::Program() + QStringLiteral("player/") + QString::fromLatin1(name));
}

// Common setup for the three lists: flat rows, one whole row selected at a time, no editing, and a
// custom context menu so that customContextMenuRequested is emitted.
QTreeWidget* ListView(const QString& name, const QStringList& columns, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setHeaderLabels(columns);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->setUniformRowHeights(true);
  return list;
}

// A null picture leaves the button text-only; otherwise the text sits beside the icon.
QToolButton* BarButton(const QString& caption, const QPixmap& picture, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolTip(caption);
  button->setAutoRaise(true);
  if (!picture.isNull()) {
    button->setIcon(picture);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  return button;
}

}  // namespace

// In standalone mode host_ stays null even when a host is passed, so every host call below is
// skipped, and the room tab is hidden later.
TfPlayer::TfPlayer(PlayerHost* host, PlayerSource source, bool standalone, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(standalone ? nullptr : host),
      standalone_(standalone),
      source_(source),
      engine_(std::make_unique<PlayerEngine>()),
      scanner_(std::make_unique<FolderScanner>()) {
  setObjectName(QStringLiteral("TfPlayer"));
  setWindowTitle(QStringLiteral("Zumbio Media Player"));
  // The window deletes itself when closed, so the destructor runs right after closeEvent and saves
  // the settings.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(630, 400);
  setAcceptDrops(true);

  // BuildTop must run first. It creates the vertical layout that BuildPages appends the tabs to,
  // and the labels and sliders that ClearLabels and ReadSettings fill.
  BuildTop();
  BuildPages();
  ClearLabels();
  ReadSettings();

  // Timer_Stat_ ticks the progress from the start. tAllow_ fires once after kStartDelayMs and sets
  // timersAllowed_; nothing here restarts it.
  Timer_Stat_.setInterval(kProgressIntervalMs);
  connect(&Timer_Stat_, &QTimer::timeout, this, &TfPlayer::ProgressTick);
  tAllow_.setSingleShot(true);
  tAllow_.setInterval(kStartDelayMs);
  connect(&tAllow_, &QTimer::timeout, this, [this] { timersAllowed_ = true; });
  tAllow_.start();
  Timer_Stat_.start();
  // Timer_Musica_ is only prepared here; each time it is started it runs SongTimer once.
  Timer_Musica_.setSingleShot(true);
  Timer_Musica_.setInterval(kSongTimerMs);
  connect(&Timer_Musica_, &QTimer::timeout, this, &TfPlayer::SongTimer);

  connect(engine_.get(), &PlayerEngine::stateChanged, this, &TfPlayer::EngineStateChanged);
  connect(engine_.get(), &PlayerEngine::mediaChanged, this, &TfPlayer::MediaChanged);
  connect(engine_.get(), &PlayerEngine::statusChanged, s1_, &QLabel::setText);
  // The slider counts whole seconds rounded to the nearest: 61499 ms gives 61, and 61500 ms gives
  // 62.
  connect(engine_.get(), &PlayerEngine::durationChanged, this,
          [this](qint64 ms) { TrackSlider_->setMaximum(int((ms + 500) / 1000)); });
  // The status line starts from the engine's current status; the connection above only covers
  // later emissions.
  s1_->setText(engine_->Status());

  // The play and pause handlers act only when the state differs, so a repeated play or pause
  // request does not toggle. The toggle handler always flips, and the last handler brings the
  // window to the front.
  mpris_ = new MprisPlayer({[this] { if (!Playing()) PlayPause(); }, [this] { if (Playing()) PlayPause(); },
                            [this] { PlayPause(); }, [this] { Next(); }, [this] { Previous(); }, [this] { Stop(); },
                            [this] {
                              show();
                              raise();
                              activateWindow();
                            }},
                           this);
  mpris_->Publish();

  LoadLists();
  pcPlayer_->setTabVisible(int(PlayerSource::Room), !standalone_);
  // The tab index is used as the PlayerSource value, which holds because BuildPages adds the tabs
  // in that order.
  pcPlayer_->setCurrentIndex(int(source_));
  // Called directly because setCurrentIndex emits currentChanged only on a change, and index 0 is
  // already current after BuildPages.
  PageChanged(pcPlayer_->currentIndex());
  // The host is told the player is shown only once setup is done; the destructor reports it not
  // playing and hidden.
  if (host_) host_->PlayerShown(true);
}

TfPlayer::~TfPlayer() {
  WriteSettings();
  if (host_) {
    host_->PlayerPlaying(false);
    host_->PlayerShown(false);
  }
}

// Stops what keeps running on the window's behalf (the progress timer, the folder scan and
// playback) and clears the song in the desktop media controls before the window closes and deletes
// itself.
void TfPlayer::closeEvent(QCloseEvent* event) {
  Timer_Stat_.stop();
  scanner_->Cancel();
  engine_->Stop();
  mpris_->SetStatus(MprisPlayer::Status::Stopped);
  mpris_->SetSong({});
  QWidget::closeEvent(event);
}

// ---- layout ----

void TfPlayer::BuildTop() {
  auto* top = new QWidget(this);
  auto* grid = new QGridLayout(top);
  grid->setContentsMargins(6, 6, 6, 2);

  auto* buttons = new QHBoxLayout;
  imgStop_ = new PictureButton(Picture("stop.png"), QStringLiteral("Parar"), top);
  imgBack_ = new PictureButton(Picture("skip_backward.png"), QStringLiteral("Anterior"), top);
  imgPlay_ = new PictureButton(Picture("play.png"), QStringLiteral("Reproduzir"), top);
  imgPause_ = new PictureButton(Picture("pause.png"), QStringLiteral("Pausar"), top);
  imgFF_ = new PictureButton(Picture("skip_forward.png"), QStringLiteral("Próxima"), top);
  imgNotMute_ = new PictureButton(Picture("speaker.png"), QStringLiteral("Mudo"), top);
  imgMute_ = new PictureButton(Picture("speaker_mute.png"), QStringLiteral("Ativar som"), top);
  for (PictureButton* b : {imgStop_, imgBack_, imgPlay_, imgPause_, imgFF_, imgNotMute_, imgMute_})
    buttons->addWidget(b);
  // Pause and unmute take the places of play and mute; one button of each pair shows, starting
  // with play and mute.
  imgPause_->hide();
  imgMute_->hide();
  buttons->addStretch();
  connect(imgStop_, &PictureButton::clicked, this, &TfPlayer::Stop);
  connect(imgBack_, &PictureButton::clicked, this, &TfPlayer::Previous);
  connect(imgPlay_, &PictureButton::clicked, this, &TfPlayer::PlayPause);
  connect(imgPause_, &PictureButton::clicked, this, &TfPlayer::PlayPause);
  connect(imgFF_, &PictureButton::clicked, this, &TfPlayer::Next);
  connect(imgNotMute_, &PictureButton::clicked, this, [this] { SetMuted(true); });
  connect(imgMute_, &PictureButton::clicked, this, [this] { SetMuted(false); });

  // The window manager owns the title bar here, so "Sempre no topo" sits at the top right.
  stayOnTop_ = new QToolButton(top);
  stayOnTop_->setObjectName(QStringLiteral("stayOnTop"));
  stayOnTop_->setCheckable(true);
  stayOnTop_->setAutoRaise(true);
  stayOnTop_->setToolTip(QStringLiteral("Sempre no topo"));
  stayOnTop_->setText(QStringLiteral("△"));
  connect(stayOnTop_, &QToolButton::toggled, this, [this](bool on) {
    stayOnTop_->setText(on ? QStringLiteral("▲") : QStringLiteral("△"));
    const bool visible = isVisible();
    // Changing a window flag hides a visible widget, so the window is shown again only if it was
    // visible before.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) show();
  });
  buttons->addWidget(stayOnTop_);
  grid->addLayout(buttons, 0, 0, 1, 3);

  lArtista_ = new QLabel(top);
  lMusica_ = new QLabel(top);
  lAlbum_ = new QLabel(top);
  lArtista_->setObjectName(QStringLiteral("lArtista"));
  lMusica_->setObjectName(QStringLiteral("lMusica"));
  lAlbum_->setObjectName(QStringLiteral("lAlbum"));
  QFont bold = lMusica_->font();
  bold.setBold(true);
  lMusica_->setFont(bold);
  grid->addWidget(lMusica_, 1, 0, 1, 3);
  grid->addWidget(lArtista_, 2, 0, 1, 2);
  grid->addWidget(lAlbum_, 2, 2);

  label_state_ = new QLabel(top);
  Label_Length_ = new QLabel(top);
  label_state_->setObjectName(QStringLiteral("label_state"));
  Label_Length_->setObjectName(QStringLiteral("Label_Length"));
  TrackSlider_ = new QSlider(Qt::Horizontal, top);
  TrackSlider_->setObjectName(QStringLiteral("TrackSlider"));
  TrackSlider_->setToolTip(QStringLiteral("<- Retroceder / Avançar ->"));
  TrackSlider_->setMaximum(0);
  // Progress ticks stop while the handle is held, so they do not move it under the mouse; Seek
  // runs on release.
  connect(TrackSlider_, &QSlider::sliderPressed, &Timer_Stat_, &QTimer::stop);
  connect(TrackSlider_, &QSlider::sliderReleased, this, &TfPlayer::Seek);
  grid->addWidget(label_state_, 3, 0);
  grid->addWidget(TrackSlider_, 3, 1);
  grid->addWidget(Label_Length_, 3, 2);

  VolumeSlider_ = new QSlider(Qt::Horizontal, top);
  VolumeSlider_->setObjectName(QStringLiteral("VolumeSlider"));
  VolumeSlider_->setToolTip(QStringLiteral("Alterar volume"));
  VolumeSlider_->setRange(0, 100);
  VolumeSlider_->setMaximumWidth(120);
  // Each volume change goes straight to the engine.
  connect(VolumeSlider_, &QSlider::valueChanged, engine_.get(), &PlayerEngine::SetVolume);
  s1_ = new QLabel(top);
  s1_->setObjectName(QStringLiteral("s1"));
  grid->addWidget(VolumeSlider_, 4, 0);
  grid->addWidget(s1_, 4, 1, 1, 2);

  auto* boxes = new QHBoxLayout;
  cbAutoPlay_ = new QCheckBox(QStringLiteral("AutoPlay"), top);
  cbMSNMusica_ = new QCheckBox(QStringLiteral("MSN - Música"), top);
  cbMSNSala_ = new QCheckBox(QStringLiteral("MSN - Sala"), top);
  cbAutoPlay_->setObjectName(QStringLiteral("cbAutoPlay"));
  cbMSNMusica_->setObjectName(QStringLiteral("cbMSNMusica"));
  cbMSNSala_->setObjectName(QStringLiteral("cbMSNSala"));
  for (QCheckBox* box : {cbAutoPlay_, cbMSNMusica_, cbMSNSala_}) boxes->addWidget(box);
  // Toggling either MSN box publishes again at once, with the current playing state.
  for (QCheckBox* box : {cbMSNMusica_, cbMSNSala_})
    connect(box, &QCheckBox::toggled, this, [this] { Publish(Playing()); });
  boxes->addStretch();
  grid->addLayout(boxes, 5, 0, 1, 3);
  // Column 1, which holds the track slider and the status line, takes the spare width.
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(top);
}

void TfPlayer::BuildPages() {
  pcPlayer_ = new QTabWidget(this);
  pcPlayer_->setObjectName(QStringLiteral("pcPlayer"));
  pcPlayer_->addTab(BuildFavouritesPage(), QStringLiteral("Midis Favoritas"));
  pcPlayer_->addTab(BuildRoomPage(), QStringLiteral("Na Sala..."));
  pcPlayer_->addTab(BuildLocalPage(), QStringLiteral("Arquivos"));
  ewLetra_ = new LyricsView(pcPlayer_);
  ewLetra_->setObjectName(QStringLiteral("ewLetra"));
  pcPlayer_->addTab(ewLetra_, QStringLiteral("Letras"));
  connect(pcPlayer_, &QTabWidget::currentChanged, this, &TfPlayer::PageChanged);
  // BuildTop set a QVBoxLayout on the window, which is what makes this cast valid. The tabs take
  // the remaining height.
  static_cast<QVBoxLayout*>(layout())->addWidget(pcPlayer_, 1);

  for (QTreeWidget* list : {lvFavs_, lvSala_, lvLocal_}) {
    // The filter is installed on both objects because key presses reach the list itself, while
    // mouse releases reach its viewport.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    connect(list, &QTreeWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { ShowListMenu(list, at); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { PlayItem(0); });
  }
  // Ctrl + click sends a favourite to the room.
  connect(lvFavs_, &QTreeWidget::itemClicked, this, [this] {
    // The modifier is read at click time. In standalone mode there is no room, so the click only
    // selects.
    if (!standalone_ && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) SendFavouriteToRoom();
  });
}

QWidget* TfPlayer::BuildFavouritesPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  lvFavs_ = ListView(QStringLiteral("lvFavs"), {QStringLiteral("Links")}, page);
  layout->addWidget(lvFavs_, 1);
  auto* bar = new QHBoxLayout;
  QToolButton* link = BarButton(QStringLiteral("Adicionar link"), Picture("link.png"), page);
  link->setObjectName(QStringLiteral("imgLink"));
  QToolButton* list = BarButton(QStringLiteral("Caregar lista de links"), Picture("list.png"), page);
  list->setObjectName(QStringLiteral("imgList"));
  QToolButton* clear = BarButton(QStringLiteral("Limpar lista"), Picture("delete.png"), page);
  QToolButton* save = BarButton(QStringLiteral("Salvar lista de reprodução"), Picture("salvar.png"), page);
  for (QToolButton* b : {link, list, clear, save}) bar->addWidget(b);
  bar->addStretch();
  layout->addLayout(bar);
  connect(link, &QToolButton::clicked, this, &TfPlayer::AskAndAddFavourite);
  connect(list, &QToolButton::clicked, this, &TfPlayer::LoadLinkList);
  connect(clear, &QToolButton::clicked, this, [this] { ClearList(PlayerSource::Favourites); });
  connect(save, &QToolButton::clicked, this, [this] { SaveList(PlayerSource::Favourites); });
  return page;
}

QWidget* TfPlayer::BuildRoomPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  lvSala_ = ListView(QStringLiteral("lvSala"),
                     {QStringLiteral("#"), QStringLiteral("Sala"), QStringLiteral("Remetente"),
                      QStringLiteral("Destinatário"), QStringLiteral("Link")},
                     page);
  layout->addWidget(lvSala_, 1);
  auto* bar = new QHBoxLayout;
  QToolButton* clear = BarButton(QStringLiteral("Limpar lista"), Picture("delete.png"), page);
  bar->addWidget(clear);
  bar->addStretch();
  layout->addLayout(bar);
  connect(clear, &QToolButton::clicked, this, [this] { ClearList(PlayerSource::Room); });
  return page;
}

QWidget* TfPlayer::BuildLocalPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  lvLocal_ = ListView(QStringLiteral("lvLocal"),
                      {QStringLiteral("Artista"), QStringLiteral("Música"), QStringLiteral("Local do arquivo")}, page);
  layout->addWidget(lvLocal_, 1);
  auto* bar = new QHBoxLayout;
  QToolButton* file = BarButton(QStringLiteral("Adicionar arquivo"), Picture("add.png"), page);
  file->setObjectName(QStringLiteral("imgAddFile"));
  QToolButton* folder = BarButton(QStringLiteral("Adicionar pasta"), Picture("add_folder.png"), page);
  folder->setObjectName(QStringLiteral("imgAddFolder"));
  cbRandom_ = new QCheckBox(QStringLiteral("Random"), page);
  cbRandom_->setObjectName(QStringLiteral("cbRandom"));
  cbRandom_->setToolTip(QStringLiteral("Tocar as músicas de forma aleatória"));
  QToolButton* clear = BarButton(QStringLiteral("Limpar lista"), Picture("delete.png"), page);
  QToolButton* save = BarButton(QStringLiteral("Salvar lista de reprodução"), Picture("salvar.png"), page);
  bar->addWidget(file);
  bar->addWidget(folder);
  bar->addWidget(cbRandom_);
  bar->addWidget(clear);
  bar->addWidget(save);
  bar->addStretch();
  layout->addLayout(bar);
  connect(file, &QToolButton::clicked, this, &TfPlayer::AddLocalFileDialog);
  connect(folder, &QToolButton::clicked, this, &TfPlayer::AddFolder);
  connect(clear, &QToolButton::clicked, this, [this] { ClearList(PlayerSource::Local); });
  connect(save, &QToolButton::clicked, this, [this] { SaveList(PlayerSource::Local); });
  return page;
}

// Local, and any value outside the enum, gives the local list.
QTreeWidget* TfPlayer::List(PlayerSource source) const {
  switch (source) {
    case PlayerSource::Favourites: return lvFavs_;
    case PlayerSource::Room: return lvSala_;
    case PlayerSource::Local: break;
  }
  return lvLocal_;
}

QString TfPlayer::StatusLine() const { return s1_->text(); }
QString TfPlayer::ArtistLabelText() const { return lArtista_->text(); }
QString TfPlayer::TitleLabelText() const { return lMusica_->text(); }

// ---- settings and lists ----

void TfPlayer::ReadSettings() {
  TXMLConfig cfg;
  cbAutoPlay_->setChecked(cfg.Read(Keys::Player::AutoPlay));
  cbMSNMusica_->setChecked(cfg.Read(Keys::Player::MSNMusica));
  cbMSNSala_->setChecked(cfg.Read(Keys::Player::MSNSala));
  // Clamped to the slider's range of 0 to 100.
  const int volume = qBound(0, cfg.Read(Keys::Player::Volume), 100);
  VolumeSlider_->setValue(volume);
  // Also set directly: when the saved volume equals the slider's current value, setValue emits
  // nothing and the engine would not be told.
  engine_->SetVolume(volume);
  // Never smaller than the window's minimum size of 630 by 400.
  resize(qMax(630, cfg.Read(Keys::Player::Largura)), qMax(400, cfg.Read(Keys::Player::Altura)));
}

void TfPlayer::WriteSettings() {
  TXMLConfig cfg;
  cfg.Write(Keys::Player::AutoPlay, cbAutoPlay_->isChecked());
  cfg.Write(Keys::Player::MSNMusica, cbMSNMusica_->isChecked());
  cfg.Write(Keys::Player::MSNSala, cbMSNSala_->isChecked());
  cfg.Write(Keys::Player::Volume, VolumeSlider_->value());
  cfg.Write(Keys::Player::Largura, width());
  cfg.Write(Keys::Player::Altura, height());
}

void TfPlayer::LoadLists() {
  // A list file that cannot be read leaves its list empty; otherwise the items are added in file
  // order.
  if (const auto lines = ReadPlayerList(LocalListFile()))
    for (const LocalSong& song : LocalSongs(*lines))
      new QTreeWidgetItem(lvLocal_, {song.artist, song.title, song.path});
  if (const auto lines = ReadPlayerList(MidiFavouritesFile()))
    for (const QString& link : FavouriteLinks(*lines)) new QTreeWidgetItem(lvFavs_, {link});
}

void TfPlayer::PageChanged(int page) {
  // The room's MSN box is enabled only while the room page is showing.
  cbMSNSala_->setEnabled(page == int(PlayerSource::Room));
  // Only the list pages change source_; while the lyrics page shows, source_ keeps the last list
  // page.
  if (page >= 0 && page < kLyricsPage) source_ = PlayerSource(page);
  // Lyrics open only when the lyrics tab is current, media is loaded and a query has been kept.
  if (page == kLyricsPage && engine_->MediaLoaded() && !lyricsQuery_.isEmpty())
    ewLetra_->Open(LyricsAddress(lyricsQuery_));
  Publish(Playing());
}

void TfPlayer::ShowPage(int page) {
  // Only list pages can be shown this way; the lyrics page and out-of-range indexes are ignored.
  if (page >= 0 && page < kLyricsPage) pcPlayer_->setCurrentIndex(page);
}

bool TfPlayer::LyricsShowing() const { return pcPlayer_->currentIndex() == kLyricsPage; }

void TfPlayer::LookUpLyrics(const QString& query) {
  // Loads only while the lyrics tab is current.
  if (LyricsShowing()) ewLetra_->Open(LyricsAddress(query));
}

// ---- dropped files, keys and clicks ----

void TfPlayer::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; which files count is decided on drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfPlayer::dropEvent(QDropEvent* event) {
  bool added = false;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Non-local URLs and files that IsDroppedSongFile rejects are skipped one by one; the others
    // are added in drop order.
    if (!url.isLocalFile() || !IsDroppedSongFile(url.toLocalFile())) continue;
    AddLocalFile(url.toLocalFile());
    added = true;
  }
  // The view switches to the local page only when at least one file was added.
  if (added) ShowPage(int(PlayerSource::Local));
  // The drop is accepted even when nothing was added.
  event->acceptProposedAction();
}

void TfPlayer::keyPressEvent(QKeyEvent* event) {
  // On the favourites page the paste shortcut asks for a link; on other pages the key goes the
  // default way.
  if (event->matches(QKeySequence::Paste) && pcPlayer_->currentIndex() == int(PlayerSource::Favourites)) {
    AskAndAddFavourite();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TfPlayer::eventFilter(QObject* watched, QEvent* event) {
  for (QTreeWidget* list : {lvFavs_, lvSala_, lvLocal_}) {
    // Delete is consumed here, so the list's own key handling never sees it.
    if (watched == list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      DeleteSelected(list);
      return true;
    }
    // A release that leaves the list with no selection, such as a click on empty space, restores
    // the remembered row, and the event still carries on to the list.
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        list->selectedItems().isEmpty())
      ReselectRemembered(list);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zumbio
