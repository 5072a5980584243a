#include "listeditor/RoomEntryEditors.h"

#include <QFile>
#include <QFileInfo>

#include "base/LogLine.h"
#include "base/TextFile.h"
#include "datafiles/RoomEntryFile.h"
#include "listeditor/TfPoly.h"
#include "uisupport/FrameServices.h"

namespace zumbio {
namespace {

// Runs the prepared editor over the file's lines.
bool EditRoomEntryFile(TfPoly& editor, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const std::optional<QStringList> lines = QFile::exists(path) ? ReadLines(path) : std::optional(QStringList());
  if (!lines) {
    LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível ler o arquivo ") + name);
    return false;
  }
  QStringList shown;
  for (const QString& line : *lines) shown << ToManagerLine(line);
  editor.SetLines(shown);
  if (editor.exec() != QDialog::Accepted) return false;
  QStringList edited;
  for (const QString& line : editor.Lines()) edited << FromManagerLine(line);
  if (!WriteLines(path, edited)) {
    LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível fazer as alterações no arquivo ") + name);
    return false;
  }
  return true;
}

}  // namespace

bool EditFavourites(const FavouriteCandidate& candidate, QWidget* parent) {
  TfPoly editor(parent);
  editor.SetTexts(QStringLiteral("Gerenciar Favoritos"), QStringLiteral("Lista de favoritos"), QStringLiteral("Servidor"));
  editor.ShowFavouriteFields(CodeOfServer(candidate.server), candidate.name, candidate.node);
  return EditRoomEntryFile(editor, FavouritesFile());
}

bool EditHistory(QWidget* parent) {
  TfPoly editor(parent);
  editor.SetTexts(QStringLiteral("Gerenciar Histórico"), QStringLiteral("Salas recentemente acessadas"));
  editor.HideAddArea(true);
  return EditRoomEntryFile(editor, HistoryFile());
}

}  // namespace zumbio
