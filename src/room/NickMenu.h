#pragma once
// The menu of one nick: the user list's menu (pmUsuarios, right click on an
// entry) and the body's menu for a nick clicked in a message. The first item
// shows the nick the commands apply to; disabled headers separate the groups
// of items.
#include <QMenu>
#include <QString>

namespace zumbio {

class NickMenu : public QMenu {
  Q_OBJECT
 public:
  enum class Command {
    Message, Ignore, Friend, Black, MidiQueue,
    Tagline, Cantada, Machista, Onario, DownloadLink,
    FriendsOnly,
  };
  enum class Place { UserList, Body };

  // What the items show for the nick.
  struct State {
    QString nick;  // as the service writes it
    bool ignored = false, isFriend = false, blackListed = false;
    bool friendsOnly = false;
  };

  NickMenu(Place place, QWidget* parent = nullptr);

  void Prepare(const State& state);
  QString Nick() const { return nick_; }
  QAction* Item(Command command) const { return items_[int(command)]; }

 signals:
  void Chosen(zumbio::NickMenu::Command command, const QString& nick);

 private:
  Place place_;
  QString nick_;
  QAction* title_;
  QAction* items_[int(Command::FriendsOnly) + 1];
};

}  // namespace zumbio
