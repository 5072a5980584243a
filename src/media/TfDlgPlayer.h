#pragma once
// "Adicionar pasta": the folder picker of the media player ("Zumbio Player -
// Selecionar pasta"). A box of the mounted file systems stands for the
// drives; below it the folder tree and the files of the chosen folder that
// match the filter ("*.mp3;*.wma", "*.mp3", "*.wma"). "Adicionar subpastas"
// asks for the folders below it too. The filter, the folder and the
// subfolders box are restored at creation ("Player": DlgFiltro,
// DlgPastaAtual, DlgSubPastas; a folder that no longer exists gives the
// documents folder) and written whenever the picker closes.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QTreeView;

namespace zumbio {

class TfDlgPlayer : public QDialog {
  Q_OBJECT
 public:
  explicit TfDlgPlayer(QWidget* parent = nullptr);

  QString Folder() const { return folder_; }
  void SetFolder(const QString& folder);
  QStringList NameFilters() const;
  bool Subfolders() const;
  void SetFilter(int index);

  // The mounted file systems the drive box offers.
  static QStringList Drives();
  // A drive's root adds nothing: it is no folder of songs.
  static bool IsDriveRoot(const QString& folder);

  QTreeView* Tree() const { return tree_; }
  QListView* Files() const { return files_; }

 protected:
  void done(int result) override;

 private:
  QString folder_;
  QComboBox* drives_;
  QTreeView* tree_;
  QListView* files_;
  QFileSystemModel* folders_;
  QFileSystemModel* fileModel_;
  QLabel* current_;
  QComboBox* filter_;
  QCheckBox* subfolders_;
};

}  // namespace zumbio
