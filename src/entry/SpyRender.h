#pragma once
// What the spy makes of one piece of a spy stream: the message block it
// writes into its view (one renderer per page layout) and the people it
// lists. Pure functions over text.
//
// Everything a renderer returns is in the safe form of the room body
// (SafeHtml): the service's markup can neither run script nor call the
// program. The table that holds a BOL or classic message is not among the
// kept elements, so such a message is written as a block of its own.
#include <QString>
#include <QStringList>

#include "base/ServerKind.h"

namespace zumbio {

// The UOL renderer (UOL and classic layouts): the HTML to write, or empty
// when the piece carries no message, is an advertisement or a notice of the
// service (">UOL<", ">BOL<").
QString SpyRenderUol(const QString& piece, ServerKind kind);
// The BOL renderer; empty for pieces without a message and for ">BOL<" notices.
QString SpyRenderBol(const QString& piece);

// The first match of a pattern `open.*close` that the spy removes from a
// piece (".*" stays within one line, letter case ignored), removed. Linear
// in the length of the text.
QString RemoveFirstInLine(const QString& text, const QString& open, const QString& close);

// People from the service's user-list script:
// Load_Combo("re", "a>b", 1);StatusList(1, "c"); lists a and b, and c
// (every name that a ">" ends). Entities decoded, empty names left out.
QStringList SpyPeopleFromLoadCombo(const QString& text);
// People from "--inicio--'a','b'--fim--" (the people_list array, wrapped).
QStringList SpyPeopleFromPeopleList(const QString& text);
// Every text between "<td>" and "</td>", in order, entities decoded, empty
// ones left out.
QStringList SpyPeopleFromCells(const QString& text);

// The document the spy's view starts with: its style sheet, the scroll
// function scl() and the banner with the program's logo and "Espiando...".
QString SpyDocument();

// "Sala vazia", or "%d pessoa(s) na sala".
QString SpyStatusText(int people);

}  // namespace zumbio
