/*
 * Builds the nick menu once: a bold default title, disabled group headers, and one action per
 * Command, each of which emits Chosen with the nick last given to Prepare. Prepare has to run
 * before each showing so that the title, texts and enabled states fit that nick. The object name
 * tells the list's menu from the body's menu.
 */
#include "room/NickMenu.h"

#include "room/UserList.h"
#include "text/Utilities.h"

namespace zumbio {

NickMenu::NickMenu(Place place, QWidget* parent) : QMenu(parent), place_(place) {
  setObjectName(place == Place::UserList ? QStringLiteral("pmUsuarios") : QStringLiteral("pmNick"));
  // The title has no triggered connection, so choosing it does nothing.
  title_ = addAction(QString());
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  setDefaultAction(title_);
  // Headers are disabled and not stored in items_.
  auto header = [this](const QString& caption) { addAction(caption)->setEnabled(false); };
  auto item = [this](Command command, const QString& caption) {
    QAction* a = addAction(caption);
    // nick_ is read when the action fires, so the signal carries the nick from the latest Prepare.
    connect(a, &QAction::triggered, this, [this, command] { emit Chosen(command, nick_); });
    // Each of the eleven Commands gets an action below, so Item never returns an unset slot.
    items_[int(command)] = a;
  };
  header(QStringLiteral("     Normal"));
  item(Command::Message, QStringLiteral("Mensagem"));
  item(Command::Ignore, QStringLiteral("Ignorar"));
  item(Command::Friend, QStringLiteral("Adicionar à Lista de Amigos"));
  item(Command::Black, QStringLiteral("Adicionar à Lista Negra"));
  header(QStringLiteral("     Extra"));
  item(Command::MidiQueue, QStringLiteral("Adicionar à Fila de Midis"));
  header(QStringLiteral("     Frases"));
  item(Command::Tagline, QStringLiteral("Enviar tagline"));
  item(Command::Cantada, QStringLiteral("Cantada"));
  item(Command::Machista, QStringLiteral("Machista"));
  item(Command::Onario, QStringLiteral("Assim disse Onário"));
  header(QStringLiteral("     Inútil"));
  item(Command::DownloadLink, QStringLiteral("Informar o link para download"));
  item(Command::FriendsOnly, QStringLiteral("Receber mensagens somente de amigos"));
  // Being checkable lets Prepare show whether friends-only is on.
  Item(Command::FriendsOnly)->setCheckable(true);
}

void NickMenu::Prepare(const State& s) {
  nick_ = s.nick;
  // Qt treats "&" in action text as a mnemonic marker, which is why the caption passes
  // EscapeMnemonics.
  title_->setText(EscapeMnemonics(UserCaption(s.nick)));
  Item(Command::Ignore)->setText(s.ignored ? QStringLiteral("Deixar de Ignorar") : QStringLiteral("Ignorar"));
  // In the body the friends item also waits for the nick to be received again.
  Item(Command::Friend)->setEnabled(place_ == Place::UserList ? !s.isFriend
                                                               : (!s.isFriend && !s.ignored) || s.blackListed);
  // Black is offered only for a nick not yet blacklisted; the friend rule above differs by place:
  // in the body a blacklisted nick stays addable even while ignored.
  Item(Command::Black)->setEnabled(!s.blackListed);
  QAction* only = Item(Command::FriendsOnly);
  // The check mark and the text both follow the current friends-only state.
  only->setChecked(s.friendsOnly);
  only->setText(s.friendsOnly ? QStringLiteral("Você está recebendo mensagens somente de amigos")
                              : QStringLiteral("Receber mensagens somente de amigos"));
}

}  // namespace zumbio
