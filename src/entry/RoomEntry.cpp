/*
 * Drives one room entry as a chain of asynchronous steps: Start checks the subscriber login,
 * FetchEntryPage asks for the entry page, ReadEntryPage finds the key and either posts at once or
 * shows a code picture whose typed answer comes back through SendCode, AnswerArrived reads the
 * service's reply, FetchRoomPage asks for the room page, and OpenRoom hands the collected values
 * to the window. Each request object is given this object and a callback that runs the next step.
 * The members carry what one step learns to the next, and lastPage_ holds the latest page. A
 * failed step either ends the entry or, when the auto-retry box is set, starts over from Start.
 */
#include "entry/RoomEntry.h"

#include <QDeadlineTimer>
#include <QPointer>

#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "entry/ConnectorTables.h"
#include "entry/EntryPages.h"
#include "entry/SubscriberLogin.h"
#include "net/Workers.h"
#include "text/Avatars.h"
#include "text/Entities.h"
#include "text/FormEncoding.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("conector");

void Log(const QString& text) { LogLine(kTag, text); }

// Example: node id "1234" gives "/goroom.html?nodeid=1234"; the same path serves as the entry
// request, the referer and, with "&mode=message" added, the post's address.
QString EntryPath(const QString& nodeId) { return QStringLiteral("/goroom.html?nodeid=") + nodeId; }

}  // namespace

RoomEntry::RoomEntry(EntryWindow& window, SubscriberLogin& login, QObject* parent)
    : QObject(parent), window_(window), login_(login) {}

bool RoomEntry::VisitorLogin() const { return login_.VisitorLogin(); }

QString RoomEntry::CodeAddress(ServerKind kind, const QString& key, const QString& suffix) {
  return QStringLiteral("http://") + Host(CodeHostRole(kind)) + u'/' + key + suffix;
}

QString RoomEntry::TickText() {
  // The monotonic clock counts from the system's start, like the tick count.
  const auto tick = static_cast<quint32>(QDeadlineTimer::current().deadline());
  // Only the low 32 bits of the millisecond count are kept and then read as signed: 3,000,000,000
  // ms becomes "-1294967296".
  return QString::number(static_cast<qint32>(tick));
}

void RoomEntry::Start() {
  window_.MoveToCorner();
  // Subscriber entries need credentials first: without them the dialog opens and the entry stops
  // here; with them but no avatar loaded yet, the login runs and then continues to the entry page.
  if (window_.Inputs().uolPlus) {
    if (!login_.HasCredentials()) {
      window_.OpenSubscriberDialog();
      return;
    }
    if (!login_.AvatarLoaded()) {
      login_.Run(true, [this] { FetchEntryPage(); });
      return;
    }
  }
  FetchEntryPage();
}

void RoomEntry::FetchEntryPage() {
  const ConnectorInputs in = window_.Inputs();
  // The service is fixed here for the rest of the entry; the node id is read again when posting.
  kind_ = in.kind;
  nodeId_ = in.nodeIdBox;
  // At kMaxRooms (15) open rooms the request is dropped silently, before anything is logged or the
  // histories change.
  if (window_.OpenRooms() >= kMaxRooms) return;
  Log(QStringLiteral("buscando informações."));
  new TTopoThZMB(Host(EntryHostRole(kind_)), EntryPath(nodeId_), this,
                 [this](const QString& page) { EntryPageArrived(page); });
  window_.UpdateHistories();
}

void RoomEntry::EntryPageArrived(const QString& page) {
  lastPage_ = page;
  // A subscriber page that still asks for e-mail and password means the login has to run first;
  // ReadEntryPage then reads the page kept in lastPage_.
  if (window_.Inputs().uolPlus &&
      page.contains(QStringLiteral("Digite seu e-mail e senha nos campos abaixo:"), Qt::CaseInsensitive)) {
    login_.Run(true, [this] { ReadEntryPage(); });
    return;
  }
  ReadEntryPage();
}

