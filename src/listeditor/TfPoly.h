#pragma once
// The list editor: one small modal dialog for every list of lines the user
// keeps (anti-spam words, friends, black list, favourites and history, the
// connector's nicks and phrases, a room's ignore list). The caller fills the
// list, sets the texts, shows or hides the add area, runs it and takes the
// lines back when it closes with "OK".
//
// Its modes follow from what the caller set, by exact text: deleting asks
// the room to receive a nick again (ReceiveAgain) when the list label reads
// "Lista de nicks ignorados", clearing does when the caption reads "Lista de
// ignorados na sala atual"; favourites mode is on while the server box and
// the node field are visible.
#include <QDialog>
#include <QStringList>
#include <functional>


class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zumbio {

class TfPoly : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kRoomListLabel = QStringLiteral("Lista de nicks ignorados");
  static inline const QString kRoomCaption = QStringLiteral("Lista de ignorados na sala atual");
  static constexpr int kTallListHeight = 267;

  explicit TfPoly(QWidget* parent = nullptr);

  void SetTexts(const QString& caption, const QString& listLabel, const QString& addLabel = QString());
  void SetLines(const QStringList& lines);
  QStringList Lines() const;

  // Favourites: the server box ("UOL", "BOL", "CLA") and the node field with
  // their labels, the name field right of the server box, preset.
  void ShowFavouriteFields(const QString& server, const QString& name, const QString& node);
  // No adding (room mode, history). A tall list puts the delete and clear
  // buttons at the top beside it.
  void HideAddArea(bool tallList = false);

  bool RoomModeForDeleting() const;
  bool RoomModeForClearing() const;
  bool FavouritesMode() const;

  // The buttons' work ("Adicionar", "Deletar", "Limpar", "OK").
  void Add();
  void Delete();
  void Clear();
  void AcceptWithAdd();

  // The "Limpar" question; a test may answer it.
  std::function<bool(const QString& question)> ConfirmClear;
  // Room mode: the room asks its service to deliver the nick's messages
  // again (no answer is awaited); unset, nothing is asked.
  std::function<void(const QString& nick)> ReceiveAgain;

  QLabel *lDefinicao, *lAdicionar, *lNomeSala, *lNode;
  QListWidget* lbWords;
  QLineEdit *feWord, *feNodeID;
  QComboBox* cbbServer;
  QPushButton *btadd, *btdel, *btclear, *btOk, *btCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Receive(const QString& nick);

  QWidget* addArea_;
  bool sized_ = false;
};

}  // namespace zumbio
