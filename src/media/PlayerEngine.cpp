/*
 * Wraps one QMediaPlayer and its QAudioOutput. It turns the player's playback states and media
 * statuses into the engine's State, a status text and one log line per failed song. Load sets the
 * address, reads a local file's tags up front and optionally calls Play. Play, Pause and Stop
 * drive the player. The tag and duration getters prefer the file's own tags over the pipeline's
 * metadata. CheckOutput follows the default output device, and while there is none, Play refuses
 * to start. The failed_ flag, set by Failed and cleared by Load and Play, keeps each load down to
 * one error report.
 */
#include "media/PlayerEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>

#include "base/LogLine.h"
#include "media/PlayerListFiles.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("player");

// The address is parsed strictly, and only http, https and file schemes are taken as addresses.
// Anything else, such as a plain path or a text with another scheme, becomes a local file address.
QUrl UrlOf(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"file")) return url;
  return QUrl::fromLocalFile(address);
}

bool IsLocal(const QString& address) { return UrlOf(address).isLocalFile(); }

QString NoOutputText() { return QStringLiteral("Sem saída de áudio: o player fica em silêncio."); }

}  // namespace

// The player is owned through the unique pointer rather than as a QObject child. The output is a
// child of the player, so it is deleted together with the player.
PlayerEngine::PlayerEngine(QObject* parent) : QObject(parent), player_(std::make_unique<QMediaPlayer>()) {
  output_ = new QAudioOutput(player_.get());
  player_->setAudioOutput(output_);
  auto* devices = new QMediaDevices(this);
  connect(devices, &QMediaDevices::audioOutputsChanged, this, &PlayerEngine::CheckOutput);
  // Runs once here so hasOutput_ and the status are set before the first Load.
  CheckOutput();

  connect(player_.get(), &QMediaPlayer::playbackStateChanged, this, [this] { emit stateChanged(CurrentState()); });
  // The status text follows the media status: connecting, loading, playing, stopped, or an error
  // for media that is not music.
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // Loading ends while playing: the song runs now.
    if (player_->playbackState() == QMediaPlayer::PlayingState) emit stateChanged(CurrentState());
    switch (status) {
      case QMediaPlayer::LoadingMedia: SetStatus(QStringLiteral("Conectando...")); break;
      case QMediaPlayer::BufferingMedia:
      case QMediaPlayer::StalledMedia: SetStatus(QStringLiteral("Carregando...")); break;
      case QMediaPlayer::LoadedMedia:
      case QMediaPlayer::BufferedMedia:
        if (player_->playbackState() == QMediaPlayer::PlayingState) SetStatus(QStringLiteral("Tocando"));
        break;
      case QMediaPlayer::EndOfMedia: SetStatus(QStringLiteral("Parado")); break;
      // InvalidMedia goes through Failed, which stops the player and reports the failure only
      // once.
      case QMediaPlayer::InvalidMedia: Failed(QStringLiteral("arquivo que não é música")); break;
      default: break;
    }
  });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { Failed(text); });
  connect(player_.get(), &QMediaPlayer::metaDataChanged, this, &PlayerEngine::mediaChanged);
  connect(player_.get(), &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    emit durationChanged(duration);
    emit mediaChanged();
  });
}

PlayerEngine::~PlayerEngine() {
  // The pipeline stops before the output it plays into goes.
  player_->stop();
}

// Called at construction and whenever the device list changes. It moves the output to the current
// default device. When no device exists, it stops playback and shows the no-output text.
void PlayerEngine::CheckOutput() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  const bool had = hasOutput_;
  hasOutput_ = !device.isNull();
  if (hasOutput_) {
    output_->setDevice(device);
    // The status is cleared only when an output has just appeared and the no-output text is still
    // showing. Any other status text is left in place.
    if (!had && status_ == NoOutputText()) SetStatus(QString());
    return;
  }
  static bool said = false;  // once per run, however many players come and go
  if (!said) LogLine(kTag, QStringLiteral("nenhuma saída de áudio encontrada: o player fica em silêncio."));
  said = true;
  player_->stop();
  SetStatus(NoOutputText());
}

// When the player is playing but the media is still loading, the state is reported as Loading.
// With no address, the state is always Empty.
PlayerEngine::State PlayerEngine::CurrentState() const {
  if (address_.isEmpty()) return State::Empty;
  switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
      return player_->mediaStatus() == QMediaPlayer::LoadingMedia ? State::Loading : State::Playing;
    case QMediaPlayer::PausedState: return State::Paused;
    case QMediaPlayer::StoppedState: break;
  }
  return State::Stopped;
}