void RoomEntry::ReadEntryPage() {
  if (!lastPage_.contains(QStringLiteral("</body>"), Qt::CaseInsensitive)) {
    // An empty page is a failed fetch, which its worker has logged already.
    EndAtEntryPage(lastPage_.isEmpty() ? QString()
                                       : QStringLiteral("a página de entrada veio incompleta (sem </body>); "
                                                        "entrada encerrada."));
    return;
  }
  const bool visitor = VisitorLogin();
  const QString codeHost = Host(CodeHostRole(kind_));
  const EntryKeySearch found = SearchEntryKey(lastPage_, kind_, visitor, codeHost);
  // Subscriber forms apply to every kind but Bol, and only outside a visitor login; they decide
  // the code image flag here and the key encoding after posting.
  const bool subscriberForms = kind_ != ServerKind::Bol && !visitor;
  switch (found.next) {
    case EntryKeySearch::Next::End:
      EndAtEntryPage(found.foreignPictureHost.isEmpty()
                         ? QStringLiteral("a página de entrada não traz a imagem de segurança nem a chave; "
                                          "entrada encerrada.")
                         : QStringLiteral("a imagem de segurança da página de entrada está em outro servidor (%1), "
                                          "não no servidor de códigos (%2); entrada encerrada.")
                               .arg(found.foreignPictureHost, codeHost));
      return;
    case EntryKeySearch::Next::Post:
      entryKey_ = found.key;
      hasCodeImage_ = false;
      PostEntry(entryKey_);
      return;
    case EntryKeySearch::Next::CodePage:
      if (subscriberForms) hasCodeImage_ = true;
      // The key is form-encoded before it goes into the picture address, and it is kept encoded
      // for the post.
      entryKey_ = FormEncode(found.key);
      Log(QStringLiteral("logado. Abrindo antispam..."));
      window_.ShowCodePage(CodeAddress(kind_, entryKey_, QStringLiteral("=.jpg")));
      return;
  }
}

// The service's entry page led nowhere: the entry ends here, said once, and
// the connector goes back to waiting for the user.
void RoomEntry::EndAtEntryPage(const QString& why) {
  if (!why.isEmpty()) Log(why);
  window_.EntryEnded();
}

void RoomEntry::SendCode(const QString& code) { PostEntry(code); }

void RoomEntry::PostEntry(const QString& code) {
  // Cleared first, so LastPage() does not show the entry page while the answer is awaited.
  lastPage_.clear();
  const ConnectorInputs in = window_.Inputs();
  // Nick and node id are read again at post time, so edits made while the code page was shown are
  // used.
  entryNick_ = EntryNickOf(in.nickBox);
  nodeId_ = in.nodeIdBox;
  window_.SetService(kind_);
  const bool visitor = VisitorLogin();
  EntryForm form;
  form.kind = kind_;
  form.visitorLogin = visitor;
  form.hasCodeImage = hasCodeImage_;
  form.uolPlus = in.uolPlus;
  form.code = code;
  form.entryKey = entryKey_;
  form.nick = entryNick_;
  form.uolColour = in.uolColour;
  form.bolColour = in.bolColour;
  const QString body = EntryRequestBody(form);
  // The body is built from the key as it was; only the stored key changes afterwards, and only
  // where subscriber forms apply.
  if (kind_ != ServerKind::Bol && !visitor) entryKey_ = KeyWithEncodedEquals(entryKey_);
  const QString host = Host(EntryHostRole(kind_));
  const QString referer = QStringLiteral("http://") + host + EntryPath(nodeId_);
  new TcentralThZMB(host, body, referer, EntryPath(nodeId_) + QStringLiteral("&mode=message"), this,
                    [this](const QString& page) { AnswerArrived(page); });
}

