#pragma once
// The room's list view (lvUsers) as a mirror of its UserList: one header row
// per group that has people ("Amigos", "Usuários", "Ignorados"), the entries
// below with their pictures, and the "Pessoas" counter. The hidden values of
// an entry are its nick and its sort key (columns 1 and 2).
#include <QHash>
#include <QObject>
#include <QString>

#include "room/UserList.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zumbio {

class UserListView : public QObject {
  Q_OBJECT
 public:
  // Sets the view up with its groups and the "Todos" entry, selected.
  UserListView(QTreeWidget* view, QLabel* counter, QObject* parent = nullptr);

  // The view takes the list's entries, order and counter; the selected nick stays selected.
  void Mirror(const UserList& list);
  // Selects the entry of the nick; false when there is none.
  bool Select(const QString& nick);
  // The selected entry's nick (first hidden value), empty without one.
  QString SelectedNick() const;
  // The entry item of a nick, or nullptr.
  QTreeWidgetItem* Item(const QString& nick) const;
  QTreeWidgetItem* GroupItem(UserGroup group) const { return groups_[int(group)]; }

  static constexpr int kNickColumn = 1;
  static constexpr int kSortKeyColumn = 2;

 private:
  void Apply(const UserList& list);

  QTreeWidget* view_;
  QLabel* counter_;
  QTreeWidgetItem* groups_[4];
  QHash<QString, QTreeWidgetItem*> items_;
};

}  // namespace zumbio
