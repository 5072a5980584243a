/*
 * Displays a RoomOpening in a mouse-selectable label: Open keeps the opening, sets the window
 * title to its caption and fills the label with an HTML table, one row per value with its name in
 * bold.
 */
#include "entry/RoomStandIn.h"

namespace zumbio {

RoomStandIn::RoomStandIn(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("TfCenter2"));
  setAlignment(Qt::AlignTop | Qt::AlignLeft);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setMargin(8);
}

void RoomStandIn::Open(const RoomOpening& opening) {
  opening_ = opening;
  setWindowTitle(opening.caption);
  const QString row = QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>");
  QString rows;
  const std::pair<const char*, QString> values[] = {
      {"Nick", opening.nickLabel},
      {"Nick no serviço", opening.serviceNick},
      {"Nick digitado", opening.typedNick},
      {"Serviço", ServerCode(opening.kind)},
      {"NodeID", opening.nodeId},
      {"Token de entrada", opening.entryToken},
      {"Sala", opening.caption},
      {"Stream", opening.streamHost + u':' + QString::number(opening.streamPort)},
      {"Cookie", opening.roomCookie},
      {"Tick", opening.roomTick},
      {"Frase de entrada", opening.entryPhrase},
  };
  // Only the values are HTML-escaped, since the names are fixed literals; a caption or nick
  // holding markup shows as text.
  for (const auto& [name, value] : values) rows += row.arg(QString::fromUtf8(name), value.toHtmlEscaped());
  setText(QStringLiteral("<table cellspacing=\"4\">") + rows + QStringLiteral("</table>"));
}

}  // namespace zumbio
