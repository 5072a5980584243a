#pragma once
// The composer's fixed tables: the action list, the sound list and the
// message icon codes of each kind. The picker tag of an icon is its index.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/ServerKind.h"

namespace zumbio {

// The 17 actions, "fala para" first; the value sent is the text itself.
const QStringList& ActionList();

struct SoundChoice {
  QString caption;  // as the sound list shows it
  QString code;     // sent in "so="
};
// The 17 sounds, "Sem som" ("NULL") first.
const QList<SoundChoice>& SoundList();
// "NULL" for index 0 and for an index outside the list.
QString SoundCode(int index);

// The picker tag that stands for no icon: 34 (UOL, classic) or 23 (BOL).
int NoIconIndex(ServerKind kind);
// The code sent in "ei=": "NULL" for the no-icon tag and outside the table.
QString IconCode(ServerKind kind, int index);

}  // namespace zumbio
