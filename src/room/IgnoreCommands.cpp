/*
 * Builds the form bodies and send requests of the service's ignore and receive-again commands, the
 * HTML notices the room writes about ignoring, blacklisting and friends, and case-insensitive
 * helpers for the room's nick lists. Every nick placed in a notice passes Shown, which decodes it
 * and then escapes it. Requests go through MakeRoomSendRequest after the kind is mapped to a
 * service.
 */
#include "room/IgnoreCommands.h"

#include "body/SafeHtml.h"
#include "text/Entities.h"
#include "text/FormEncoding.h"

namespace zumbio {
namespace {

// Only the flood and spam notices append this line, telling the user how to undo an automatic
// ignore.
const QString kTakeItOff =
    QStringLiteral("<br>Para voltar a receber suas mensagens, retire esse nick da Lista de Ignorados.");

// A nick as the notice shows it: as the service's page would show it (its
// basic entities decoded, as in the user list), but as text, never markup.
QString Shown(const QString& nick) { return EscapeHtml(DecodeBasicEntities(nick)); }

}  // namespace

// The nick is form-encoded, so a character such as "&" in it stays inside the "re" field instead
// of starting a new one.
QString ServiceIgnoreBody(const QString& nick, bool ignore) {
  return (ignore ? QStringLiteral("st=IGNORAR+participante&pk=&re=") : QStringLiteral("st=RECEBER+mensagens+de&pk=&re=")) +
         FormEncode(nick);
}

RoomSendRequest ServiceIgnoreRequest(ServerKind kind, const QString& entryToken, const QString& sendToken,
                                     const QString& streamCookie, const QString& body, int priority) {
  // Bol keeps its own service; every other kind goes as Uol.
  const ServerKind service = kind == ServerKind::Bol ? ServerKind::Bol : ServerKind::Uol;
  return MakeRoomSendRequest(service, entryToken, sendToken, streamCookie, body, priority);
}

RoomSendRequest ReceiveAgainRequest(ServerKind kind, const QString& entryToken, const QString& sendToken,
                                    const QString& streamCookie, const QString& nick) {
  // Passing false picks the RECEBER body.
  return ServiceIgnoreRequest(kind, entryToken, sendToken, streamCookie, ServiceIgnoreBody(nick, false), 0);
}

QString AlreadyIgnoringNotice(const QStringList& nicks) {
  QStringList shown;
  // Each nick is made shown-safe separately before the join, so ["ana","bia"] gives "<strong>ana /
  // bia</strong>".
  for (const QString& nick : nicks) shown << Shown(nick);
  return QStringLiteral("Você já entra na sala ignorando: <strong>") + shown.join(QStringLiteral(" / ")) +
         QStringLiteral("</strong>");
}

QString FloodIgnoredNotice(const QString& nick) {
  return QStringLiteral("Você passou a ignorar por flood: [ <b>") + Shown(nick) + QStringLiteral("</b> ]") +
         kTakeItOff;
}

QString SpamIgnoredNotice(const QString& nick, const QString& word) {
  // The spam word is only escaped, never entity-decoded, unlike the nick.
  return QStringLiteral("Você passou a ignorar por spam: [ <b>") + Shown(nick) + QStringLiteral("</b>. > ") +
         EscapeHtml(word) + QStringLiteral(" ]") + kTakeItOff;
}

QString IgnoringNotice(const QString& nick) {
  return QStringLiteral("Você passa a ignorar: <b>") + Shown(nick) + QStringLiteral("</b>");
}

QString NotIgnoringNotice(const QString& nick) {
  return QStringLiteral("Você deixou de ignorar: <b>") + Shown(nick) + QStringLiteral("</b>");
}

QString BlackListedNotice(const QString& nick) {
  return QStringLiteral("Você adicionou <b>") + Shown(nick) + QStringLiteral("</b> à sua Lista Negra");
}

QString FriendAddedNotice(const QString& nick) {
  return QStringLiteral("Você adicionou <b>") + Shown(nick) + QStringLiteral("</b> à sua Lista de Amigos");
}

QString FriendsOnlyNotice(bool on) {
  return on ? QStringLiteral("Você passa a receber mensagens somente de amigos.")
            : QStringLiteral("Você passa a receber mensagens de todos que não estão ignorados.");
}

QString CannotIgnoreSelfText() { return QStringLiteral("Você não pode ignorar a si mesmo. ¬¬"); }

// "Ana" and "ANA" count as the same nick.
bool ListHolds(const QStringList& list, const QString& nick) { return list.contains(nick, Qt::CaseInsensitive); }

void AddToList(QStringList& list, const QString& nick) {
  // The spelling added first is kept: adding "ANA" after "ana" leaves only "ana".
  if (!ListHolds(list, nick)) list.append(nick);
}

void RemoveFromList(QStringList& list, const QString& nick) {
  // Every entry equal to the nick, ignoring case, is dropped, so copies that differ only in case
  // all go.
  list.removeIf([&nick](const QString& entry) { return entry.compare(nick, Qt::CaseInsensitive) == 0; });
}

}  // namespace zumbio
