/*
 * Reads and writes the room entry's pages as stateless string functions. The key found by
 * SearchEntryKey is carried by the caller into an EntryForm, whose body EntryRequestBody builds.
 * The answer to that post is sorted by ParseEntryAnswer, and the room page and login answer are
 * read by ParseRoomPage and FindAvatarAddress. BOL and visitor entries always expect a code
 * picture. UOL and classic subscribers may get either a picture or a hidden key, and their bodies
 * differ accordingly.
 */
#include "entry/EntryPages.h"

#include <QRegularExpression>

#include "entry/ConnectorTables.h"
#include "text/FormEncoding.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

constexpr auto kNoCase = QRegularExpression::CaseInsensitiveOption;

// The code picture's identifier: between the picture's address on the code
// host and "=.jpg".
QString PictureKey(const QString& page, const QString& codeHost) {
  return TextBetween(page, QStringLiteral("<img src=\"http://") + codeHost + u'/', QStringLiteral("=.jpg\""));
}

EntryKeySearch CodePage(const QString& key, bool hasCodeImage) {
  // An empty identifier gives End, so a code page never opens without a key.
  return {key.isEmpty() ? EntryKeySearch::Next::End : EntryKeySearch::Next::CodePage, key, hasCodeImage, {}};
}

// A hidden key without any text is no key: posting it could only be refused.
EntryKeySearch Post(const QString& key) {
  return {key.isEmpty() ? EntryKeySearch::Next::End : EntryKeySearch::Next::Post, key, false, {}};
}

// The host of the first code picture ("http://HOST/...=.jpg") that is not on
// the code host, or empty.
QString ForeignPictureHost(const QString& page, const QString& codeHost) {
  // The host is capped at 255 characters and the path at 1000, which keeps each match attempt
  // bounded. It is compiled once because it does not depend on codeHost; the host is compared
  // afterwards.
  static const QRegularExpression picture(QStringLiteral("<img src=\"http://([^/\"\\s]{1,255})/[^\"]{1,1000}=\\.jpg\""),
                                          kNoCase);
  for (auto it = picture.globalMatch(page); it.hasNext();) {
    const QString host = it.next().captured(1);
    // Hosts compare without letter case. The first picture on another host wins, even when later
    // ones are on the code host.
    if (host.compare(codeHost, Qt::CaseInsensitive) != 0) return host;
  }
  return {};
}

EntryKeySearch KeyOfPage(const QString& page, ServerKind kind, bool visitorLogin, const QString& codeHost) {
  // BOL and visitors always take the code-picture path; hasCodeImage is true even when the key is
  // empty and the result is End.
  if (kind == ServerKind::Bol || visitorLogin) return CodePage(PictureKey(page, codeHost), true);

  // A subscriber of UOL or the classic chat: a code picture, else a hidden key.
  const QRegularExpression picture(QStringLiteral("<div class=\"testTuring\"><img src=\"http://") +
                                       QRegularExpression::escape(codeHost) + QStringLiteral("/.{1,1000}=\\.jpg\""),
                                   kNoCase);
  if (picture.match(page).hasMatch()) return CodePage(PictureKey(page, codeHost), true);

  // A classic subscriber's key ends before "=\">", so its trailing "=" is left out.
  if (kind == ServerKind::Classic)
    return Post(TextBetween(page, QStringLiteral("key\" type=\"hidden\" value=\""), QStringLiteral("=\">")));

  static const QRegularExpression hidden(QStringLiteral("<input name=\"key\" type=\"hidden\" value=\".{50,300}\""),
                                         kNoCase);
  constexpr qsizetype kHiddenPrefix = 39;  // <input name="key" type="hidden" value="
  // captured() is the whole match, so mid drops the fixed prefix. With no match the result is
  // empty, and Post turns that into End.
  QString key = hidden.match(page).captured().mid(kHiddenPrefix);
  const qsizetype quote = key.indexOf(QStringLiteral("=\""));
  // This removes the first "=\"" found, which drops the key's trailing "=" and its closing quote;
  // the body adds "%3D" back.
  if (quote >= 0) key.remove(quote, 2);
  return Post(key);
}

}  // namespace

