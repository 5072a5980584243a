/*
 * Builds the two HTML pages for the background wizard's preview. SavedPreviewLook reads the room's
 * background picture, font and colour from the settings. PngPreviewPage places one sample message
 * in a "generica" block, whose background is the new picture, on a body that carries the saved
 * background.
 */
#include "media/PngPreview.h"

#include <QUrl>

#include "base/TXMLConfig.h"

namespace zumbio {
namespace {

// The hidden sample text of the message line.
const char kSampleText[] =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed non risus. Suspendisse lectus tortor, dignissim "
    "sit amet, adipiscing nec, ultricies sed, dolor. Cras elementum ultrices diam. Maecenas ligula massa, varius a, "
    "semper congue, euismod non, mi. Proin porttitor, orci nec nonummy molestie, enim est eleifend mi, non fermentum "
    "diam nisl sit amet erat.";

}  // namespace

PreviewLook SavedPreviewLook() {
  const TXMLConfig cfg;
  PreviewLook look;
  // The path is trimmed and its backslashes become slashes before it is turned into a file
  // address. A blank setting leaves the background empty.
  QString picture = cfg.Read(Keys::HTML::FundoText).trimmed();
  if (!picture.isEmpty()) look.background = QUrl::fromLocalFile(picture.replace(u'\\', u'/')).toString();
  look.fontName = cfg.Read(Keys::HTML::FontName);
  look.fontColour = cfg.Read(Keys::HTML::FontColor);
  return look;
}

QString PngInstructionsPage() {
  // The lines are separated by "\r" alone.
  return QStringLiteral(
      "<html><h3>Instruções</h3>\r<ol>\r<li>Selecione a cor</li>\r<li>Selecione a opacidade</li>\r"
      "<li>Aguarde carregar o preview</li>\r"
      "<li>Clique em OK para salvar e criar a imagem de fundo  ou CANCELAR para sair.</li>\r</ol></html>");
}

QString PngPreviewPage(const PreviewLook& look, const QString& pictureAddress) {
  const QString background =
      look.background.isEmpty() ? QStringLiteral("none") : QStringLiteral("url(%1)").arg(look.background);
  QString page = QStringLiteral(
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />\r"
      "<title>Teste</title>\r<style type=\"text/css\">\r");
  page += QStringLiteral(
              "body {font: 12px Verdana, Geneva, sans-serif; color: %1; background-image: %2; "
              "background-position: left center; background-repeat: repeat-x; background-attachment: fixed;}\r")
              .arg(look.fontColour, background);
  // Classes of the room's other lines, which the sample does not use.
  page += QStringLiteral(
      ".enviada {margin: 10px;padding: 5px;}\r.recebida {margin: 10px;padding: 5px;}\r"
      ".acao {color: #999999;}\r");
  // The font name and colour follow "12px" in the font shorthand. The picture address goes in
  // unescaped, so a ")" in it would end the url() early.
  page += QStringLiteral(".generica {font: 12px ") + look.fontName + u' ' + look.fontColour +
          QStringLiteral("; margin: 10px;padding: 5px; background-image:url(") + pictureAddress + QStringLiteral(");}\r");
  page += QStringLiteral("</style></head>\r<body>");
  // The time, the speaker and the addressee are fixed sample values, not taken from any room.
  page += QStringLiteral(
              "<div class=\"generica\"><small>(19:01)</small> <font color=#000><strong>Anônimo</strong></font> "
              "<em>fala para</em> <strong>Todos</strong>: ") +
          QString::fromLatin1(kSampleText) + QStringLiteral("</div>");
  page += QStringLiteral("</body></html>");
  return page;
}

}  // namespace zumbio
