#pragma once
// The connector's security check page (middle page 1): shows the code
// picture of the entry page, offers another picture and the spoken code, and
// hands the typed code to the entry.
#include <QPointer>
#include <QWidget>

#include "base/ServerKind.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSoundEffect;

namespace zumbio {

class TfConector;

class SecurityCheckPage : public QWidget {
  Q_OBJECT
 public:
  SecurityCheckPage(TfConector& connector, QWidget* parent = nullptr);

  // Fetches the picture on a worker and readies the page for the service.
  void Open(const QString& imageUrl, ServerKind kind);
  // "Enviar", "Cancelar", "Sou Assinante UOL".
  void Send();
  void Cancel();
  void Subscriber();
  // "troque a imagem", "ouça o que está escrito".
  void ChangePicture();
  void ListenToCode();

  QLineEdit* CodeBox() const { return feCodigo; }
  QLabel* Picture() const { return imAntispam; }
  bool HasPicture() const;
  QLabel* UolBanner() const { return imUOL; }
  QLabel* BolBanner() const { return imBOL; }
  QLabel* SubscriberLink() const { return lbAssinante; }
  const QString& ShownUrl() const { return shownUrl_; }
  const QString& SoundUrl() const { return soundUrl_; }
  // The spoken code's file: "antispam.wav" in the user data folder.
  static QString SoundFile();

 signals:
  void pictureShown();  // after every picture hand-over, shown or not
  void soundHandled();  // after every sound request has ended

 private:
  void PictureArrived(const QString& url, bool downloaded, const QByteArray& bytes);
  void ClearPicture();
  void Play();

  TfConector& connector_;
  ServerKind kind_ = ServerKind::Uol;
  QString shownUrl_;
  QString soundUrl_;
  QLineEdit* feCodigo;
  QLabel* imAntispam;
  QLabel* imUOL;
  QLabel* imBOL;
  QLabel* lbAssinante;
  QPushButton* fbEnviar;
  QPointer<QSoundEffect> sound_;
};

}  // namespace zumbio
