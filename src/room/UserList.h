#pragma once
// The people of a room as its user list shows them: the participant text the
// service sends inside the stream, the entries with their pictures and
// groups, and their order. The list view of the room window mirrors a
// UserList; RoomPeople decides when it changes.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zumbio {

// The groups of the list, in their order on screen; "Padrão" exists and stays empty.
enum class UserGroup { Amigos = 0, Usuarios = 1, Ignorados = 2, Padrao = 3 };
QString UserGroupCaption(UserGroup group);

// What the service sends: Load_Combo("re", "NICKS", 1);StatusList(1, "IGNORED");</script>,
// both lists separated by ">".
struct ParticipantText {
  QStringList nicks;    // the nick list, in the service's order (empty parts left out)
  QStringList ignored;  // the service's own ignore list for this user
};
// True for a text that carries the participant script (it becomes LastListText).
bool IsParticipantText(const QString& text);
// Missing markers give empty lists.
ParticipantText ParseParticipantText(const QString& text);

// What decides a participant's picture and group.
struct UserMarks {
  std::function<bool(const QString&)> isFriend;
  std::function<bool(const QString&)> isBlackListed;
  std::function<bool(const QString&)> isIgnored;
  bool friendsOnly = false;  // every ordinary participant shows the ignored picture
};

struct Placement {
  int image;  // users image list: an avatar number or one of TabImage (TargetTabs.h)
  UserGroup group;
};
// In this order, later rules winning: ordinary (87, or 90 in friends-only
// mode); ignored 90 in "Ignorados"; friend 89 in "Amigos"; black-listed 91
// in "Ignorados"; an avatar code replaces the picture only.
Placement PlaceParticipant(const QString& nick, const UserMarks& marks);

// The caption of a nick: basic entities decoded, avatar code taken off.
QString UserCaption(const QString& nick);

struct UserEntry {
  enum class Kind { Everybody, Self, Person };
  QString caption;  // as displayed
  QString nick;     // exactly as the service writes it; every lookup uses it
  QString sortKey;  // " " for "Todos", "  " for the user, the nick for everybody else
  int image = 87;
  UserGroup group = UserGroup::Usuarios;
  Kind kind = Kind::Person;
};

// Groups in their order; within a group "Todos", then the user, then the
// others by caption without regard to case (the nick breaks ties).
bool ComesBefore(const UserEntry& a, const UserEntry& b);

class UserList {
 public:
  UserList();  // only "Todos"

  // One participant text's nicks applied: the user's entry is added once
  // (when the nick is known), entries of nicks gone are deleted, the others
  // get their picture and group again, new nicks are added, all sorted.
  void Update(const QStringList& present, const QString& serviceNick, const UserMarks& marks);

  const QList<UserEntry>& Entries() const { return entries_; }  // in display order
  const UserEntry* Find(const QString& nick) const;
  // Participants including the user ("Todos" is not counted).
  int Count() const { return int(entries_.size()) - 1; }
  bool OwnEntryAdded() const { return ownAdded_; }

 private:
  void Reindex();

  QList<UserEntry> entries_;
  QHash<QString, int> index_;  // nick -> position in entries_
  bool ownAdded_ = false;
};

// The counter beside the list: the participants and " pessoa(s)".
QString PeopleCounterText(int count);

}  // namespace zumbio
