/*
 * Builds a folder picker on two file-system models: one limited to folders feeds the tree, and one
 * limited to name-filtered files feeds the list. SetFolder is the one path through which the drive
 * box, a tree click and the saved setting change the folder; it keeps the label, the tree, the
 * file list's root and the drive box in step. The filter box reaches the file model's name filters
 * through SetFilter. Settings are read once in the constructor and written in done, so both
 * accepting and cancelling save them.
 */
#include "media/TfDlgPlayer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTreeView>

#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"

namespace zumbio {
namespace {

// The order matters: the saved DlgFiltro is an index into this list, and each entry is split at
// ";" into name patterns.
const QStringList kFilters = {QStringLiteral("*.mp3;*.wma"), QStringLiteral("*.mp3"), QStringLiteral("*.wma")};
const TextKey kFolderKey{QStringLiteral("Player"), QStringLiteral("DlgPastaAtual"), QString()};

QString Documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

QStringList TfDlgPlayer::Drives() {
  // The kernel's own file systems are no drives.
  static const QList<QByteArray> kernel = {"proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
                                           "mqueue", "securityfs", "debugfs", "tracefs", "pstore", "bpf"};
  // The root is always offered, even when no listed volume reports it. After sorting it comes
  // first, because every other root path starts with it.
  QStringList drives{QStringLiteral("/")};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !kernel.contains(volume.fileSystemType()))
      drives.append(volume.rootPath());
  // A path can appear twice, for instance "/" added above and again as a mounted volume.
  drives.removeDuplicates();
  drives.sort();
  return drives;
}

bool TfDlgPlayer::IsDriveRoot(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  // The cleaned path is compared, so "/media/usb/" and "/media/usb" match the same root, and an
  // empty path counts as a root. Drives() is queried on each call, so it sees mounts made after
  // the dialog opened.
  return clean.isEmpty() || Drives().contains(clean);
}

TfDlgPlayer::TfDlgPlayer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfDlgPlayer"));
  setWindowTitle(QStringLiteral("Zumbio Player - Selecionar pasta"));
  auto* grid = new QGridLayout(this);

  drives_ = new QComboBox(this);
  drives_->setObjectName(QStringLiteral("drives"));
  drives_->addItems(Drives());
  grid->addWidget(drives_, 0, 0);

  folders_ = new QFileSystemModel(this);
  // NoDotAndDotDot keeps "." and ".." out of the tree.
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QStringLiteral("/"));
  tree_ = new QTreeView(this);
  tree_->setObjectName(QStringLiteral("folderTree"));
  tree_->setModel(folders_);
  // Only the name column stays; the model's other columns are hidden.
  for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->header()->hide();
  grid->addWidget(tree_, 1, 0);

  fileModel_ = new QFileSystemModel(this);
  fileModel_->setFilter(QDir::Files);
  // With false, files that fail the name filters are hidden rather than shown disabled.
  fileModel_->setNameFilterDisables(false);
  files_ = new QListView(this);
  files_->setObjectName(QStringLiteral("fileList"));
  files_->setModel(fileModel_);
  grid->addWidget(files_, 0, 1, 2, 1);

  current_ = new QLabel(this);
  current_->setObjectName(QStringLiteral("currentFolder"));
  current_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(new QLabel(QStringLiteral("Pasta atual:"), this));
  folderRow->addWidget(current_, 1);
  grid->addLayout(folderRow, 2, 0, 1, 2);

  filter_ = new QComboBox(this);
  filter_->setObjectName(QStringLiteral("filter"));
  filter_->addItems(kFilters);
  subfolders_ = new QCheckBox(QStringLiteral("Adicionar subpastas"), this);
  subfolders_->setObjectName(QStringLiteral("subfolders"));
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(new QLabel(QStringLiteral("Filtro:"), this));
  filterRow->addWidget(filter_);
  filterRow->addWidget(subfolders_);
  filterRow->addStretch();
  grid->addLayout(filterRow, 3, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 4, 0, 1, 2);

  connect(drives_, &QComboBox::textActivated, this, &TfDlgPlayer::SetFolder);
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) { SetFolder(folders_->filePath(index)); });
  connect(filter_, &QComboBox::currentIndexChanged, this, &TfDlgPlayer::SetFilter);

  TXMLConfig cfg;
  const int filter = cfg.Read(Keys::Player::DlgFiltro);
  // A saved index that is negative or past the three filters falls back to "*.mp3;*.wma".
  filter_->setCurrentIndex(filter >= 0 && filter < kFilters.size() ? filter : 0);
  // Called directly because setCurrentIndex emits no change when the index is already 0, and the
  // file model would then be left without filters.
  SetFilter(filter_->currentIndex());
  subfolders_->setChecked(cfg.Read(Keys::Player::DlgSubPastas));
  QString folder = cfg.ReadString(kFolderKey.section, kFolderKey.key, Documents());
  // A folder deleted since the last run, or an empty saved value, falls back to the documents
  // folder.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = Documents();
  SetFolder(folder);

  resize(620, 420);
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TfDlgPlayer::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  current_->setText(folder_);
  const QModelIndex index = folders_->index(folder_);
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
  // setRootPath makes the file model load that folder and returns its index, which the list then
  // shows as its root.
  files_->setRootIndex(fileModel_->setRootPath(folder_));
  // The drive list is sorted, and a root sorts before the paths it prefixes, so the last match is
  // the longest. For "/home/u/Music" with "/" and "/home" offered, "/home" ends up selected.
  for (int i = 0; i < drives_->count(); ++i)
    if (folder_.startsWith(drives_->itemText(i))) drives_->setCurrentIndex(i);
}

void TfDlgPlayer::SetFilter(int index) {
  if (index < 0 || index >= kFilters.size()) index = 0;
  fileModel_->setNameFilters(NameFilters());
}

QStringList TfDlgPlayer::NameFilters() const {
  // The patterns come from the box's text: "*.mp3;*.wma" gives two patterns, and SkipEmptyParts
  // drops the empty piece after a trailing ";".
  return filter_->currentText().split(u';', Qt::SkipEmptyParts);
}

bool TfDlgPlayer::Subfolders() const { return subfolders_->isChecked(); }

// Runs for both accept and reject, so the filter, the folder and the subfolders box are saved
// however the picker closes.
void TfDlgPlayer::done(int result) {
  TXMLConfig cfg;
  cfg.Write(Keys::Player::DlgFiltro, filter_->currentIndex());
  cfg.WriteString(kFolderKey.section, kFolderKey.key, folder_);
  cfg.Write(Keys::Player::DlgSubPastas, subfolders_->isChecked());
  QDialog::done(result);
}

}  // namespace zumbio
