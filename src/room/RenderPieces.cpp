/*
 * Builds the HTML fragments a room entry is assembled from. The program's links pass every
 * argument of their window.external calls through EncodeExternalArgument, and service text shown
 * as text goes through SafeHtml or EscapeHtml. ApplyPictureRule rewrites bracketed picture
 * addresses in one pass. SafeVideoObject and ServiceSoundName reduce service markup to an address
 * or a bare name. DecodeScrambledMessage gives a "ZmbCrypt(" message its blue form, using the key
 * ScrambledMessageKey reads from the settings. The functions keep no state and can be called in
 * any order.
 */
#include "room/RenderPieces.h"

#include <QRegularExpression>

#include "base/PasswordScrambler.h"
#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"
#include "body/SafeHtml.h"
#include "text/MarkupLinks.h"
#include "text/ProgramFile.h"
#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio {

QString ProgramPicture(const QString& name) { return ProgramFile(QStringLiteral("imagem/") + name); }

// The label is inserted unchanged, so the caller passes it already in the form the body should
// show; only the two nicks inside the onclick calls are encoded.
QString NickLinks(const QString& label, const QString& nick, const QString& pictureNick) {
  return QStringLiteral("<a style=\"cursor: Hand\" onclick=\"window.external.NickClick('") +
         EncodeExternalArgument(nick) + QStringLiteral("')\">") + label +
         QStringLiteral("</a> <a style=\"cursor: Hand\" onclick=\"window.external.ImgClick('") +
         EncodeExternalArgument(pictureNick) + QStringLiteral("')\"><img src=\"") +
         ProgramPicture(QStringLiteral("dblclick.png")) +
         QStringLiteral("\" width=\"16\" height=\"16\" border=\"0\" /></a> ");
}

QString ReservedLink(const QString& recipient) {
  return QStringLiteral(
             "<em class=\"reservado\"><a style=\"cursor: Hand\" id=\"linkReservado\" title=\"Clique para abrir uma "
             "sala reservada\" onclick=\"window.external.Camera('") +
         EncodeExternalArgument(recipient) + QStringLiteral("');\">reservadamente</a></em>");
}

QString MidiLink(const QString& midi, const QString& sender, const QString& recipient, bool playerExists,
                 bool midiAllowed) {
  // With no player window, the hint says a click opens the player. With a player and "Permitir
  // midi" down, it says the song was already added. With a player but MIDI not allowed, it says a
  // click adds the song to the list.
  const QString hint = !playerExists ? QStringLiteral("Clique aqui para abrir o Player e ouvir esta música.")
                       : midiAllowed ? QStringLiteral("Música adicionada ao player")
                                     : QStringLiteral("Clique aqui para adicionar esta música à lista de reprodução.");
  return QStringLiteral("<a class=\"linkmidi\" title=\"") + hint +
         QStringLiteral("\" style=\"cursor: Hand\" onclick=\"window.external.playmidi('") +
         EncodeExternalArgument(midi) + QStringLiteral("','") + EncodeExternalArgument(sender) +
         QStringLiteral("','") + EncodeExternalArgument(recipient) + QStringLiteral("')\">") + SafeHtml(midi) +
         QStringLiteral("</a> <img class=\"midi\" src=\"") + ProgramPicture(QStringLiteral("midi.png")) +
         QStringLiteral("\">");
}

QString PictureHint(const QString& address) {
  return QStringLiteral(" <b>Imagem:</b> [<i>") + SafeHtml(address) +
         QStringLiteral("</i>]  - Para habilitar imagens, clique em Permitir Imagens. <img src=\"") +
         ProgramPicture(QStringLiteral("img.png")) + QStringLiteral("\">");
}

