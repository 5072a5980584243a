#include "entry/RoomHandOver.h"

#include <QFile>

#include "base/LogLine.h"
#include "room/TfCenter2.h"
#include "text/ProgramFile.h"
#include "uisupport/FrameServices.h"

namespace zumbio {

QString RoomHeaderPicture(ServerKind kind) {
  return ProgramFile(kind == ServerKind::Bol ? QStringLiteral("imagem/imgBOL.gif") : QStringLiteral("imagem/imgUOL.gif"));
}

bool OpenRoomWindow(FrameServices& frame, const RoomOpening& opening) {
  // Without its service's header picture no room window opens (checked
  // first, so that none appears and vanishes again).
  const QString header = RoomHeaderPicture(opening.kind);
  if (!QFile::exists(header)) {
    LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível encontrar o arquivo ") + header);
    return false;
  }
  frame.MarkNextChildServer(static_cast<int>(opening.kind));
  auto* room = new TfCenter2(frame, opening.kind);
  frame.AddChild(room);
  room->Open(opening);
  LogLine(QStringLiteral("conector"), QStringLiteral("sala: ") + opening.caption);
  LogLine(QStringLiteral("sala"), QStringLiteral("carregando janela."));
  return true;
}

}  // namespace zumbio
