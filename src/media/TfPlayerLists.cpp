// The player window's lists: menus, adding, deleting, clearing, saving,
// the favourites' tests and the folder scan.
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTreeWidget>

#include "base/LogLine.h"
#include "media/FolderScanner.h"
#include "media/PlayerEngine.h"
#include "media/PlayerHost.h"
#include "media/PlayerListFiles.h"
#include "media/TfDlgPlayer.h"
#include "media/TfPlayer.h"

namespace zumbio {
namespace {

// The room list keeps its link in column 4, after the number, room, sender and recipient columns
// that AddRoomMusic fills; favourites keep their link in column 0 and the local list its path in
// column 2.
constexpr int kLinkColumn = 4;

// Returns the first selected item, or null when nothing is selected. Every caller in this file
// treats null as "no selection" and stops there.
QTreeWidgetItem* Selected(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

// True only when the user answers Yes; any other answer returns false and the caller drops the
// action.
bool Confirm(QWidget* parent, const QString& caption, const QString& question) {
  return QMessageBox::question(parent, caption, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

// Collects each row's stored value in list order: the favourite link, the room link, or the local
// path with surrounding whitespace trimmed. WriteListFile saves exactly this list.
QStringList TfPlayer::Values(PlayerSource source) const {
  const QTreeWidget* list = List(source);
  QStringList values;
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    values.append(source == PlayerSource::Favourites ? item->text(0)
                  : source == PlayerSource::Room     ? item->text(kLinkColumn)
                                                     : item->text(2).trimmed());
  }
  return values;
}

// The room list is never written to a file and lasts only for the run. Favourites and local files
// each go to their own fixed file, which is overwritten with the current rows.
void TfPlayer::WriteListFile(PlayerSource source) {
  if (source == PlayerSource::Room) return;
  WritePlayerList(source == PlayerSource::Favourites ? MidiFavouritesFile() : LocalListFile(), Values(source));
}

// Stores the selected row per source, indexed by the enum's int value, or -1 when nothing is
// selected, so ReselectRemembered can restore it later.
void TfPlayer::RememberRow(PlayerSource source) {
  QTreeWidgetItem* item = Selected(List(source));
  rememberedRows_[int(source)] = item ? List(source)->indexOfTopLevelItem(item) : -1;
}

// The source is found by comparing the list pointer; any list that is neither the favourites nor
// the room list is taken as the local list.
void TfPlayer::ReselectRemembered(QTreeWidget* list) {
  const PlayerSource source = list == lvFavs_ ? PlayerSource::Favourites
                              : list == lvSala_ ? PlayerSource::Room
                                                : PlayerSource::Local;
  const int row = rememberedRows_[int(source)];
  // An empty list has no row to select, so this returns before topLevelItem is asked.
  if (list->topLevelItemCount() == 0) return;
  // A remembered -1 falls back to row 0. A remembered row past the end gives null, so nothing is
  // selected: row 5 remembered with 3 rows left changes nothing.
  if (QTreeWidgetItem* item = list->topLevelItem(qMax(0, row))) {
    list->setCurrentItem(item);
    item->setSelected(true);
  }
}

// ---- menus ----

void TfPlayer::ShowListMenu(QTreeWidget* list, const QPoint& at) {
  // The menu lives on the stack and exec blocks until it closes, so the chosen action runs while
  // the menu still exists.
  QMenu menu(this);
  if (list == lvFavs_) {
    // Sending to a room needs the host's chat, so standalone mode leaves this entry out.
    if (!standalone_)
      menu.addAction(QStringLiteral("Enviar essa midi na sala atual (Ctrl + Click)"), this,
                     &TfPlayer::SendFavouriteToRoom);
    menu.addAction(QStringLiteral("Copiar o endereço da midi"), this,
                   [this] { CopySelected(PlayerSource::Favourites); });
    menu.addAction(QStringLiteral("Adicionar"), this, &TfPlayer::AskAndAddFavourite);
    menu.addAction(QStringLiteral("Deletar"), this, [this] { DeleteSelected(lvFavs_); });
  } else if (list == lvSala_) {
    menu.addAction(QStringLiteral("Copiar o endereço da midi"), this, [this] { CopySelected(PlayerSource::Room); });
    menu.addAction(QStringLiteral("Deletar"), this, [this] { DeleteSelected(lvSala_); });
    menu.addAction(QStringLiteral("Adicionar midi aos Favoritos"), this, &TfPlayer::FavouriteFromRoom);
  } else {
    menu.addAction(QStringLiteral("Deletar"), this, [this] { DeleteSelected(lvLocal_); });
  }
  // at is taken as a point in the list's viewport and is mapped to screen coordinates for exec.
  menu.exec(list->viewport()->mapToGlobal(at));
}

// ---- favourites ----

void TfPlayer::AskAndAddFavourite() {
  // The clipboard text becomes the field's default only when it already passes IsMidiLink;
  // otherwise the field starts empty.
  const QString clipboard = QApplication::clipboard()->text().trimmed();
  bool ok = false;
  const QString text = QInputDialog::getText(this, QStringLiteral("Zumbio - Adicionar Midi"),
                                             QStringLiteral("Cole ou digite uma URL de midi"), QLineEdit::Normal,
                                             IsMidiLink(clipboard) ? clipboard : QString(), &ok)
                           .trimmed();
  // Cancel leaves ok false and adds nothing. Accepted text is checked again by AddFavourite.
  if (ok) AddFavourite(text);
}

void TfPlayer::AddFavourite(const QString& link) {
  // Text that isn't a MIDI link is dropped without a message.
  if (!IsMidiLink(link)) return;
  for (int row = 0; row < lvFavs_->topLevelItemCount(); ++row) {
    // The duplicate test ignores letter case and works by prefix: a stored favourite that starts
    // with the new link counts as the same. So "x.mid" is refused when "x.mid?v=2" is stored, but
    // not the other way round.
    if (lvFavs_->topLevelItem(row)->text(0).startsWith(link, Qt::CaseInsensitive)) {
      QMessageBox::information(this, QStringLiteral("Zumbio"),
                               QStringLiteral("O link ") + link + QStringLiteral(" já faz parte dos seus favoritos"));
      return;
    }
  }
  // The new link is appended at the end and the whole favourites file is written at once, unlike
  // LoadLinkList, which only fills the list.
  new QTreeWidgetItem(lvFavs_, {link});
  WriteListFile(PlayerSource::Favourites);
}

void TfPlayer::FavouriteFromRoom() {
  const QTreeWidgetItem* item = Selected(lvSala_);
  if (!item) {
    QMessageBox::information(this, QStringLiteral("Zumbio"),
                             QStringLiteral("Selecione uma midi antes de adicionar aos favoritos"));
    return;
  }
  // This goes through AddFavourite, so the room link gets the same MIDI test, duplicate check and
  // save.
  AddFavourite(item->text(kLinkColumn));
}

void TfPlayer::SendFavouriteToRoom() {
  if (standalone_) return;
  const QTreeWidgetItem* item = Selected(lvFavs_);
  if (!item) {
    QMessageBox::information(this, QStringLiteral("Zumbio"), QStringLiteral("Selecione uma música antes de enviar."));
    return;
  }
  // The link is wrapped in square brackets before it goes into the active composer.
  if (host_) host_->PutInActiveComposer(u'[' + item->text(0) + u']');
  // The page indexes follow the PlayerSource values, so this shows the room page.
  pcPlayer_->setCurrentIndex(int(PlayerSource::Room));
  if (host_) host_->BringToFront();
}

void TfPlayer::CopySelected(PlayerSource source) {
  const QTreeWidgetItem* item = Selected(List(source));
  if (!item) {
    // Only the room list warns when nothing is selected; copying from the favourites then does
    // nothing silently.
    if (source == PlayerSource::Room)
      QMessageBox::information(this, QStringLiteral("Zumbio"), QStringLiteral("Selecione uma música antes de copiar."));
    return;
  }
  QApplication::clipboard()->setText(source == PlayerSource::Room ? item->text(kLinkColumn) : item->text(0));
}

void TfPlayer::LoadLinkList() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Caregar lista de links"), QString(),
                                                    QStringLiteral("Listas (*.m3u *.txt)"));
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return;
  // An unreadable file gives an empty optional, and the failure is reported on the status line,
  // not in a dialog.
  const auto lines = ReadPlayerList(file);
  if (!lines) {
    s1_->setText(QStringLiteral("Não foi possível ler ") + file);
    return;
  }
  // The links are appended without AddFavourite's duplicate check, and the favourites file is not
  // written here.
  for (const QString& link : FavouriteLinks(*lines)) new QTreeWidgetItem(lvFavs_, {link});
}

// ---- deleting, clearing, saving ----

void TfPlayer::DeleteSelected(QTreeWidget* list) {
  QTreeWidgetItem* item = Selected(list);
  if (!item) return;
  if (!Confirm(this, QStringLiteral("Zumbio Player - Deletar item"),
               QStringLiteral("Tem certeza que deseja deletar esse item?")))
    return;
  // Deleting a room link also drops it from roomLinksSeen_, ignoring letter case, so the same link
  // pasted again is taken as new.
  if (list == lvSala_) {
    const QString link = item->text(kLinkColumn);
    roomLinksSeen_.removeIf([&link](const QString& s) { return s.compare(link, Qt::CaseInsensitive) == 0; });
    // This comparison is exact, unlike the seen list. Deleting the loaded link stops it with
    // stoppedByUser_ set, so the AutoPlay advance in ProgressTick does not start the next song.
    if (link == engine_->Address()) {
      stoppedByUser_ = true;
      engine_->Stop();
    }
  }
  delete item;
}

void TfPlayer::ClearList(PlayerSource source) {
  if (!Confirm(this, QStringLiteral("Limpar Playlist"), QStringLiteral("Deletar todos os itens da Playlist?"))) return;
  // Playback stops only when the cleared list is the current source; clearing another list leaves
  // the song playing.
  if (source == source_) {
    stoppedByUser_ = true;
    engine_->Stop();
  }
  List(source)->clear();
  // Clearing the room list forgets every seen link, so each one can be added again.
  if (source == PlayerSource::Room) roomLinksSeen_.clear();
  // With -1 stored, ReselectRemembered falls back to row 0.
  rememberedRows_[int(source)] = -1;
  // For the favourites and local lists this writes an empty file; for the room list it writes
  // nothing.
  WriteListFile(source);
}

void TfPlayer::SaveList(PlayerSource source) {
  WriteListFile(source);
  // The '\r' puts the file path on a line of its own under the caption.
  QMessageBox::information(this, QStringLiteral("Zumbio"),
                           QStringLiteral("Arquivo salvo em") + u'\r' +
                               (source == PlayerSource::Favourites ? MidiFavouritesFile() : LocalListFile()));
}

// ---- local files ----

void TfPlayer::AddLocalFile(const QString& path) {
  // Only files IsSongFile accepts are added. The tags fill the artist and title columns, and the
  // path goes in column 2, where Values and ValueOf read it.
  if (!IsSongFile(path)) return;
  const SongTags tags = ReadSongTags(path);
  new QTreeWidgetItem(lvLocal_, {tags.artist, tags.title, path});
}

void TfPlayer::AddLocalFileDialog() {
  const QString file = QFileDialog::getOpenFileName(
      this, QStringLiteral("Adicionar arquivo"), QString(),
      QStringLiteral("Arquivos Áudio (*.mp3 *.wma);;Arquivos MP3 (*.mp3);;Arquivos WMA (*.wma)"));
  // A cancelled dialog gives an empty name and adds nothing.
  if (!file.isEmpty()) AddLocalFile(file);
}

void TfPlayer::AddFolder() {
  // Only one scan runs at a time; a request made while the scanner runs is ignored.
  if (scanner_->Running()) return;
  TfDlgPlayer picker(this);
  if (picker.exec() != QDialog::Accepted) return;
  const QString folder = picker.Folder();
  // Drive roots and the folder scanned last are refused without a message. The folder is
  // remembered before the scan starts, so scanning it again needs another folder in between.
  if (TfDlgPlayer::IsDriveRoot(folder) || folder == lastScannedFolder_) return;
  lastScannedFolder_ = folder;
  // The busy cursor is restored only in the finished handler below.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // A 0..0 range turns the dialog into a busy indicator with no percentage, and the 500 ms minimum
  // duration keeps it hidden during short scans.
  auto* progress = new QProgressDialog(QStringLiteral("Procurando músicas em ") + folder, QStringLiteral("Cancelar"),
                                       0, 0, this);
  progress->setObjectName(QStringLiteral("scanProgress"));
  progress->setWindowTitle(QStringLiteral("Zumbio Player"));
  progress->setMinimumDuration(500);
  connect(progress, &QProgressDialog::canceled, scanner_.get(), &FolderScanner::Cancel);
  // progress is the context of both connections, so they go away when the dialog is deleted.
  connect(scanner_.get(), &FolderScanner::found, progress,
          [this, progress](const QList<LocalSong>& songs, int seen) {
            // Updates are turned off while a batch of rows is added, giving one repaint per batch.
            lvLocal_->setUpdatesEnabled(false);
            for (const LocalSong& song : songs) new QTreeWidgetItem(lvLocal_, {song.artist, song.title, song.path});
            lvLocal_->setUpdatesEnabled(true);
            // The count covers every row in the local list, rows from before the scan included,
            // against the files seen so far.
            progress->setLabelText(QStringLiteral("%1 músicas em %2 arquivos").arg(lvLocal_->topLevelItemCount()).arg(seen));
          });
  connect(scanner_.get(), &FolderScanner::finished, progress, [this, progress](int songs, bool cancelled) {
    QApplication::restoreOverrideCursor();
    if (cancelled) LogLine(QStringLiteral("player"), QStringLiteral("busca de músicas cancelada"));
    progress->deleteLater();
    // The scanner is disconnected from the dialog before deleteLater takes effect, so no later
    // found signal reaches a dialog that is on its way out.
    disconnect(scanner_.get(), nullptr, progress, nullptr);
    emit folderScanned(songs);
  });
  // The signals are connected before the start, so the first batch cannot be missed.
  scanner_->Start(folder, picker.NameFilters(), picker.Subfolders());
}

}  // namespace zumbio
