/*
 * Holds the spam, friend and black lists, the corrector table and the phrase lists. Load reads
 * every file and holds any that exists but cannot be read. Save and SaveSpamWords then skip held
 * files, so an empty fallback list never overwrites them. SetFriends and SetBlack keep the two
 * nick lists apart, and the Add methods go through them.
 */
#include "datafiles/ProgramLists.h"

#include <QFile>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/TextFile.h"
#include "datafiles/WordList.h"

namespace zumbio {
namespace {

bool Contains(const QStringList& list, const QString& nick) {
  // Both sides are trimmed and compared without letter case, so " Ana" matches "ana".
  const QString wanted = nick.trimmed();
  for (const QString& entry : list)
    if (entry.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList Without(const QStringList& list, const QStringList& remove) {
  QStringList kept;
  for (const QString& entry : list)
    if (!Contains(remove, entry)) kept.append(entry);
  return kept;
}

// A missing list is an empty one; a list that is there but cannot be read is
// held, so the empty list the program runs on never replaces it.
QStringList LoadList(const QString& path, const QString& what) {
  // A missing file is told apart first, so it is not held and Save can create it.
  if (!QFile::exists(path)) return {};
  QString error;
  if (std::optional<QStringList> lines = ReadLines(path, &error)) return *lines;
  HoldUnreadableFile(path, what, error, QStringLiteral("uma lista vazia"));
  return {};
}

}  // namespace

QString ProgramLists::SpamFile() { return Folders::Config() + QStringLiteral("spam.txt"); }
QString ProgramLists::FriendsFile() { return Folders::Config() + QStringLiteral("lista_amigos.txt"); }
QString ProgramLists::BlackFile() { return Folders::Config() + QStringLiteral("lista_negra.txt"); }

void ProgramLists::Load() {
  spam_ = LoadList(SpamFile(), QStringLiteral("a lista de palavras de spam"));
  friends_ = LoadList(FriendsFile(), QStringLiteral("a lista de amigos"));
  black_ = LoadList(BlackFile(), QStringLiteral("a lista negra"));
  const QString corrector = CorrectorFilePath();
  QString error;
  std::optional<CorrectorTable> table = LoadCorrectorTable(corrector, &error);
  // The exists() check separates a missing corrector file, which gives an empty table quietly,
  // from an unreadable one, which is held.
  if (!table && QFile::exists(corrector))
    HoldUnreadableFile(corrector, QStringLiteral("a tabela do corretor"), error, QStringLiteral("uma tabela vazia"));
  corrector_ = table.value_or(CorrectorTable{});
}

QStringList ProgramLists::Save() const {
  QStringList failed;
  const std::pair<QString, const QStringList*> files[] = {
      {SpamFile(), &spam_}, {FriendsFile(), &friends_}, {BlackFile(), &black_}};
  for (const auto& [file, list] : files) {
    // A held file counts as saved and is not reported; after a failure the remaining lists are
    // still tried.
    if (IsHeldFile(file) || WriteLines(file, *list)) continue;
    failed.append(file);
    ReportSaveFailure(file, QStringLiteral("não foi possível salvar ") + file);
  }
  return failed;
}

bool ProgramLists::SaveSpamWords() const {
  const QString file = SpamFile();
  if (IsHeldFile(file) || WriteLines(file, spam_)) return true;
  ReportSaveFailure(file, QStringLiteral("não foi possível salvar ") + file);
  return false;
}

QStringList ProgramLists::AddSpamWords(const QStringList& lines) {
  QStringList added;
  for (const QString& line : lines) {
    // IsSpam sees spam_ as it grows. With the lines "abc" and "xabcx", the second is skipped
    // because "abc" was just appended.
    if (line.trimmed().isEmpty() || IsSpam(line)) continue;
    spam_.append(line);
    added.append(line);
  }
  return added;
}

void ProgramLists::LoadPhrases() {
  const std::pair<const char*, QStringList*> files[] = {
      {"cantadas.txt", &cantadas_}, {"machista.txt", &machista_}, {"tags.txt", &tags_}, {"onario.txt", &onario_}};
  for (const auto& [name, list] : files) LoadWordList(Folders::Program() + QLatin1String(name), *list);
}

bool ProgramLists::IsSpam(const QString& text) const {
  for (const QString& word : spam_)
    if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive)) return true;
  return false;
}

bool ProgramLists::IsFriend(const QString& nick) const { return Contains(friends_, nick); }
bool ProgramLists::IsBlack(const QString& nick) const { return Contains(black_, nick); }

void ProgramLists::SetFriends(const QStringList& nicks) {
  friends_ = nicks;
  // Without drops every nick of the new list from the other list, with blanks and letter case
  // ignored, and keeps the order of the rest.
  black_ = Without(black_, friends_);
}

void ProgramLists::SetBlack(const QStringList& nicks) {
  black_ = nicks;
  friends_ = Without(friends_, black_);
}

void ProgramLists::AddFriend(const QString& nick) {
  // The nick is appended through SetFriends, so it also leaves the black list.
  if (!IsFriend(nick)) SetFriends(friends_ + QStringList{nick});
}

void ProgramLists::AddBlack(const QString& nick) {
  if (!IsBlack(nick)) SetBlack(black_ + QStringList{nick});
}

// Only the friend list changes; the nick does not move to the black list.
void ProgramLists::RemoveFriend(const QString& nick) { friends_ = Without(friends_, {nick}); }

}  // namespace zumbio
