#pragma once
// The favourites and history managers: "favoritos.zmb" and "historico.zmb"
// in the list editor. Each line is shown with ":" for its field separator
// "^"; a ":" that belongs to a caption is shown as a look-alike so that it
// comes back unchanged (ToManagerLine). On "OK" the lines are turned back
// and the file is written whole; a file that cannot be read is not offered
// for editing, so nothing in it is lost.
class QWidget;

namespace zumbio {

struct FavouriteCandidate;

// "Gerenciar Favoritos": the add area with the server box, the name and the
// node, preset to the candidate. True when the file was written.
bool EditFavourites(const FavouriteCandidate& candidate, QWidget* parent);

// "Gerenciar Histórico": no adding; the tall list with the delete and clear
// buttons at its top. True when the file was written.
bool EditHistory(QWidget* parent);

}  // namespace zumbio
