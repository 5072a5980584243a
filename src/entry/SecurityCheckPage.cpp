/*
 * Shows the entry's security check: a downloaded code picture, a field for the code, links to get
 * another picture or hear the code, and buttons to send, spy or cancel. Sending and cancelling
 * return the connector to its room list page. Open must come first, because it starts the picture
 * download whose address later serves ChangePicture and, turned into a .wav address, ListenToCode.
 * pictureShown and soundHandled fire when each picture or sound attempt finishes, whatever its
 * outcome.
 */
#include "entry/SecurityCheckPage.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSoundEffect>
#include <QStackedLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "entry/EntryPictures.h"
#include "entry/TfConector.h"
#include "net/Download.h"
#include "net/Workers.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("antispam");
constexpr QSize kPictureArea{233, 173};

QLabel* Link(const QString& text, QWidget* parent) {
  auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
  // The "#" target is only a way to raise linkActivated, which the constructor connects to the
  // page's slots.
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  return link;
}

}  // namespace

SecurityCheckPage::SecurityCheckPage(TfConector& connector, QWidget* parent)
    : QWidget(parent), connector_(connector) {
  setObjectName(QStringLiteral("tsAntispam"));
  // Compact: the page has to fit the connector's 440 pixels.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  auto* text = new QLabel(QStringLiteral("<b>Verificação de Segurança</b><br>Digite as letras e/ou números que você "
                                         "vê na imagem ao lado, aperte a tecla Enter ou clique em Enviar"),
                          this);
  text->setWordWrap(true);
  layout->addWidget(text);

  // The picture over "Carregando...", which shows until a picture arrives.
  auto* area = new QWidget(this);
  area->setFixedSize(kPictureArea);
  auto* stack = new QStackedLayout(area);
  // With StackAll both labels stay shown; the picture label, added first, is the current one and
  // lies on top.
  stack->setStackingMode(QStackedLayout::StackAll);
  imAntispam = new QLabel(area);
  imAntispam->setAlignment(Qt::AlignCenter);
  auto* loading = new QLabel(QStringLiteral("Carregando..."), area);
  loading->setAlignment(Qt::AlignCenter);
  stack->addWidget(imAntispam);
  stack->addWidget(loading);

  auto* side = new QVBoxLayout;
  feCodigo = new QLineEdit(this);
  feCodigo->setObjectName(QStringLiteral("feCodigo"));
  auto* troque = Link(QStringLiteral("troque a imagem"), this);
  auto* ouca = Link(QStringLiteral("ouça o que está escrito"), this);
  auto* help = new QLabel(QStringLiteral("Se tiver dificuldade para ler,"), this);
  help->setWordWrap(true);
  lbAssinante = Link(QStringLiteral("Sou Assinante UOL"), this);
  side->addWidget(feCodigo);
  side->addWidget(help);
  side->addWidget(troque);
  side->addWidget(new QLabel(QStringLiteral("ou"), this));
  side->addWidget(ouca);
  side->addStretch(1);
  side->addWidget(lbAssinante);
  connect(troque, &QLabel::linkActivated, this, &SecurityCheckPage::ChangePicture);
  connect(ouca, &QLabel::linkActivated, this, &SecurityCheckPage::ListenToCode);
  connect(lbAssinante, &QLabel::linkActivated, this, &SecurityCheckPage::Subscriber);
  auto* middle = new QHBoxLayout;
  middle->addWidget(area, 0, Qt::AlignTop);
  middle->addLayout(side, 1);
  layout->addLayout(middle);

  auto* buttons = new QHBoxLayout;
  fbEnviar = new QPushButton(QStringLiteral("Enviar"), this);
  fbEnviar->setToolTip(QStringLiteral("Entrar na sala atual"));
  auto* espiar = new QPushButton(QStringLiteral("Espiar"), this);
  espiar->setToolTip(QStringLiteral("Espiar a sala atual"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  for (QPushButton* b : {fbEnviar, espiar, cancelar}) b->setAutoDefault(false);
  connect(fbEnviar, &QPushButton::clicked, this, &SecurityCheckPage::Send);
  connect(cancelar, &QPushButton::clicked, this, &SecurityCheckPage::Cancel);
  // Espiar goes straight to the connector, without sending the code or clearing the picture.
  connect(espiar, &QPushButton::clicked, this, [this] { connector_.SpyRoom(); });
  buttons->addWidget(fbEnviar);
  buttons->addWidget(espiar);
  buttons->addWidget(cancelar);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  imUOL = new QLabel(this);
  imUOL->setPixmap(EntryPicture(QStringLiteral("bannerUOL.png")));
  imBOL = new QLabel(this);
  imBOL->setPixmap(EntryPicture(QStringLiteral("bannerBOL.png")));
  // Both banners are laid out here, and Open shows only the one for the current service.
  layout->addWidget(imUOL, 0, Qt::AlignHCenter);
  layout->addWidget(imBOL, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

// A single file name in the user data folder is reused for every code's sound.
QString SecurityCheckPage::SoundFile() { return Folders::UserData() + QStringLiteral("antispam.wav"); }

bool SecurityCheckPage::HasPicture() const { return !imAntispam->pixmap().isNull(); }

void SecurityCheckPage::Open(const QString& imageUrl, ServerKind kind) {
  kind_ = kind;
  // The callback passes the address along, so PictureArrived can record which picture is shown.
  new TSpamTHZMB(imageUrl, this, [this, imageUrl](bool downloaded, const QByteArray& bytes) {
    PictureArrived(imageUrl, downloaded, bytes);
  });
  feCodigo->clear();
  // Each service shows its own banner, and the subscriber link shows only for UOL; any other kind
  // hides all three.
  imBOL->setVisible(kind == ServerKind::Bol);
  imUOL->setVisible(kind == ServerKind::Uol);
  lbAssinante->setVisible(kind == ServerKind::Uol);
  feCodigo->setFocus();
}

// Success is judged only by whether the bytes decode to a picture; the downloaded flag is not
// read.
void SecurityCheckPage::PictureArrived(const QString& url, bool, const QByteArray& bytes) {
  shownUrl_ = url;
  const QPixmap picture = DecodeJpeg(bytes);
  if (picture.isNull()) {
    LogLine(kTag, QStringLiteral("erro ao carregar imagem"));
    // An unreadable picture sends the page back to the room list and empties the picture area.
    connector_.ShowMiddlePage(TfConector::RoomListPage);
    ClearPicture();
  } else {
    imAntispam->setPixmap(picture);
    // The spoken code sits beside the picture: the same key, ".wav".
    soundUrl_ = url.left(url.size() - 4) + QStringLiteral(".wav");
  }
  emit pictureShown();
}

void SecurityCheckPage::ClearPicture() { imAntispam->clear(); }

void SecurityCheckPage::Send() {
  const QString code = feCodigo->text();
  // An empty code is logged but is still sent.
  if (code.isEmpty()) LogLine(kTag, QStringLiteral("erro ao carregar imagem antispam."));
  // The page returns to the room list, the code goes out, the enter button is re-enabled, and the
  // picture is cleared for the next check.
  connector_.ShowMiddlePage(TfConector::RoomListPage);
  connector_.Entry().SendCode(code);
  connector_.EnterButton()->setEnabled(true);
  LogLine(kTag, QStringLiteral("postando código..."));
  ClearPicture();
}

void SecurityCheckPage::Cancel() {
  LogLine(kTag, QStringLiteral("entrada cancelada."));
  connector_.ShowMiddlePage(TfConector::RoomListPage);
  ClearPicture();
}

void SecurityCheckPage::Subscriber() {
  // Cancel runs first, so the page has already been left when the subscriber dialog opens.
  Cancel();
  connector_.OpenSubscriberDialog(true);
}

void SecurityCheckPage::ChangePicture() {
  // Fetches shownUrl_ again, the address of the last picture that arrived. Unlike PictureArrived,
  // a failure here only logs, and the page stays as it is.
  new TSpamTHZMB(shownUrl_, this, [this](bool downloaded, const QByteArray& bytes) {
    if (!downloaded) {
      LogLine(kTag, QStringLiteral("erro ao fazer download da imagem antispam"));
    } else if (const QPixmap picture = DecodeJpeg(bytes); picture.isNull()) {
      LogLine(kTag, QStringLiteral("erro ao requisitar imagem antispam)"));
    } else {
      imAntispam->setPixmap(picture);
      LogLine(kTag, QStringLiteral("imagem antispam descarregada."));
    }
    emit pictureShown();
  });
}

void SecurityCheckPage::ListenToCode() {
  // The user data folder is created first so the sound file has a folder to go into.
  QDir().mkpath(Folders::UserData());
  // The address is copied at click time, so a new picture arriving during the download does not
  // change which sound is fetched.
  const QString address = soundUrl_;
  new TJobTh(this, [address] { return DownloadToFile(address, SoundFile()); }, [this](bool downloaded) {
    if (downloaded) {
      LogLine(kTag, QStringLiteral("som carregado"));
      Play();
    } else {
      LogLine(kTag, QStringLiteral("erro ao tentar baixar arquivo de som"));
    }
    emit soundHandled();
  });
}

void SecurityCheckPage::Play() {
  // A fresh player each time: the file under the same name has changed.
  delete sound_.data();
  sound_ = new QSoundEffect(this);
  // The lambda keeps its own copy of the pointer and checks it before use; the sound plays once
  // loading reaches Ready.
  connect(sound_.data(), &QSoundEffect::statusChanged, this, [sound = sound_] {
    if (!sound) return;
    if (sound->status() == QSoundEffect::Ready) sound->play();
    else if (sound->status() == QSoundEffect::Error) LogLine(kTag, QStringLiteral("erro ao reproduzir som"));
  });
  // The source is set after the connection, so the status change to Ready or Error is not missed.
  sound_->setSource(QUrl::fromLocalFile(SoundFile()));
}

}  // namespace zumbio
