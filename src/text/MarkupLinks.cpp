/*
 * Builds the HTML added around rendered chat lines: video-link icons, a quote icon, and a profile
 * link in place of the service's widget script. Text passed back through window.external goes
 * through ScriptStringText. It escapes the text for a single-quoted script string and swaps double
 * quotes and ampersands for control characters, which DecodeExternalArgument restores. Host names
 * come from Host, so the video pattern follows the configured host.
 */
#include "text/MarkupLinks.h"

#include <QRegularExpression>

#include "base/HostRoles.h"
#include "text/ProgramFile.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

// U+0005 and U+0006 carry the double quote and the ampersand through the onclick attribute, where
// the raw characters would close the attribute or start an entity.
constexpr QChar kQuoteCarrier(0x05);
constexpr QChar kAmpersandCarrier(0x06);

QRegularExpression NoCase(const QString& pattern) {
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// "http://(?:www\.)?" + the video site's domain with its dots unescaped and
// its last character optional + the path of a video.
QRegularExpression VideoSitePattern() {
  // The pattern is cached per thread together with the host it was built from. It is rebuilt
  // before first use (empty pattern) or whenever Host returns a different value.
  thread_local QString host;
  thread_local QRegularExpression pattern;
  const QString current = Host(HostRole::VideoSite);
  if (current != host || pattern.pattern().isEmpty()) {
    host = current;
    const QString domain = QRegularExpression::escape(host).replace(QStringLiteral("\\."), QStringLiteral("."));
    pattern = NoCase(QStringLiteral(R"(http://(?:www\.)?)") + domain +
                     QStringLiteral(R"(?/(v/([-|~_0-9A-Za-z]+)|watch\?v\=([-|~_0-9A-Za-z]+)&?.*?))"));
  }
  return pattern;
}

QString ProfileCode(const QString& widget) {
  static const QRegularExpression locator = NoCase(QStringLiteral(
      R"(locator:\x27fotoperfil\x27\+tsperfilbp,\ncodprofile:\x27[\w]{5,20}\x27,\n)"));
  static const QRegularExpression field = NoCase(QStringLiteral(R"(codProfile:\x27[\w]{5,20}\x27)"));
  static const QRegularExpression quoted = NoCase(QStringLiteral(R"(\x27[\w]{5,20}\x27)"));
  // Three narrowing matches: the locator block, then the codProfile field inside it, then the
  // quoted 5 to 20 word characters, with the apostrophes removed. A failed step leaves an empty
  // capture, so every later step finds nothing and the result is empty.
  const QString l = locator.match(widget).captured();
  const QString f = field.match(l).captured();
  return quoted.match(f).captured().remove(u'\'');
}

QString ProfileLink(const QString& code) {
  return QStringLiteral("<a href=\"http://") + Host(HostRole::UolProfile) +
         QStringLiteral("/content.html?action=contentsFromAuthor&codProfile=") + code +
         QStringLiteral("\" target=\"_blank\"><img src=\"http://") + code + Host(HostRole::AvatarDomain) +
         QStringLiteral(
             "/avatar.jpg\" border=\"0\" height=\"39\" alt=\"Ver este perfil\" title=\"Ver este perfil\"></a>&nbsp;");
}

// One pass over the text: the carriers of the bridge's arguments (when
// `carriers`), the escapes of a script string in single quotes, and the word
// "script" broken up (whatever its case: it never stands whole in generated
// script text). The escapes neither make nor break the word, so one pass
// gives what escaping first and breaking the word afterwards would.
QString ScriptStringText(const QString& text, bool carriers) {
  static const QString kWord = QStringLiteral("script");
  QString out;
  out.reserve(text.size() + 8);
  const QChar* s = text.constData();
  const qsizetype n = text.size();
  // Next case-insensitive "script" from the scan position; -1 when none is left, a value i never
  // equals.
  qsizetype word = IndexOfNoCase(text, kWord);
  qsizetype span = 0;  // start of the characters copied as they are
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i].unicode();
    const bool escaped = c == u'\\' || c == u'\r' || c == u'\n' || c == u'\'' || (carriers && (c == u'"' || c == u'&'));
    // Ordinary characters are not copied one by one. They accumulate from span to i and are
    // appended in one piece when the word or a special character comes.
    if (i != word && !escaped) continue;
    out.append(s + span, i - span);
    span = i + 1;
    if (i == word) {
      out += QLatin1StringView("s' + 'cript");
      // i jumps to the word's last letter and the next search starts after it, so "scriptscript"
      // is broken twice.
      i += kWord.size() - 1;
      span = i + 1;
      word = IndexOfNoCase(text, kWord, i + 1);
      continue;
    }
    switch (c) {
      case u'\\': out += QLatin1StringView("\\\\"); break;
      case u'\r': out += QLatin1StringView("\\r"); break;
      case u'\n': out += QLatin1StringView("\\n"); break;
      case u'\'': out += QLatin1StringView("\\'"); break;
      // These two cases are reached only with carriers set: without carriers, escaped is false for
      // " and &.
      case u'"': out += carriers ? kQuoteCarrier : QChar(c); break;
      case u'&': out += carriers ? kAmpersandCarrier : QChar(c); break;
      default: out += QChar(c);
    }
  }
  out.append(s + span, n - span);
  return out;
}

}  // namespace