QString ApplyPictureRule(const QString& text, bool picturesAllowed) {
  static const QString kStart = QStringLiteral("[http://");
  // The start is matched without case, but the endings ".gif]", ".jpg]" and ".png]" below are
  // matched with their case.
  if (IndexOfNoCase(text, kStart) < 0) return text;  // no picture can start
  // The rest of the text from a position on holds an ending when the ending's
  // last occurrence lies there or after.
  const qsizetype lastEnding = std::max({text.lastIndexOf(QStringLiteral(".gif]")),
                                         text.lastIndexOf(QStringLiteral(".jpg]")),
                                         text.lastIndexOf(QStringLiteral(".png]"))});
  // Allowed pictures close the img tag's src; otherwise the close ends the italic address and
  // appends the "Permitir Imagens" hint and its picture.
  const QString close = picturesAllowed
                            ? QStringLiteral("\">")
                            : QStringLiteral("</i>]  - Para habilitar imagens, clique em Permitir Imagens. <img "
                                             "class=\"img\" src=\"") +
                                  ProgramPicture(QStringLiteral("img.png")) + QStringLiteral("\">");
  QString out;
  out.reserve(text.size());
  bool inPicture = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!inPicture && c == u'[' && i <= lastEnding &&
        QStringView(text).mid(i, kStart.size()).compare(kStart, Qt::CaseInsensitive) == 0) {
      out += picturesAllowed ? QStringLiteral("<img src=\"") : QStringLiteral(" <b>Imagem:</b> [<i>");
      inPicture = true;
    } else if (inPicture && c == u'"') {
      continue;
    } else if (inPicture && c == u']') {
      out += close;
      inPicture = false;
    } else {
      out += c;
    }
  }
  return out;
}

QString SafeVideoObject(const QString& video) {
  // Only the first value="..." holding an http or https address counts. The character class admits
  // no quote, blank or angle bracket, so the capture ends at the closing quote.
  static const QRegularExpression movie(QStringLiteral(R"RE(value="(https?://[-A-Za-z0-9._~:/?#@!$&*+,;=%]+)")RE"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = movie.match(video);
  if (!m.hasMatch()) return {};
  // Escaped once more before it goes into both the param value and the embed src; arg replaces
  // every %1 with it.
  const QString url = EscapeHtml(m.captured(1));
  return QStringLiteral(
             "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"%1\"></param><param name=\"wmode\" "
             "value=\"transparent\"></param><embed src=\"%1\" type=\"application/x-shockwave-flash\" "
             "wmode=\"transparent\" width=\"425\" height=\"350\"></embed></object>")
      .arg(url);
}

QString ServiceSoundName(const QString& sound) {
  QString name = sound.trimmed();
  // Keeps what follows the last '/' or '\'; with neither, both searches give -1 and the whole name
  // stays. Example: " .../sons/S07.wav " trims, becomes "S07.wav", then "S07" once cut at the last
  // dot.
  name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  // Anything other than 1 to 32 letters, digits, '_' or '-' (a blank, a further dot, an empty
  // name) gives an empty result, meaning no sound.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
  return plain.match(name).hasMatch() ? name : QString();
}

QString DecodeScrambledMessage(const QString& message, const QString& key) {
  static const QString kOpen = QStringLiteral("ZmbCrypt(");
  // Only the first "ZmbCrypt(" counts, and the result replaces the whole message: text before it
  // and after its ')' is not kept. With no ')', the scrambled part is empty and the blue form is
  // still returned.
  const qsizetype open = message.indexOf(kOpen);
  if (open < 0) return message;
  const qsizetype from = open + kOpen.size();
  const qsizetype close = message.indexOf(u')', from);
  const QString scrambled = close < 0 ? QString() : message.mid(from, close - from);
  return QStringLiteral("<font color=\"blue\">&nbsp;") + ScramblePassword(scrambled, key) + QStringLiteral("</font>");
}

QString ScrambledMessageKey(const TXMLConfig& cfg) {
  const QString key = cfg.Read(Keys::Sala::ChaveCrypt);
  // Any value IsAllDigits rejects falls back to the key's default from SettingsKeys.
  return IsAllDigits(key) ? key : Keys::Sala::ChaveCrypt.def;
}

}  // namespace zumbio
