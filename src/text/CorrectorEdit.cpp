#include "text/CorrectorEdit.h"

#include <QFileInfo>
#include <algorithm>

#include "base/FileTrouble.h"
#include "base/TextFile.h"

namespace zumbio {
namespace {

// Writes the table as sorted lines; on failure says so in the log and in the
// message the dialog shows. A table that could not be read at start is not
// written over: the table in memory is empty, not the user's.
bool WriteSorted(const CorrectorTable& table, const QString& path, CorrectorOutcome& outcome) {
  const QString name = QFileInfo(path).fileName();
  if (IsHeldFile(path)) {
    outcome.message = QStringLiteral("O arquivo \"") + name +
                      QStringLiteral("\" não pôde ser lido ao iniciar; para não perdê-lo, o Zumbio não o grava até "
                                     "ser reiniciado com o arquivo legível.");
    return false;
  }
  QStringList lines = table.Lines();
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  if (WriteLines(path, lines)) return true;
  ReportSaveFailure(path, QStringLiteral("não foi possível gravar ") + path);
  outcome.message = QStringLiteral("Não foi possível gravar \"") + name +
                    QStringLiteral("\". Verifique se a pasta de configuração permite gravação e tente de novo.");
  return false;
}

}  // namespace

QString CorrectorTitle() { return QStringLiteral("Zumbio - Corretor Ortográfico"); }

CorrectorOutcome AddCorrectorEntry(CorrectorTable& table, const QString& wrong, const QString& right,
                                   const QString& path) {
  CorrectorOutcome outcome;
  const QString word = wrong.trimmed();
  if (word.isEmpty()) return outcome;
  // A "=" in the wrong word would move the split of its line: the pair read
  // back from the file would not be the pair added.
  if (word.contains(u'=')) {
    outcome.message = QStringLiteral("A palavra \"") + word + QStringLiteral("\" não pode conter \"=\"");
    return outcome;
  }
  const bool known = std::any_of(table.Wrong().cbegin(), table.Wrong().cend(), [&](const QString& w) {
    return QString::compare(w, word, Qt::CaseInsensitive) == 0;
  });
  if (known) {
    outcome.message = QStringLiteral("A palavra \"") + word + QStringLiteral("\" já está na lista");
    return outcome;
  }
  CorrectorTable changed = table;
  changed.Append(word, right.trimmed());
  if (!WriteSorted(changed, path, outcome)) return outcome;
  table = std::move(changed);
  outcome.changed = true;
  return outcome;
}

CorrectorOutcome RemoveCorrectorEntry(CorrectorTable& table, qsizetype index, const Confirm& confirm,
                                      const QString& path) {
  CorrectorOutcome outcome;
  if (index < 0 || index >= table.Size()) {
    outcome.message = QStringLiteral("Selecione uma palavra antes de deletar");
    return outcome;
  }
  const QString question = QStringLiteral("Tem certeza que deseja remover a palavra \"") + table.Wrong()[index] +
                           QStringLiteral("\"?");
  if (!confirm(CorrectorTitle(), question)) return outcome;
  CorrectorTable changed = table;
  changed.RemoveAt(index);
  if (!WriteSorted(changed, path, outcome)) return outcome;
  table = std::move(changed);
  outcome.changed = true;
  return outcome;
}

CorrectorOutcome ClearCorrectorTable(CorrectorTable& table, const Confirm& confirm, const QString& path) {
  CorrectorOutcome outcome;
  if (!confirm(CorrectorTitle(), QStringLiteral("Tem certeza que deseja deletar todos os itens?"))) return outcome;
  if (!WriteSorted(CorrectorTable(), path, outcome)) return outcome;
  table.Clear();
  outcome.changed = true;
  outcome.message = QStringLiteral("Itens deletados.");
  return outcome;
}

}  // namespace zumbio
