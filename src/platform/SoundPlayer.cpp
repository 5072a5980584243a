/*
 * Plays alert sounds by path. Play records and announces every request, then checks the file and
 * the audio output. WAV files go to a QSoundEffect cached per path; other files go to one shared
 * QMediaPlayer. Each failure is logged once per key through LogOnce, whose set of keys lasts as
 * long as the player.
 */
#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include "base/LogLine.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("som");

QUrl SourceOf(const QString& path) {
  // A resource path ":/som/S07.wav" becomes the URL "qrc:/som/S07.wav"; any other path becomes a
  // local file URL.
  return path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::AudioOutputExists() { return !QMediaDevices::audioOutputs().isEmpty(); }

void SoundPlayer::Play(const QString& path) {
  history_.append(path);
  while (history_.size() > kHistoryLength) history_.removeFirst();
  // Recording and announcing come first, so an empty or missing path still appears in the history
  // and in Requested.
  emit Requested(path);
  if (path.isEmpty()) return;
  if (!QFileInfo(path).isFile()) {
    LogOnce(path, QStringLiteral("arquivo de som não encontrado: ") + path);
    return;
  }
  if (!AudioOutputExists()) {
    // The empty key belongs to this cause alone: an empty path returns before any logging.
    LogOnce(QString(), QStringLiteral("nenhuma saída de áudio: os sons não serão tocados."));
    return;
  }
  if (path.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive)) PlayEffect(path);
  else PlayMedia(path);
}

void SoundPlayer::PlayEffect(const QString& path) {
  // The reference into effects_ lets a new effect be stored under its path in place, and later
  // plays of the same path reuse it.
  QSoundEffect*& effect = effects_[path];
  if (!effect) {
    effect = new QSoundEffect(this);
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect, path] {
      if (effect->status() == QSoundEffect::Error)
        LogOnce(path, QStringLiteral("som não tocado (arquivo inválido ou saída de áudio indisponível): ") + path);
    });
    effect->setSource(SourceOf(path));
  }
  // A sound still loading plays once it is loaded.
  effect->play();
}

void SoundPlayer::PlayMedia(const QString& path) {
  if (!media_) {
    media_ = new QMediaPlayer(this);
    mediaOutput_ = new QAudioOutput(this);
    media_->setAudioOutput(mediaOutput_);
    connect(media_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
      LogOnce(media_->source().toString(), QStringLiteral("som não tocado: ") + media_->source().toLocalFile() +
                                                QStringLiteral(" (") + text + u')');
    });
  }
  // Stopping first lets a new sound cut off the one still playing on the shared player.
  media_->stop();
  media_->setSource(SourceOf(path));
  media_->play();
}

// One line per cause, so a busy room does not fill the log.
void SoundPlayer::LogOnce(const QString& key, const QString& text) {
  // A key once logged stays silent until the player is destroyed.
  if (logged_.contains(key)) return;
  logged_.insert(key);
  LogLine(kTag, text);
}

}  // namespace zumbio
