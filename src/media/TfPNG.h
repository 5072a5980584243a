#pragma once
// The transparent background wizard, "Zumbio - Imagem Transparente": the
// user picks a colour and an opacity; every release of the mouse over the
// opacity bar writes "bg_msg_gen.png" (TransparentPng.h) and, a second
// later, the preview shows a message line on the room's background with the
// new picture behind it. The file stays written whether the dialog ends with
// "OK" or "Cancelar"; "OK" hands it to the caller.
#include <QDialog>
#include <QTimer>
#include <optional>

#include "media/PngPreview.h"

class QPushButton;
class QSlider;
class QWebEngineView;

namespace zumbio {

class ColourPanel;

// Shows the wizard modally over `parent` (the preferences dialog), the
// preview in the room's look as saved. The written file on "OK", nothing on
// "Cancelar".
std::optional<QString> OpenTransparentBackgroundWizard(QWidget* parent);

class TfPNG : public QDialog {
  Q_OBJECT
 public:
  explicit TfPNG(const PreviewLook& look, QWidget* parent = nullptr);

  // Shows it modally; the written file on "OK", nothing on "Cancelar".
  std::optional<QString> Run();

  ColourPanel* cp1;
  QSlider* tbPNG;
  QWebEngineView* ew1;
  QPushButton* btOk;
  QPushButton* btCancelar;
  QTimer t1;  // the preview, a second after the picture was written

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "OK": the picture on disk (written now from the panel's choice when no
  // release of the bar wrote it yet), or nothing when it cannot be written.
  std::optional<QString> Result();
  bool MakePicture();
  void ShowPreview();

  PreviewLook look_;
  int previews_ = 0;  // a new address for each preview, so the view loads the new picture
};

}  // namespace zumbio
