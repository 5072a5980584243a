// The connector's menus: avatars, the two nick colours and the nick converter.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "entry/ConnectorTables.h"
#include "entry/EntryPictures.h"
#include "entry/TfConector.h"
#include "listeditor/ListEditors.h"
#include "text/Converters.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// The avatar grid fills column by column: row = picture % 13, column = picture / 13, so picture 27
// lands in row 1 of column 2.
constexpr int kAvatarColumn = 13;  // a new column starts at every multiple of 13

}  // namespace

// Builds the avatar grid menu, the UOL and BOL colour menus (each attached to its tool button) and
// the nick menu, whose converted items get their text only when the menu is about to show.
void TfConector::BuildMenus() {
  BuildAvatarMenu();

  pmCorUOL = new QMenu(this);
  pmCorUOL->setObjectName(QStringLiteral("pmCorUOL"));
  BuildColourMenu(pmCorUOL, ServerKind::Uol, fbCorUOL);
  pmCorBOL = new QMenu(this);
  pmCorBOL->setObjectName(QStringLiteral("pmCorBOL"));
  BuildColourMenu(pmCorBOL, ServerKind::Bol, fbCorBOL);

  pmNick = new QMenu(this);
  pmNick->setObjectName(QStringLiteral("pmNick"));
  // The four converted-nick items start blank; PrepareNickMenu gives them text and data each time
  // the menu opens.
  mi_Hacker = pmNick->addAction(QString());
  mi_Neto = pmNick->addAction(QString());
  mi_Matrix = pmNick->addAction(QString());
  mi_Zorimba = pmNick->addAction(QString());
  // Each lambda captures its own action and reads its data, so the nick is set to the raw
  // converted text computed at the last opening, not to the escaped caption.
  for (QAction* converted : {mi_Hacker, mi_Neto, mi_Matrix, mi_Zorimba})
    connect(converted, &QAction::triggered, this, [this, converted] { SetNick(converted->data().toString()); });
  pmNick->addSeparator();
  pmNick->addAction(QStringLiteral("Gerenciar nicks"), this, &TfConector::EditNicks);
  pmNick->addSeparator();
  // The converter opens on whatever text the nick box holds at that moment.
  pmNick->addAction(QStringLiteral("Conversor"), this, [this] { frame_.OpenConverter(cbNick->currentText()); });
  connect(pmNick, &QMenu::aboutToShow, this, &TfConector::PrepareNickMenu);
  // Qt emits this signal only when the button's context menu policy is Qt::CustomContextMenu; the
  // menu then opens at the cursor.
  connect(fbNickMais, &QToolButton::customContextMenuRequested, this,
          [this] { pmNick->popup(QCursor::pos()); });
}

void TfConector::BuildAvatarMenu() {
  pmAvatar = new QMenu(this);
  pmAvatar->setObjectName(QStringLiteral("pmAvatar"));
  // The buttons live in one widget shown through a single QWidgetAction, so the menu displays a
  // grid rather than a list of items.
  auto* grid = new QWidget(pmAvatar);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  for (int picture = 0; picture < kAvatarPictures; ++picture) {
    // The no-avatar picture is captioned "Sem careta"; every other one gets its number padded to
    // two digits, so picture 7 reads "07".
    const QString caption = picture == kNoAvatarPicture ? QStringLiteral("Sem careta")
                                                        : QStringLiteral("%1").arg(picture, 2, 10, QLatin1Char('0'));
    auto* action = new QAction(QIcon(AvatarPicture(picture)), caption, this);
    connect(action, &QAction::triggered, this, [this, picture] {
      ApplyAvatar(AvatarOfPicture(picture));
      // The click lands on a tool button inside the widget action rather than on a menu item, so
      // the menu is closed here explicitly.
      pmAvatar->close();
    });
    avatarActions_.append(action);
    auto* button = new QToolButton(grid);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(button, picture % kAvatarColumn, picture / kAvatarColumn);
  }
  auto* holder = new QWidgetAction(pmAvatar);
  holder->setDefaultWidget(grid);
  pmAvatar->addAction(holder);
}

void TfConector::BuildColourMenu(QMenu* menu, ServerKind table, QToolButton* button) {
  // One item per table entry; its index i is what ChooseColour receives, so the table's order is
  // the colour numbering.
  const auto colours = ColourTable(table);
  for (size_t i = 0; i < colours.size(); ++i) {
    QAction* item = menu->addAction(ColourSwatch(QColor::fromRgb(colours[i].display)),
                                    QString::fromUtf8(colours[i].caption));
    connect(item, &QAction::triggered, this, [this, table, i] { ChooseColour(table, static_cast<int>(i)); });
  }
  button->setMenu(menu);
}

void TfConector::PrepareNickMenu() {
  const QString nick = cbNick->currentText();
  const std::pair<QAction*, QString> converted[] = {{mi_Hacker, HackerText(nick)},
                                                    {mi_Neto, NetoText(nick)},
                                                    {mi_Matrix, MatrixroseText(nick)},
                                                    {mi_Zorimba, ZorimbaText(nick)}};
  for (const auto& [item, text] : converted) {
    // The data keeps the unmodified converted text for SetNick, while the visible caption goes
    // through EscapeMnemonics.
    item->setData(text);
    item->setText(EscapeMnemonics(text));
  }
}

// Nicks and entry phrases share EditComboItems, differing only in the combo edited and the
// dialog's title, list label and add caption.
void TfConector::EditNicks() {
  EditComboItems(cbNick, QStringLiteral("Zumbio - Gerenciar Nicks"), QStringLiteral("Lista de nicks"),
                 QStringLiteral("Adicionar nick"), this);
}

void TfConector::EditPhrases() {
  EditComboItems(cbFrase, QStringLiteral("Zumbio - Gerenciar Frases de Entrada"), QStringLiteral("Lista de frases"),
                 QStringLiteral("Adicionar frase"), this);
}

}  // namespace zumbio
