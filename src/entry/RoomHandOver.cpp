#include "entry/RoomHandOver.h"

#include <QFile>
#include <QMdiSubWindow>

#include "entry/RoomStandIn.h"
#include "shell/FrameServices.h"
#include "shell/LogLine.h"
#include "text/ProgramFile.h"

namespace zumbio {

// The room window that an entry opens.
using RoomWindow = RoomStandIn;

QString RoomHeaderPicture(ServerKind kind) {
  return ProgramFile(kind == ServerKind::Bol ? QStringLiteral("imagem/imgBOL.gif") : QStringLiteral("imagem/imgUOL.gif"));
}

bool OpenRoomWindow(FrameServices& frame, const RoomOpening& opening) {
  frame.MarkNextChildServer(static_cast<int>(opening.kind));
  auto* room = new RoomWindow;
  QMdiSubWindow* window = frame.AddChild(room);
  const QString header = RoomHeaderPicture(opening.kind);
  if (!QFile::exists(header)) {
    LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível encontrar o arquivo ") + header);
    window->close();
    return false;
  }
  room->Open(opening);
  window->setWindowTitle(opening.caption);
  LogLine(QStringLiteral("conector"), QStringLiteral("sala: ") + opening.caption);
  LogLine(QStringLiteral("sala"), QStringLiteral("carregando janela."));
  return true;
}

}  // namespace zumbio
