#pragma once
// The web radio, "Zumbio - Rádio UOL": a web view of fixed size that shows
// the station list page built from the user's station file and, once a
// station is clicked, the station's own page, which plays it. Two small black
// buttons over the view's top-right corner go back to the list and open the
// station file in the desktop's text editor.
//
// In chat mode it is a child window of the frame, placed at the top with its
// right edge 20 pixels left of the frame's; with "/radio" it is the
// program's only window (standalone), placed by the window manager.
#include <QWidget>
#include <memory>

#include "uisupport/FrameServices.h"

class QMdiSubWindow;
class QTemporaryDir;
class QToolButton;
class QWebEngineView;

namespace zumbio {

class TfRadio : public QWidget, public FrameChild {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 316;
  static constexpr int kClientHeight = 485;

  // The radio as a child window of the frame, placed beside its right edge.
  static QMdiSubWindow* Open(FrameServices& frame);

  explicit TfRadio(bool standalone, QWidget* parent = nullptr);
  ~TfRadio() override;
  ChildKind Kind() const override { return ChildKind::Radio; }
  bool Standalone() const { return standalone_; }

  // "Voltar à lista de opções da Rádio UOL": the list page, built again from the file.
  void ShowStationList();
  // "Editar Playlist": the station file in the desktop's default application.
  void EditPlaylist();

  QWebEngineView* View() const { return wbRadio; }
  QToolButton* fb1;          // back to the list
  QToolButton* FlatButton1;  // edit the station file

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceButtons();

  QWebEngineView* wbRadio;
  bool standalone_;
  std::unique_ptr<QTemporaryDir> pageFolder_;  // the list page's file
};

}  // namespace zumbio