// The tags from any earlier song are cleared first, so a link never shows the last file's tags. A
// local file that no longer exists clears the source and fails without emitting mediaChanged.
void PlayerEngine::Load(const QString& address, bool autoStart) {
  address_ = address;
  failed_ = false;
  fileArtist_.clear();
  fileTitle_.clear();
  fileAlbum_.clear();
  fileLengthMs_ = 0;
  if (IsLocal(address)) {
    if (!QFileInfo(UrlOf(address).toLocalFile()).isFile()) {
      player_->setSource(QUrl());
      Failed(QStringLiteral("o arquivo não existe mais"));
      return;
    }
    const SongTags tags = ReadSongTags(UrlOf(address).toLocalFile());
    fileArtist_ = tags.artist;
    fileTitle_ = tags.title;
    fileAlbum_ = tags.album;
    fileLengthMs_ = tags.lengthMs;
  }
  player_->setSource(UrlOf(address));
  emit mediaChanged();
  if (autoStart) Play();
}

void PlayerEngine::Play() {
  if (address_.isEmpty()) return;
  if (!hasOutput_) return SetStatus(NoOutputText());
  // Setting an empty source before the address forces the pipeline to load the song again instead
  // of keeping its failed state.
  if (failed_) {  // a second try of a song that failed starts it anew
    failed_ = false;
    player_->setSource(QUrl());
    player_->setSource(UrlOf(address_));
  }
  player_->play();
}

void PlayerEngine::Pause() { player_->pause(); }

void PlayerEngine::Stop() {
  player_->stop();
  // When there is no output or the song failed, the existing status text stays, so the reason
  // remains visible.
  if (hasOutput_ && !failed_) SetStatus(QStringLiteral("Parado"));
}

qint64 PlayerEngine::PositionMs() const { return player_->position(); }
void PlayerEngine::SetPositionMs(qint64 position) { player_->setPosition(position); }
// A local file's length is known from its header before the pipeline has
// worked it out (an MP3 without a frame index may take seconds).
qint64 PlayerEngine::DurationMs() const {
  const qint64 duration = player_->duration();
  // Before the pipeline knows the length, duration() is 0 or less, so the header's length is used
  // instead. For example, with 0 from the pipeline and 213000 from the tags, the result is 213000.
  return duration > 0 ? duration : fileLengthMs_;
}

// The percentage is clamped before scaling: 150 gives 1.0, -5 gives 0.0, and 40 gives 0.4.
void PlayerEngine::SetVolume(int percent) { output_->setVolume(float(qBound(0, percent, 100)) / 100.0f); }
void PlayerEngine::SetMuted(bool muted) { output_->setMuted(muted); }

QString PlayerEngine::Artist() const {
  // The order is the file's own artist tag, then the contributing artist, then the album artist
  // from the pipeline's metadata.
  if (!fileArtist_.isEmpty()) return fileArtist_;
  const QMediaMetaData tags = player_->metaData();
  const QString artist = tags.stringValue(QMediaMetaData::ContributingArtist);
  return artist.isEmpty() ? tags.stringValue(QMediaMetaData::AlbumArtist) : artist;
}

QString PlayerEngine::Title() const {
  return fileTitle_.isEmpty() ? player_->metaData().stringValue(QMediaMetaData::Title) : fileTitle_;
}

QString PlayerEngine::Album() const {
  return fileAlbum_.isEmpty() ? player_->metaData().stringValue(QMediaMetaData::AlbumTitle) : fileAlbum_;
}

void PlayerEngine::SetStatus(const QString& status) {
  // Identical texts are dropped, so statusChanged fires only on a real change.
  if (status == status_) return;
  status_ = status;
  emit statusChanged(status);
}

void PlayerEngine::Failed(const QString& why) {
  // Only the first failure after a Load or a retrying Play is logged and reported. A later
  // InvalidMedia or error for the same attempt is ignored.
  if (failed_) return;
  failed_ = true;
  LogLine(kTag, QStringLiteral("não foi possível tocar ") + address_ + QStringLiteral(": ") + why);
  SetStatus(QStringLiteral("Erro: ") + why);
  player_->stop();
  emit stateChanged(CurrentState());
}

}  // namespace zumbio
