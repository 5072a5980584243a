/*
 * Turns the service's participant text into the sorted entries of the room's user list.
 * ParseParticipantText pulls the nick list and the ignore list out of the text. PlaceParticipant
 * picks each nick's picture and group from the caller's marks. UserList::Update merges a fresh
 * nick list into the existing entries, sorts them with ComesBefore and rebuilds the nick index
 * that Find reads.
 */
#include "room/UserList.h"

#include <QSet>
#include <algorithm>

#include "room/TargetTabs.h"
#include "text/Avatars.h"
#include "text/Entities.h"
#include "text/ServiceMarkers.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

const QString kEverybody = QStringLiteral("Todos");

// An unset std::function counts as false, so a UserMarks with no tests places everyone as an
// ordinary participant.
bool Holds(const std::function<bool(const QString&)>& test, const QString& nick) { return test && test(nick); }

int Rank(UserEntry::Kind kind) {
  switch (kind) {
    case UserEntry::Kind::Everybody: return 0;
    case UserEntry::Kind::Self: return 1;
    case UserEntry::Kind::Person: return 2;
  }
  return 2;
}

}  // namespace

QString UserGroupCaption(UserGroup group) {
  switch (group) {
    case UserGroup::Amigos: return QStringLiteral("Amigos");
    case UserGroup::Usuarios: return QStringLiteral("Usuários");
    case UserGroup::Ignorados: return QStringLiteral("Ignorados");
    case UserGroup::Padrao: return QStringLiteral("Padrão");
  }
  return {};
}

bool IsParticipantText(const QString& text) { return text.contains(markers::kUserListCall); }

ParticipantText ParseParticipantText(const QString& text) {
  ParticipantText list;
  // Every part of the nick list before a ">" (one is added at the end); the
  // ignore list has no closing ">", so every part of it counts.
  const QString nicks = TextBetween(text, markers::kUserListNicks, markers::kUserListNicksEnd);
  list.nicks = nicks.split(u'>', Qt::SkipEmptyParts);
  list.ignored =
      TextBetween(text, markers::kUserListIgnored, markers::kUserListEnd).split(u'>', Qt::SkipEmptyParts);
  return list;
}

Placement PlaceParticipant(const QString& nick, const UserMarks& marks) {
  // Each later rule overwrites the whole placement. A nick that is both ignored and a friend ends
  // in "Amigos". One that is a friend and black-listed ends in "Ignorados" with the black-list
  // picture.
  Placement p{marks.friendsOnly ? TabImage::Ignored : TabImage::Person, UserGroup::Usuarios};
  if (Holds(marks.isIgnored, nick)) p = {TabImage::Ignored, UserGroup::Ignorados};
  if (Holds(marks.isFriend, nick)) p = {TabImage::Friend, UserGroup::Amigos};
  if (Holds(marks.isBlackListed, nick)) p = {TabImage::BlackListed, UserGroup::Ignorados};
  const int avatar = AvatarNumberOf(nick);
  // An avatar replaces only the picture, so a black-listed "[05]x" keeps the "Ignorados" group but
  // shows picture 5.
  if (avatar >= 0) p.image = avatar;
  return p;
}

QString UserCaption(const QString& nick) { return StripAvatarCode(DecodeBasicEntities(nick)); }

bool ComesBefore(const UserEntry& a, const UserEntry& b) {
  // Groups compare by their enum values, so "Amigos" (0) comes before "Usuários" (1).
  if (a.group != b.group) return a.group < b.group;
  if (a.kind != b.kind) return Rank(a.kind) < Rank(b.kind);
  // "ana" and "Ana" tie here. The nick comparison below is case-sensitive and settles their order
  // for good.
  const int byCaption = a.caption.compare(b.caption, Qt::CaseInsensitive);
  if (byCaption != 0) return byCaption < 0;
  return a.nick < b.nick;
}

UserList::UserList() {
  entries_.append({kEverybody, kEverybody, QStringLiteral(" "), TabImage::Everybody, UserGroup::Usuarios,
                   UserEntry::Kind::Everybody});
  Reindex();
}

void UserList::Update(const QStringList& present, const QString& serviceNick, const UserMarks& marks) {
  // The user's own entry is added the first time a service nick is known. It is not added again on
  // later calls. It is never dropped, even when the nick is missing from present.
  if (!ownAdded_ && !serviceNick.isEmpty()) {
    ownAdded_ = true;
    entries_.append({UserCaption(serviceNick), serviceNick, QStringLiteral("  "), TabImage::Self, UserGroup::Usuarios,
                     UserEntry::Kind::Self});
  }
  const QSet<QString> here(present.cbegin(), present.cend());
  QList<UserEntry> kept;
  kept.reserve(present.size() + 2);
  QSet<QString> listed;
  for (UserEntry& entry : entries_) {
    if (entry.kind == UserEntry::Kind::Person) {
      if (!here.contains(entry.nick)) continue;
      const Placement p = PlaceParticipant(entry.nick, marks);
      entry.image = p.image;
      entry.group = p.group;
    }
    listed.insert(entry.nick);
    kept.append(std::move(entry));
  }
  // New nicks are added in the service's order. listed keeps a nick repeated in present, or one
  // already kept, from getting a second entry.
  for (const QString& nick : present) {
    if (nick == kEverybody || nick == serviceNick || listed.contains(nick)) continue;
    listed.insert(nick);
    const Placement p = PlaceParticipant(nick, marks);
    kept.append({UserCaption(nick), nick, nick, p.image, p.group, UserEntry::Kind::Person});
  }
  // Sorting changes every position, so the index has to be rebuilt. Otherwise Find would return
  // the wrong entry.
  std::sort(kept.begin(), kept.end(), ComesBefore);
  entries_ = std::move(kept);
  Reindex();
}

const UserEntry* UserList::Find(const QString& nick) const {
  const auto at = index_.constFind(nick);
  // The pointer aims into entries_ and stays valid only until the next Update replaces that list.
  return at == index_.cend() ? nullptr : &entries_[*at];
}

void UserList::Reindex() {
  index_.clear();
  index_.reserve(entries_.size());
  for (int i = 0; i < entries_.size(); ++i) index_.insert(entries_[i].nick, i);
}

// For example, 3 gives "3 pessoa(s)".
QString PeopleCounterText(int count) { return QString::number(count) + QStringLiteral(" pessoa(s)"); }

}  // namespace zumbio
