/*
 * Builds the login script as a self-invoking function whose arguments are the user, the password
 * and the class name to look for. It also reads back the object the script returns.
 */
#include "media/MicroblogScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

namespace zumbio {
namespace {

// Encodes text as a JSON string literal by wrapping it in a one-element array and cutting off the
// brackets. For example, a"b becomes ["a\"b"] and then "a\"b", so quotes and backslashes in a
// login stay inside their argument.
QString JsonString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

QString MicroblogLoginScript(const QString& user, const QString& password) {
  return QStringLiteral(R"((function (user, password, wanted) {
  if (!(document instanceof HTMLDocument)) return {error: 'Invalid HTML document'};
  if (!document.body) return {error: "Can't find <body> element"};
  wanted = wanted.toLocaleLowerCase();
  var found = [], all = document.body.getElementsByTagName('*');
  for (var i = 0; i < all.length; ++i) {
    var name = all[i].getAttribute('class');
    if (name !== null && name.toLocaleLowerCase() === wanted) found.push(all[i]);
  }
  var field = document.getElementsByName('session[username_or_email]')[0];
  if (field) field.value = user;
  field = document.getElementsByName('session[password]')[0];
  if (field) field.value = password;
  if (found.length > 0) found[0].click();
  return {found: found.length};
})()") + JsonString(user) + u',' + JsonString(password) + QStringLiteral(", 'submit button selected')");
}

MicroblogScriptAnswer ReadMicroblogScriptAnswer(const QVariant& answer) {
  const QVariantMap map = answer.toMap();
  // An error answer takes precedence over found. An answer that is not a map, or a map with
  // neither key, gives the fixed message with found set to 0.
  if (map.contains(QStringLiteral("error"))) return {0, map.value(QStringLiteral("error")).toString()};
  if (!map.contains(QStringLiteral("found"))) return {0, QStringLiteral("sem resposta da página")};
  return {map.value(QStringLiteral("found")).toInt(), {}};
}

}  // namespace zumbio
