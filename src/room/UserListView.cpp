/*
 * Keeps a QTreeWidget in step with a UserList. The four bold group header rows are made once. Each
 * Apply reuses the item of a nick still present, creates items for new nicks, deletes those of
 * nicks gone and hangs them all under their group headers in the list's order. items_ maps each
 * nick to its item, and Select and Item read it. The picture number stored in each item's UserRole
 * lets Refresh skip icons that have not changed.
 */
#include "room/UserListView.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "room/RoomPictures.h"

namespace zumbio {
namespace {

// The columns hold the caption, the nick and the sort key. The image number is also kept in
// UserRole, so Refresh can compare numbers instead of icons.
QTreeWidgetItem* EntryItem(const UserEntry& entry) {
  auto* item = new QTreeWidgetItem({entry.caption, entry.nick, entry.sortKey});
  item->setIcon(0, UserMark(entry.image));
  item->setData(0, Qt::UserRole, entry.image);
  return item;
}

void Refresh(QTreeWidgetItem* item, const UserEntry& entry) {
  // Rebuilding the icon is skipped when the picture number has not changed.
  if (item->data(0, Qt::UserRole).toInt() == entry.image) return;
  item->setIcon(0, UserMark(entry.image));
  item->setData(0, Qt::UserRole, entry.image);
}

}  // namespace

UserListView::UserListView(QTreeWidget* view, QLabel* counter, QObject* parent)
    : QObject(parent), view_(view), counter_(counter) {
  view_->clear();
  view_->setColumnCount(3);
  view_->setHeaderLabels({QStringLiteral("USUÁRIOS"), QStringLiteral("fNOME"), QStringLiteral("lNOME")});
  view_->header()->hide();
  view_->setColumnHidden(kNickColumn, true);
  view_->setColumnHidden(kSortKeyColumn, true);
  view_->setRootIsDecorated(false);
  view_->setItemsExpandable(false);
  view_->setIndentation(0);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  // One header per UserGroup, in enum order, each hidden until it has members. PlaceParticipant
  // never gives "Padrão", so that header stays hidden.
  for (int g = 0; g < 4; ++g) {
    auto* header = new QTreeWidgetItem(view_, {UserGroupCaption(UserGroup(g))});
    // Only ItemIsEnabled is set, so a header row cannot become the selection.
    header->setFlags(Qt::ItemIsEnabled);
    header->setFirstColumnSpanned(true);
    QFont bold = header->font(0);
    bold.setBold(true);
    header->setFont(0, bold);
    header->setForeground(0, view_->palette().brush(QPalette::Disabled, QPalette::Text));
    header->setExpanded(true);
    header->setHidden(true);
    groups_[g] = header;
  }
  // Apply is used rather than Mirror, so the counter keeps its designed text until the first real
  // list arrives.
  Apply(UserList());  // "Todos"; the counter reads "Pessoas" until the first participant text
  Select(QStringLiteral("Todos"));
}

void UserListView::Mirror(const UserList& list) {
  Apply(list);
  if (counter_) counter_->setText(PeopleCounterText(list.Count()));
}

void UserListView::Apply(const UserList& list) {
  // The selection is read before the items are detached from their headers, and restored by nick
  // afterwards.
  const QString selected = SelectedNick();
  const bool updates = view_->updatesEnabled();
  // Painting and the view's signals are held off while items move, so nothing repaints or reports
  // changes item by item. The earlier updates state is put back at the end.
  view_->setUpdatesEnabled(false);
  {
    const QSignalBlocker block(view_);
    // takeChildren only detaches the items, and the returned list is discarded. The items are
    // still reachable through items_, which decides below whether each one is reused or deleted.
    for (QTreeWidgetItem* group : groups_) (void)group->takeChildren();
    QHash<QString, QTreeWidgetItem*> items;
    items.reserve(list.Entries().size());
    QList<QTreeWidgetItem*> members[4];
    for (const UserEntry& entry : list.Entries()) {
      // take removes the nick from items_. After the loop, items_ holds only the items of nicks no
      // longer in the list.
      QTreeWidgetItem* item = items_.take(entry.nick);
      if (item) {
        if (item->text(0) != entry.caption) item->setText(0, entry.caption);
        Refresh(item, entry);
      } else {
        item = EntryItem(entry);
      }
      items.insert(entry.nick, item);
      // Entries arrive sorted by group first, so each group's list is already in display order.
      members[int(entry.group)].append(item);
    }
    qDeleteAll(items_);  // entries of people who left
    items_ = std::move(items);
    for (int g = 0; g < 4; ++g) {
      groups_[g]->addChildren(members[g]);
      groups_[g]->setHidden(members[g].isEmpty());
      groups_[g]->setExpanded(true);
    }
    // This reselects only a nick that is still listed. Otherwise Select returns false and nothing
    // is selected. The blocker keeps this from emitting a selection change.
    if (!selected.isEmpty()) Select(selected);
  }
  view_->setUpdatesEnabled(updates);
}

bool UserListView::Select(const QString& nick) {
  QTreeWidgetItem* item = items_.value(nick);
  if (!item) return false;
  view_->setCurrentItem(item);
  return true;
}

QString UserListView::SelectedNick() const {
  const QTreeWidgetItem* item = view_->currentItem();
  // A current item that is not selected counts as no selection.
  return item && item->isSelected() ? item->text(kNickColumn) : QString();
}

QTreeWidgetItem* UserListView::Item(const QString& nick) const { return items_.value(nick); }

}  // namespace zumbio
