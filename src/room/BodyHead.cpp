/*
 * Builds the opening of a room's body document as a list of pieces joined by carriage returns: a
 * head with meta tag, escaped title, a style sheet, and scripts, then the body tag and the
 * program's header box. Values from the settings never reach the markup as given: colours, font
 * names and sizes are checked, and unusable ones become the defaults of a fresh BodyHeadSettings.
 * The scripts pair up, with SetInactiveScript placing parent.setInactive on the parent frame and
 * the invitation handlers calling it once a button has been clicked. BodyHeadSettingsOf copies the
 * room settings into the plain structure that BuildBodyHead reads.
 */
#include "room/BodyHead.h"

#include <QRegularExpression>
#include <QStringList>

#include "body/BodyAddresses.h"
#include "body/SafeHtml.h"
#include "room/RoomSettings.h"

namespace zumbio {
namespace {

// "#" and 3 to 8 hexadecimal digits, or a colour name.
QString CssColour(const QString& value, const QString& fallback) {
  // Anchored at both ends, so a value with anything extra fails as a whole: " #1A2b3C " is trimmed
  // and accepted, while "red; x" falls back.
  static const QRegularExpression colour(QStringLiteral(R"(^(#[0-9A-Fa-f]{3,8}|[A-Za-z]{3,30})$)"));
  const QString v = value.trimmed();
  // The fallback is returned unchecked; callers pass defaults from BodyHeadSettings.
  return colour.match(v).hasMatch() ? v : fallback;
}

// Letters, digits, blanks, commas, hyphens and quotes of a font list.
QString CssFontName(const QString& value, const QString& fallback) {
  // Characters are dropped one by one rather than rejecting the whole value, so "Arial; } x" keeps
  // "Arial  x" and trims nothing inside. A value made only of dropped characters gives the
  // fallback.
  QString out;
  for (QChar c : value)
    if (c.isLetterOrNumber() || c == u' ' || c == u',' || c == u'-' || c == u'\'') out += c;
  out = out.trimmed();
  return out.isEmpty() ? fallback : out;
}

// Joins the declarations with "; " and leaves no semicolon after the last one: ("p", {"a: 1", "b:
// 2"}) gives "p { a: 1; b: 2 }".
QString Rule(const QString& selector, const QStringList& declarations) {
  return selector + QStringLiteral(" { ") + declarations.join(QStringLiteral("; ")) + QStringLiteral(" }");
}

// A CSS url("...") that no quote, backslash or line break in the address can end.
QString Url(QString address) {
  // Percent-encoding keeps the address usable as a link while stopping a quote from closing the
  // string: a"b becomes url("a%22b").
  address.replace(u'"', QStringLiteral("%22")).replace(u'\\', QStringLiteral("%5C"));
  address.remove(u'\r').remove(u'\n');
  return QStringLiteral("url(\"") + address + QStringLiteral("\")");
}

QString Script(const QString& code) {
  return QStringLiteral("<script type=\"text/javascript\">") + code + QStringLiteral("</script>");
}

// The list opens with the <style> tag and closes with </style>, so the caller can add it as lines
// of its own. d supplies every fallback value.
QStringList StyleSheet(const BodyHeadSettings& s) {
  const BodyHeadSettings d;
  // Sizes outside 8 to 48 pixels take the default: 60 gives 12.
  const int size = s.fontSize < 8 || s.fontSize > 48 ? d.fontSize : s.fontSize;
  // Built once because the .generica rule uses it and so does whichever div.aviso rule is chosen
  // below.
  const QString notice = Url(s.noticeImageUrl);
  QStringList rules{
      QStringLiteral("<style type=\"text/css\">"),
      Rule(QStringLiteral("body"),
           {QStringLiteral("font: %1px %2").arg(size).arg(CssFontName(s.fontName, d.fontName)),
            QStringLiteral("color: ") + CssColour(s.fontColor, d.fontColor),
            QStringLiteral("background-image: ") + Url(s.backgroundUrl),
            QStringLiteral("background-position: left center"), QStringLiteral("background-attachment: fixed"),
            QStringLiteral("margin: 5px")}),
      Rule(QStringLiteral(".programa"),
           {QStringLiteral("border: 1px solid #333"), QStringLiteral("background-color: #FFF"),
            QStringLiteral("height: 45px"), QStringLiteral("padding: 3px 3px"), QStringLiteral("margin-top: 8px"),
            QStringLiteral("font: 10px Verdana, Geneva, sans-serif"), QStringLiteral("color: #333"),
            QStringLiteral("min-width: 600px")}),
      Rule(QStringLiteral(".programa a"), {QStringLiteral("color: #3777AD"), QStringLiteral("text-decoration: none")}),
      Rule(QStringLiteral(".imagem"),
           {QStringLiteral("width: 130px"), QStringLiteral("height: 33px"), QStringLiteral("float: left")}),
      Rule(QStringLiteral(".texto"),
           {QStringLiteral("float: left"), QStringLiteral("top: 4px"), QStringLiteral("height: 45px")}),
      Rule(QStringLiteral("#clear"), {QStringLiteral("clear: both")}),
      Rule(QStringLiteral("em.reservado a"),
           {QStringLiteral("color: #11378a"),
            QStringLiteral("background: ") + Url(ProgramFolderUrl() + QStringLiteral("imagem/webcam.gif")) +
                QStringLiteral(" no-repeat"),
            QStringLiteral("padding-left: 18px")}),
      Rule(QStringLiteral(".generica"),
           {QStringLiteral("margin-top: 8px"), QStringLiteral("padding: 5px"), QStringLiteral("background-image: ") + notice}),
      Rule(QStringLiteral(".generica a"), {QStringLiteral("text-decoration: none")}),
      Rule(QStringLiteral(".pessoal"),
           {QStringLiteral("margin-top: 8px"), QStringLiteral("padding: 5px"), QStringLiteral("border: 1px solid #333"),
            QStringLiteral("background-color: ") + CssColour(s.ownColor, d.ownColor)}),
      Rule(QStringLiteral(".recebida"),
           {QStringLiteral("margin-top: 8px"), QStringLiteral("padding: 5px"), QStringLiteral("border: 1px solid #333"),
            QStringLiteral("background-color: ") + CssColour(s.receivedColor, d.receivedColor)}),
      Rule(QStringLiteral(".linkmidi"), {QStringLiteral("color: #3777AD")}),
      Rule(QStringLiteral(".pessoal a"), {QStringLiteral("text-decoration: none")}),
  };
  // In grey mode the colour is forced with !important on the div and on any font element inside
  // it, so colours carried by the entry's own markup do not show through.
  if (s.greyEntryLines) {
    rules << Rule(QStringLiteral("div.aviso"),
                  {QStringLiteral("margin-top: 8px"), QStringLiteral("padding: 5px"),
                   QStringLiteral("color: #959595 !important"), QStringLiteral("font-style: italic"),
                   QStringLiteral("background-image: ") + notice})
          << Rule(QStringLiteral("div.aviso font"), {QStringLiteral("color: #959595 !important")});
  } else {
    // Without grey lines the notice keeps its spacing and picture but takes its colours from the
    // body and its own markup.
    rules << Rule(QStringLiteral("div.aviso"), {QStringLiteral("margin-top: 8px"), QStringLiteral("padding: 5px"),
                                                QStringLiteral("background-image: ") + notice});
  }
  // These rules close the sheet whatever the grey setting chose, so the closing style tag always
  // comes last.
  rules << Rule(QStringLiteral("input"), {QStringLiteral("font: 12px Webdings")})
        << Rule(QStringLiteral("input #del"),
                {QStringLiteral("font: 10px Webdings"), QStringLiteral("background-color: #f5f5f5"),
                 QStringLiteral("border: 1px solid #000"), QStringLiteral("width: 30px"), QStringLiteral("height: 20px"),
                 QStringLiteral("cursor: hand")})
        << QStringLiteral("</style>");
  return rules;
}

// The invitation to a private video room, written where the notice calls it.
// The inviter's nick arrives in its safe form (see InvitationNotice); the two
// addresses never enter the markup: the buttons get them as handlers. The
// buttons are found by their class, as the nick may hold pictures too.
QString InvitationScript() {
  // A single arg call with two arguments fills %1 and %2 in one pass, so a percent sign inside the
  // first address is not read as a placeholder. The span id ends with the time of writing, and
  // that same number is handed to setInactive. The window falls back to 480 by 550 when the parent
  // defines no size.
  return Script(QStringLiteral(
             "function generateBPMURLs(e, d, g) {"
             " var f = new Date().getTime();"
             " var w = (typeof parent.WIDTH_BPM == \"undefined\") ? 480 : parent.WIDTH_BPM;"
             " var h = (typeof parent.HEIGHT_BPM == \"undefined\") ? 550 : parent.HEIGHT_BPM;"
             " document.write('<span id=\"blInviteBPM' + f + '\"><strong>Convite: ' + e + '</strong> quer conversar"
             " numa sala particular, onde vocês podem usar webcam e microfone. Você não precisa sair desta sala."
             " <strong>Aceita?&nbsp;</strong><img class=\"botao-bpm\" src=\"%1\" /> "
             "<img class=\"botao-bpm\" src=\"%2\" /></span>');"
             " var images = document.getElementById(\"blInviteBPM\" + f).querySelectorAll(\"img.botao-bpm\");"
             " images[0].onclick = function () { window.open(d, \"_blank\", \"width=\" + w + \",height=\" + h +"
             " \",toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes\");"
             " parent.setInactive(f); };"
             " images[1].onclick = function () { window.open(g + \"&deny=true\", \"_blank\"); parent.setInactive(f); };"
             " }"))
      .arg(InvitationButtonAddress(true, true), InvitationButtonAddress(false, true));
}

// Once the handlers are removed the class changes, so a second call for the same invitation finds
// fewer than two img.botao-bpm elements and returns without doing anything. A missing span is
// ignored in the same way.
QString SetInactiveScript() {
  // The buttons are switched to the inactive pictures, the false variants of
  // InvitationButtonAddress, so an answered invitation shows that it cannot be clicked again.
  return Script(QStringLiteral(
             "parent.setInactive = function (b) {"
             " var box = document.getElementById(\"blInviteBPM\" + b); if (!box) return;"
             " var images = box.querySelectorAll(\"img.botao-bpm\"); if (images.length < 2) return;"
             " images[0].src = \"%1\"; images[1].src = \"%2\";"
             " for (var i = 0; i < 2; i++) { images[i].onclick = null; images[i].className = \"botao-bpm-inativo\"; }"
             " };"))
      .arg(InvitationButtonAddress(true, false), InvitationButtonAddress(false, false));
}

// Both addresses are HTML-escaped, and the site address also appears as the visible link text.
QString HeaderBox() {
  const QString forum = MakerAddress(HostRole::MakerForum);
  const QString site = MakerAddress(HostRole::MakerSite);
  return QStringLiteral("<div class=\"programa\"><div class=\"imagem\"><img src=\"") + ProgramFolderUrl() +
         QStringLiteral("imagem/zmblogo.png\" width=\"128\" height=\"48\" /></div><div class=\"texto\">"
                        "<br />Sugestões, dúvidas ou reportar problemas: <a href=\"") +
         EscapeHtml(forum) + QStringLiteral("\" target=\"_blank\">Fórum Zumbio</a><br />") +
         QStringLiteral("Obtenha mais informações no site: <a href=\"") + EscapeHtml(site) +
         QStringLiteral("\" target=\"_blank\">") + EscapeHtml(site) + QStringLiteral("</a></div></div>");
}

}  // namespace

// A field-by-field copy, so later changes to the room settings do not alter a head that is already
// built.
BodyHeadSettings BodyHeadSettingsOf(const RoomSettings& settings, const QString& caption) {
  BodyHeadSettings s;
  s.caption = caption;
  s.fontName = settings.fontName;
  s.fontSize = settings.fontSize;
  s.fontColor = settings.fontColour;
  s.backgroundUrl = settings.backgroundUrl;
  s.noticeImageUrl = settings.noticeImageUrl;
  s.bodyColor = settings.bodyColour;
  s.ownColor = settings.ownColour;
  s.receivedColor = settings.receivedColour;
  s.greyEntryLines = settings.greyActions;
  s.oldProfile = settings.oldProfile;
  return s;
}

// The order of the pieces is the document order. The style sheet and scripts have to be in the
// head before any entry is appended, because entries call scl() and deleteline().
QString BuildBodyHead(const BodyHeadSettings& settings) {
  QStringList pieces{
      QStringLiteral("<!doctype html>"),
      QStringLiteral("<head>"),
      QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />"),
      QStringLiteral("<title>") + EscapeHtml(settings.caption) + QStringLiteral("</title>"),
  };
  pieces << StyleSheet(settings);
  // Every auto-scrolled write calls scl(): one scroll is due 100 ms after the
  // first call of a burst and takes in what came meanwhile, so a busy room
  // does not lay its whole document out again for every entry.
  pieces << Script(QStringLiteral(
      "function scl() { if (window.sclDue) return; window.sclDue = true;"
      " setTimeout(\"window.sclDue = false; window.scrollBy(0,100000);\", 100); }"));
  // Walks up from the clicked button to its nearest element ancestor and removes that element, and
  // with it the whole entry around the button.
  pieces << Script(QStringLiteral(
      "function deleteline(buttonObj) { var node = buttonObj.parentNode;"
      " while (node && node.nodeType != 1) node = node.parentNode;"
      " if (node && node.parentNode) node.parentNode.removeChild(node); }"));
  // The external profile widget script is loaded only when the old profile setting is off.
  if (!settings.oldProfile)
    pieces << QStringLiteral("<script type=\"text/javascript\" src=\"") + ProfileWidgetScriptAddress() +
                  QStringLiteral("\"></script>");
  pieces << SetInactiveScript() << InvitationScript();
  // The body colour goes through the same colour check as the style sheet and falls back to the
  // default body colour.
  pieces << QStringLiteral("</head>")
         << QStringLiteral("<body bgcolor=\"") + CssColour(settings.bodyColor, BodyHeadSettings().bodyColor) +
                QStringLiteral("\">");
  pieces << HeaderBox() << QStringLiteral("<!-- Fim div header -->") << QStringLiteral("<div id=\"clear\"></div>");
  // The carriage return is the only separator; nothing follows the last piece.
  return pieces.join(u'\r');
}

}  // namespace zumbio