QString JsStringEscape(const QString& text) { return ScriptStringText(text, false); }

QString EncodeExternalArgument(const QString& text) { return ScriptStringText(text, true); }

QString DecodeExternalArgument(const QString& text) {
  QString out = text;
  return out.replace(kQuoteCarrier, u'"').replace(kAmpersandCarrier, u'&');
}

QString DecorateVideoLink(const QString& message) {
  static const QRegularExpression link =
      NoCase(QStringLiteral(R"(\b(https?|ftp)://[-A-Z0-9+&@#/%?=~_|$!:,.;]*[A-Z0-9+&@#/%=~_|$])"));
  // A cheap "://" search and the general URL pattern must both pass before the per-host video
  // pattern is tried.
  if (IndexOf(message, u"://") < 0 || !link.match(message).hasMatch()) return message;
  const QString m = VideoSitePattern().match(message).captured();
  if (m.isEmpty()) return message;
  const QString a = ReplaceFirst(m, QStringLiteral("&"), QString());
  const QString b = ReplaceFirst(a, QStringLiteral("/watch?v="), QStringLiteral("/v/"));
  const QString icons =
      QStringLiteral("<a href=\"") + a + QStringLiteral("\" target=\"_blank\"><img src=\"") +
      ProgramFile(QStringLiteral("imagem/youtube.png")) +
      QStringLiteral("\" alt=\"Assistir no YouTube\" width=\"16\" height=\"16\" border=\"0\" /></a>") +
      QStringLiteral("<a style=\"cursor: Hand\" onclick=\"window.external.TubeClick('") + EncodeExternalArgument(b) +
      QStringLiteral("')\"> <img src=\"") + ProgramFile(QStringLiteral("imagem/zmbtube.png")) +
      QStringLiteral("\" width=\"16\" height=\"15\" border=\"0\" alt=\"Assistir no Zumbio\" /></a> ");
  QString out = message;
  return out.insert(out.indexOf(m), icons);
}

QString QuoteLink(const QString& time, const QString& sender, const QString& action, const QString& recipient,
                  const QString& message) {
  // Trimmed as the line shows it: leading and trailing characters up to U+0020.
  const auto trim = [](const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    return text.mid(first, last - first);
  };
  // An empty part still brings its space; the trim removes those at the ends and the double-space
  // removal some of those in the middle.
  QString q = time + u' ' + sender + u' ' + action + u' ' + recipient;
  // A message of only spaces or control characters counts as none, so no colon is added.
  if (!trim(message).isEmpty()) q += QStringLiteral(": ") + message;
  q = trim(q);
  q.remove(u'\t').remove(u'\r').remove(u'\n');
  if (IndexOf(q, u"  ") >= 0) q.replace(QStringLiteral("  "), QString());  // two spaces vanish, three leave one
  return QStringLiteral("<a style=\"cursor: Hand\" onclick=\"window.external.QuoteClick('") +
         EncodeExternalArgument(q) + QStringLiteral("')\"><img src=\"") + ProgramFile(QStringLiteral("imagem/quote.png")) +
         QStringLiteral("\" width=\"16\" height=\"16\" border=\"0\" alt=\"Comentar\" /></a> ");
}

QString ProfileWidgetToLink(const QString& html, bool oldStyle, bool inPlace) {
  QString page = html;
  // Carriage returns are removed first, so the patterns, written with \n alone, also match CRLF
  // pages.
  if (page.contains(u'\r')) page.remove(u'\r');
  if (!inPlace) {
    if (!oldStyle) {
      static const QRegularExpression widget = NoCase(QStringLiteral(
          R"RE(<script type="text/javascript">\nvar tsPerfilBP = new Date\(\).getTime\(\);\ndocument\.write\("<span id='fotoPerfil"\+tsPerfilBP\+"' style='display:inline-block; margin-right:5px;'></span>"\);\nvar perfilWidget;\nperfilWidget = new UOL\.PERFILWIDGET\(\{\nlocator:'fotoPerfil'\+tsPerfilBP,\ncodProfile:'[\w]{5,20}',\ntarget:'_blank',\nskin:'(batepapo|bpbol)',\ncallback:function\(\)\{\}\n\}\);\n</script>)RE"));
      return widget.match(page).captured();
    }
    // Old style reads the code from the text between the widget's constructor and its callback,
    // where the locator and codProfile lines stand.
    const QString w = TextBetween(page, QStringLiteral("perfilWidget = new UOL."), QStringLiteral("function(){}"));
    const QString code = w.isEmpty() ? QString() : ProfileCode(w);
    return code.isEmpty() ? QString() : ProfileLink(code);
  }
  page.remove(u'\t');
  // [\s\S]* is greedy, so the block runs from the first timestamp line to the last callback ending
  // in the page.
  static const QRegularExpression block = NoCase(
      QStringLiteral(R"(var tsPerfilBP = new Date\(\).getTime\(\);[\s\S]*function\(\)\{\}\n\}\);)"));
  const QString found = block.match(page).captured();
  if (found.isEmpty()) return page;
  const QString code = ProfileCode(found);
  // Every copy of the block is replaced, ignoring case; with no profile code it is replaced by
  // nothing.
  return ReplaceAllNoCase(page, found, code.isEmpty() ? QString() : ProfileLink(code));
}

}  // namespace zumbio
