#pragma once
// The word lists the whole program consults: spam words, friends and the
// black list, each kept in a file of the configuration folder, and the
// corrector table ("corretor.zmb", saved by the preferences dialog). The main
// frame owns one instance, loads it at creation and saves the three word
// lists at the end; room windows ask it through the frame's services.
#include <QString>
#include <QStringList>

#include "text/Corrector.h"

namespace zumbio {

class ProgramLists {
 public:
  static QString SpamFile();     // "spam.txt"
  static QString FriendsFile();  // "lista_amigos.txt"
  static QString BlackFile();    // "lista_negra.txt"

  // Reads each file that exists; a missing one leaves its list empty. One
  // that is there but cannot be read leaves its list empty too and is held
  // (FileTrouble.h): said once, and never written over in this run.
  void Load();
  // Writes the three word lists that are not held; every list is tried.
  // Returns the files that could not be written (each reported as
  // ReportSaveFailure does).
  QStringList Save() const;

  // True when some spam word occurs in the text, letter case ignored. Empty
  // words never match.
  bool IsSpam(const QString& text) const;
  // The trimmed nick is on the list, letter case ignored.
  bool IsFriend(const QString& nick) const;
  bool IsBlack(const QString& nick) const;

  const QStringList& SpamWords() const { return spam_; }
  const QStringList& Friends() const { return friends_; }
  const QStringList& Black() const { return black_; }
  CorrectorTable& Corrector() { return corrector_; }
  const CorrectorTable& Corrector() const { return corrector_; }

  // The four phrase lists of the room's phrase commands, from the program
  // folder ("cantadas.txt", "machista.txt", "tags.txt", "onario.txt"); a
  // missing file is logged and leaves its list empty.
  void LoadPhrases();
  const QStringList& Cantadas() const { return cantadas_; }
  const QStringList& Machista() const { return machista_; }
  const QStringList& Tags() const { return tags_; }
  const QStringList& Onario() const { return onario_; }

  void SetSpamWords(const QStringList& words) { spam_ = words; }
  // Appends, in order, each line in which no spam word occurs (those already
  // appended count). A blank line is never a word: it would be found in
  // every message with a space. Returns the lines appended.
  QStringList AddSpamWords(const QStringList& lines);
  // Writes the spam words at once (unless the file is held); false, reported
  // as Save() does, when that failed.
  bool SaveSpamWords() const;
  // An edited friend list drops its nicks from the black list, and an edited
  // black list drops its nicks from the friend list: nobody is on both.
  void SetFriends(const QStringList& nicks);
  void SetBlack(const QStringList& nicks);
  // One nick onto a list when missing (leaving the other list), or off it.
  void AddFriend(const QString& nick);
  void AddBlack(const QString& nick);
  void RemoveFriend(const QString& nick);

 private:
  QStringList spam_;
  QStringList friends_;
  QStringList black_;
  QStringList cantadas_, machista_, tags_, onario_;
  CorrectorTable corrector_;
};

}  // namespace zumbio
