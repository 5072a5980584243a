#pragma once
// The service's search answers read as pure functions: the answer is first
// narrowed to its result table, then one of three parsers (UOL people, UOL
// rooms, BOL people and rooms) walks its lines and writes the rows of the
// search window's own result table (SearchPage).
//
// The parsers keep what the service's pages put in their cells; it reaches
// the rows in safe form. Every pattern is bounded, so a long or hostile
// answer costs a few passes over it.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/ServerKind.h"
#include "entry/SearchPage.h"

namespace zumbio {

// One cell of the result table as a parser writes it.
struct SearchCell {
  enum class Type { RowStart, Profile, Nick, Room, Enter, Spy, Favourite, People, Id };
  Type type = Type::RowStart;
  // Profile: the service's profile link (empty: none); Nick; Room: the room's
  // name; People: the head count; Enter, Spy, Favourite and Id: the NodeID.
  QString value;
  QString html;  // the cell in the result table
};

struct SearchRows {
  QList<SearchCell> cells;  // in the order written
  int count = 0;            // results
  // The rows, ready for SearchPage.
  QString Html() const;
};

// The part of the answer that holds the results (UOL people: the whole
// answer with the room scripts turned into "[sala]...[/sala]").
QString NarrowSearchAnswer(ServerKind service, SearchMode mode, const QString& answer);

SearchRows ParseUolPeople(const QStringList& lines);
SearchRows ParseUolRooms(const QStringList& lines);
// Both BOL modes; the lines are those of the narrowed answer (rewritten here).
SearchRows ParseBolResults(const QStringList& lines, SearchMode mode);

// Narrowing and the parser of the service and mode, on the whole answer.
SearchRows ParseSearchAnswer(ServerKind service, SearchMode mode, const QString& answer);

// The lines of a text: CR LF, CR and LF each end one.
QStringList SearchLines(const QString& text);

// The domain text that the result pages put in front of a room's name: UOL
// in its room scripts (trataSala("DOMAIN/name")), BOL in its room links
// (trata('...DOMAIN/name')).
QString SearchUolDomain();
QString SearchBolDomain();

}  // namespace zumbio