EntryKeySearch SearchEntryKey(const QString& page, ServerKind kind, bool visitorLogin, const QString& codeHost) {
  EntryKeySearch found = KeyOfPage(page, kind, visitorLogin, codeHost);
  // The foreign host is looked for only when no key was found.
  if (found.next == EntryKeySearch::Next::End) found.foreignPictureHost = ForeignPictureHost(page, codeHost);
  return found;
}

QString KeyWithEncodedEquals(const QString& key) {
  QString out = key;
  // Example: "ab=c=" gives "ab%3Dc%3D".
  return out.replace(u'=', QStringLiteral("%3D"));
}

QString EntryRequestBody(const EntryForm& form) {
  const QString nick = FormEncode(form.nick);
  const QString uol = ColourCode(UolColours(), form.uolColour);
  const QString bol = ColourCode(BolColours(), form.bolColour);
  const QString ioc = form.uolPlus ? QStringLiteral("&ioc=y") : QStringLiteral("&ioc=n");

  if (form.kind == ServerKind::Bol || form.visitorLogin) {
    const bool bolForm = form.kind == ServerKind::Bol;
    const bool classic = form.kind == ServerKind::Classic;
    // The key goes as held, followed by "%3d" for its dropped "=". A classic visitor always sends
    // "&ioc=n", and only BOL uses the BOL colour table.
    QString body = QStringLiteral("text=") + form.code + QStringLiteral("&key=") + form.entryKey +
                   QStringLiteral("%3d&ni=") + nick + QStringLiteral("&co=") + (bolForm ? bol : uol) +
                   (classic ? QStringLiteral("&ioc=n") : ioc) + QStringLiteral("&ic=");
    // Every space in the body, the typed code included, becomes "+".
    return body.replace(u' ', u'+');
  }

  // Subscribers of UOL and the classic chat.
  QString body = QStringLiteral("co=") + uol + QStringLiteral("&key=") + KeyWithEncodedEquals(form.entryKey) +
                 QStringLiteral("%3D");
  if (form.hasCodeImage) body += QStringLiteral("&text=") + form.code;
  // The ioc string already starts with "&ioc=", so "ic" is sent empty and followed at once by the
  // ioc pair.
  body += QStringLiteral("&ni=") + nick + QStringLiteral("&corA=") + uol + QStringLiteral("&ic=") + ioc +
          QStringLiteral("&x=0&y=0");
  return body;
}

EntryAnswer ParseEntryAnswer(const QString& page, bool visitorLogin) {
  // The checks run in this order, so a page matching several gives the first outcome; the
  // code-picture check is made only for subscribers.
  if (!visitorLogin && page.contains(QStringLiteral("<div class=\"testTuring\"><img src=\"http:"), Qt::CaseInsensitive))
    return {EntryOutcome::SubscriberRetry, {}};
  if (page.contains(QStringLiteral("N&atilde;o h&aacute; acentos dispon&iacute;veis na sala"), Qt::CaseInsensitive))
    return {EntryOutcome::RoomFull, {}};
  if (page.contains(QStringLiteral("Nick j&aacute; est&aacute; sendo usado nesta sala"), Qt::CaseInsensitive) ||
      page.contains(QStringLiteral("Nick inv&aacute;lido para esta sala"), Qt::CaseInsensitive))
    return {EntryOutcome::NickInvalid, {}};
  // The "ro=" search is case-sensitive. The token is the text after the first "ro=" and before the
  // next ".sub".
  const qsizetype ro = page.indexOf(QStringLiteral("ro="));
  if (ro < 0) return {EntryOutcome::NoToken, {}};
  const qsizetype start = ro + 3;
  const qsizetype end = page.indexOf(QStringLiteral(".sub"), start);
  if (end < 0) return {EntryOutcome::Empty, {}};
  QString token = page.mid(start, end - start);
  // Example: "ro='ab\r\ncd'.sub" gives the token "abcd".
  token.remove(QStringLiteral("\r\n")).remove(u'\'');
  if (token.isEmpty()) return {EntryOutcome::Empty, {}};
  return {EntryOutcome::Token, token};
}

