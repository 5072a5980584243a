#pragma once
// The search window ("Procurar"): searches the chat service for people (by
// nick) or rooms (by name) on UOL or BOL and shows the results as its own
// table, where each result offers to enter the room, spy on it or add it to
// the favourites. At most one exists; the main frame opens it (F3). The
// request runs on a worker; a failure shows the request's error box.
#include <QWidget>

#include "base/ServerKind.h"
#include "entry/SearchBridge.h"
#include "entry/SearchPage.h"
#include "uisupport/FrameServices.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zumbio {

class BodyView;
class TZmbHTTPS;

class TfProcurar : public QWidget, public FrameChild {
  Q_OBJECT
 public:
  static constexpr int kWidth = 780;
  static constexpr int kMinHeight = 200;
  static constexpr int kMaxText = 30;

  // Creates the window as a child of the frame.
  static QMdiSubWindow* Open(FrameServices& frame);

  explicit TfProcurar(FrameServices& frame, QWidget* parent = nullptr);
  ~TfProcurar() override;  // writes the settings
  ChildKind Kind() const override { return ChildKind::Search; }

  // "Procurar" (and Enter in the search box).
  void Search();

  ServerKind Service() const;
  SearchMode Mode() const;

  // Parts, for tests.
  QLineEdit* SearchBox() const { return feProcura; }
  QToolButton* UolButton() const { return fbUOL; }
  QToolButton* BolButton() const { return fbBOL; }
  QRadioButton* PeopleRadio() const { return rbPessoas; }
  QRadioButton* RoomsRadio() const { return rbSalas; }
  QPushButton* SearchButton() const { return fbProcurar; }
  QPushButton* CancelButton() const { return fbCancelar; }
  QLabel* StatusBand() const { return lbStatus; }
  BodyView* Results() const { return wbResultado; }
  SearchBridge& Bridge() { return bridge_; }
  // Searches finished (whatever their outcome).
  int SearchesDone() const { return searchesDone_; }

 signals:
  void searchDone();

 private:
  void Arrived(ServerKind service, SearchMode mode, const QString& answer);
  void Act(const SearchCallRequest& request);
  void ReadSettings();
  void WriteSettings();
  SearchColours Colours() const;

  FrameServices& frame_;
  SearchBridge bridge_;
  ServerKind lastService_ = ServerKind::Uol;  // the service of the results shown
  int searchesDone_ = 0;

  QLineEdit* feProcura;
  QToolButton* fbUOL;
  QToolButton* fbBOL;
  QRadioButton* rbPessoas;
  QRadioButton* rbSalas;
  QPushButton* fbProcurar;
  QPushButton* fbCancelar;
  QPushButton* fbFechar;
  QLabel* lbStatus;
  BodyView* wbResultado;
};

}  // namespace zumbio
