/*
 * Serves the built-in MIDI songs and a lyrics page on the web port. A song request is resolved by
 * its last path segment. Two reserved names give deliberately broken answers, other plain .mid
 * names are read from the Qt resource folder, and anything else gets a 404 page.
 */
#include "pages/SongPages.h"

#include <QFile>
#include <QRandomGenerator>

#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

// Sends the body unchanged with the given content type and status, which is 200 unless another is
// passed.
void Respond(const ExchangePtr& exchange, const QByteArray& type, const QByteArray& body, int status = 200) {
  HttpResponse response;
  response.status = status;
  response.body = body;
  response.With("Content-Type", type);
  exchange->Respond(response);
}

void Song(const HttpRequest& request, const ExchangePtr& exchange) {
  // Only the text after the last slash counts, so /midi/a/b.mid asks for b.mid.
  const QByteArray name = request.path.mid(request.path.lastIndexOf('/') + 1);
  if (name == "pagina.mid")
    return exchange->Respond(HttpResponse::Html("<html><body><h1>Esta m&uacute;sica mudou de lugar</h1></body></html>"));
  if (name == "lixo.mid") {
    QByteArray noise(4096, '\0');
    // Fresh random bytes on every request, labelled as MIDI.
    for (char& byte : noise) byte = char(QRandomGenerator::global()->bounded(256));
    return Respond(exchange, "audio/midi", noise);
  }
  // Only plain names: the folder of the built-in songs is never left.
  QFile file;
  // A name is refused if it starts with a dot or does not end in .mid. A refused name leaves the
  // file name empty, which the next line answers with a 404, as for a missing resource.
  if (!name.contains('/') && !name.startsWith('.') && name.endsWith(".mid"))
    file.setFileName(QStringLiteral(":/service/midi/") + QString::fromLatin1(name));
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
    return Respond(exchange, "text/html", "<html><body>404 - n&atilde;o encontrado</body></html>", 404);
  Respond(exchange, "audio/midi", file.readAll());
}

void Lyrics(const HttpRequest& request, const ExchangePtr& exchange) {
  // musica takes precedence over t. Title and artist are escaped before they go into the page; the
  // closing script changes the page only where scripts run.
  const QByteArray title = HtmlEscape(request.Query("musica", request.Query("t")));
  const QByteArray artist = HtmlEscape(request.Query("artista"));
  exchange->Respond(HttpResponse::Html(
      "<html><head><title>Letras - " + title + "</title></head><body>"
      "<div id=\"banner\" style=\"background:#fc0;height:60px\">Publicidade</div>"
      "<h1 id=\"musica\">" + title + "</h1><h2 id=\"artista\">" + artist + "</h2>"
      "<pre id=\"letra\">La la la, " + title + "\nna na na, " + artist + "\n(letra do servi&ccedil;o local)</pre>"
      "<script>document.title = 'script rodou'; document.body.innerHTML = '';</script>"
      "</body></html>"));
}

}  // namespace

void RegisterSongPages(Router& router) {
  router.Add(PortRole::Web, "GET", "/midi/", Song, Router::Match::Prefix);
  router.Add(PortRole::Web, "GET", "/winamp.php", Lyrics);
}

}  // namespace zumbio::service