QString OutcomeName(EntryOutcome outcome) {
  switch (outcome) {
    case EntryOutcome::Token: return QStringLiteral("token");
    case EntryOutcome::SubscriberRetry: return QStringLiteral("subscriber-retry");
    case EntryOutcome::RoomFull: return QStringLiteral("room-full");
    case EntryOutcome::NickInvalid: return QStringLiteral("nick-invalid");
    case EntryOutcome::NoToken: return QStringLiteral("no-token");
    // Empty and any unlisted value both end up in the "empty" return below.
    case EntryOutcome::Empty: break;
  }
  return QStringLiteral("empty");
}

RoomPage ParseRoomPage(const QString& page, ServerKind kind, const QString& uolStreamHost,
                       const QString& bolStreamHost) {
  RoomPage room;
  static const QRegularExpression name(QStringLiteral("var name = '.{3,50}';"), kNoCase);
  const QRegularExpressionMatch nameMatch = name.match(page);
  // Without a name nothing else is read, and a default RoomPage with nickFound false is returned.
  if (!nameMatch.hasMatch()) return room;
  room.nickFound = true;
  static const QRegularExpression quoted(QStringLiteral("'.{3,50}'"), kNoCase);
  // The quotes are found again inside the matched text and then removed. Example: "var name =
  // 'ana';" gives "ana".
  room.serviceNick = quoted.match(nameMatch.captured()).captured().remove(u'\'');

  // The service prefix is cut from the title. For the classic chat, the doubled label collapses
  // into one.
  room.roomTitle = TextBetween(page, QStringLiteral("<title>"), QStringLiteral("</title>"));
  switch (kind) {
    case ServerKind::Uol:
      room.roomTitle = ReplaceAllNoCase(room.roomTitle, QStringLiteral("Bate-papo UOL - "), {});
      break;
    case ServerKind::Bol:
      room.roomTitle = ReplaceAllNoCase(room.roomTitle, QStringLiteral("Bate-papo BOL - "), {});
      break;
    case ServerKind::Classic:
      room.roomTitle = ReplaceAllNoCase(room.roomTitle, QStringLiteral("Bate-papo UOL - Clássico - Clássico"),
                                        QStringLiteral("Clássico"));
      break;
  }

  // The stream port is looked for only in a page that contains "</html>".
  if (page.contains(QStringLiteral("</html>"))) {
    const QRegularExpression stream(QStringLiteral("(?:") + QRegularExpression::escape(uolStreamHost) + u'|' +
                                        QRegularExpression::escape(bolStreamHost) +
                                        QStringLiteral("):([\\d]+)/listen\\.html\\?"),
                                    kNoCase);
    // Example: "HOST:8000/listen.html?" for either stream host gives "8000"; with no match the
    // port stays empty.
    room.streamPort = stream.match(page).captured(1);
  }
  return room;
}

RoomPage ParseRoomPage(const QString& page, ServerKind kind) {
  return ParseRoomPage(page, kind, HostName(HostRole::UolStream), HostName(HostRole::BolStream));
}

AvatarAddress FindAvatarAddress(const QString& answer, const QString& avatarDomain) {
  // Up to 50 letters or digits may come before the domain, so an empty profile id can also match.
  const QRegularExpression address(QStringLiteral("http://\\b[0-9a-zA-Z]{0,50}") +
                                       QRegularExpression::escape(avatarDomain) + QStringLiteral("/avatar\\.jpg"),
                                   kNoCase);
  AvatarAddress found;
  found.url = address.match(answer).captured();
  if (found.url.isEmpty()) return found;
  const qsizetype domain = found.url.indexOf(avatarDomain, 7, Qt::CaseInsensitive);
  found.profileId = found.url.mid(7, domain - 7);
  return found;
}

}  // namespace zumbio