void RoomEntry::AnswerArrived(const QString& page) {
  lastPage_ = page;
  const EntryAnswer answer = ParseEntryAnswer(page, VisitorLogin());
  // RoomFull, NickInvalid and NoToken log and fall through to the retry below; Empty stops without
  // a retry; SubscriberRetry runs the login again before retrying.
  switch (answer.outcome) {
    case EntryOutcome::SubscriberRetry:
      Log(QStringLiteral("erro ao identificar-se como assinante UOL. Tentando novamente..."));
      lastPage_.clear();
      login_.Run(window_.Inputs().uolPlus, [this] { Retry(); });
      return;
    case EntryOutcome::RoomFull:
      Log(QStringLiteral("sala cheia."));
      break;
    case EntryOutcome::NickInvalid:
      Log(QStringLiteral("nick inválido ou indisponível."));
      break;
    case EntryOutcome::NoToken:
      Log(QStringLiteral("erro ao postar imagem antispam."));
      break;
    case EntryOutcome::Empty:
      return;
    case EntryOutcome::Token:
      entryToken_ = answer.token;
      Log(QStringLiteral("entrada postada."));
      FetchRoomPage();
      return;
  }
  lastPage_.clear();
  Retry();
}

void RoomEntry::Retry() {
  // Without the auto-retry box a failed entry simply stops here.
  if (window_.Inputs().autoRetry) Start();
}

void RoomEntry::FetchRoomPage() {
  lastPage_.clear();
  // The tick is kept because the same text goes both into this request's path and into the room
  // opening.
  roomTick_ = TickText();
  const QString referer =
      QStringLiteral("http://") + Host(EntryHostRole(kind_)) + EntryPath(nodeId_) + QStringLiteral("&mode=message");
  new TIDTHZMB(Host(SendHostRoleOf(kind_)), QStringLiteral("ro=") + entryToken_, referer,
               QStringLiteral("/room.html?t=") + roomTick_, this,
               [this](const QString& page, const QString& cookie) { RoomPageArrived(page, cookie); });
}

void RoomEntry::RoomPageArrived(const QString& page, const QString& cookie) {
  lastPage_ = page;
  // The cookie is kept before parsing, so it stays recorded even when no nick is found.
  roomCookie_ = cookie;
  const RoomPage room = ParseRoomPage(page, kind_);
  if (!room.nickFound) {
    LogLine(QStringLiteral("Nick"), QStringLiteral("Erro ao buscar nick"));
    return;
  }
  serviceNick_ = room.serviceNick;
  roomTitle_ = room.roomTitle;
  streamPort_ = room.streamPort;
  // A run of digits that is no port (0, or past 65535) is as good as none.
  const int port = streamPort_.toInt();
  if (streamPort_.isEmpty() || port <= 0 || port > 0xFFFF) {
    Log(QStringLiteral("erro ao localizar porta"));
    return;
  }
  Log(QStringLiteral("porta: ") + streamPort_);
  OpenRoom();
}

void RoomEntry::OpenRoom() {
  const ConnectorInputs in = window_.Inputs();
  RoomOpening opening;
  opening.serviceNick = serviceNick_;
  opening.kind = kind_;
  opening.entryToken = entryToken_;
  opening.typedNick = in.nickBox;
  opening.nodeId = nodeId_;
  // Entities are decoded first, then the avatar code is stripped from the plain text.
  opening.nickLabel = StripAvatarCode(DecodeBasicEntities(entryNick_));
  opening.caption = roomTitle_;
  opening.streamHost = HostName(StreamHostRole(kind_));
  // The cast cannot cut the value, since RoomPageArrived calls this only after checking that the
  // port is from 1 to 65535.
  opening.streamPort = static_cast<quint16>(streamPort_.toInt());
  opening.roomCookie = roomCookie_;
  opening.roomTick = roomTick_;
  opening.entryPhrase = in.phrase;
  // The room window may outlive this object; the QPointer turns its retry into nothing once the
  // entry is gone.
  opening.retry = [entry = QPointer<RoomEntry>(this)] {
    if (entry) entry->Retry();
  };
  window_.OpenRoom(opening);
}

}  // namespace zumbio
