#pragma once
// The room's fixed announcement texts, kept scrambled in the program and
// decoded when used.
#include <QString>

namespace zumbio {

// Sent to everybody once the room is joined (before the connector's entry phrase).
QString EntryAnnouncement();
// Sent to everybody when the user leaves with "Sair".
QString FarewellAnnouncement();

}  // namespace zumbio
