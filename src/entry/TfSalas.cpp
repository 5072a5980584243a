/*
 * Implements the docked room list. The constructor builds the list and header label first and the
 * toolbar second, since BuildToolBar places lbTema and lvSalas in the layout. Choosing a theme
 * records it, clears the list and calls Fetch, which starts a TSalaTh worker carrying the listing
 * mode as an int; the worker's page comes back through ShowListing, which parses it with the
 * engine's definitions and adds one row per room, storing the parsed listing's kind in each row.
 * The row commands read the selected row and call the RoomListActions callbacks, doing nothing
 * when the needed callback is empty.
 */
#include "entry/TfSalas.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "net/Workers.h"
#include "uisupport/FlatButton.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

// The data role on the name column that holds each row's ServerKind as an int.
constexpr int kModeRole = Qt::UserRole;
constexpr int kNameWidth = 230, kNameMinWidth = 150, kPeopleWidth = 53, kNodeWidth = 80;

QToolButton* ThemeButton(const QString& caption, const QIcon& icon, QMenu* menu, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setIcon(icon);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // InstantPopup makes a click open the theme menu at once instead of needing the arrow.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setMenu(menu);
  button->setAutoRaise(true);
  return button;
}

QToolButton* RowButton(const QString& caption, const QString& hint, QWidget* parent) {
  QToolButton* button = FlatButton(parent, caption, hint);
  button->setEnabled(false);  // until a row is selected
  return button;
}

}  // namespace

TfSalas::TfSalas(RoomListActions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("TfSalas"));
  setWindowTitle(QStringLiteral("Salas"));
  BuildList();
  BuildToolBar();
}

void TfSalas::BuildToolBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("tbSalas"));
  bar->setIconSize(QSize(16, 16));
  bar->addWidget(new QLabel(QStringLiteral("   Salas  "), bar));
  pmChatUOL = new QMenu(this);
  pmChatUOL->setObjectName(QStringLiteral("pmChatUOL"));
  pmChatBOL = new QMenu(this);
  pmChatBOL->setObjectName(QStringLiteral("pmChatBOL"));
  // The theme menus hold only a placeholder until LoadThemeMenus fills them.
  AddThemeMenuPlaceholder(pmChatUOL);
  AddThemeMenuPlaceholder(pmChatBOL);
  bar->addWidget(ThemeButton(QStringLiteral("UOL"), ServerIcon(0), pmChatUOL, bar));
  bar->addWidget(ThemeButton(QStringLiteral("BOL"), ServerIcon(1), pmChatBOL, bar));
  bar->addSeparator();
  fbAtualizar = bar->addAction(QStringLiteral("Atualizar"), this, &TfSalas::Refresh);
  // The expanding spacer pushes Espiar and Entrar to the right end of the toolbar.
  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);
  fbEspiar = RowButton(QStringLiteral("Espiar"), QStringLiteral("Espiar a sala selecionada"), bar);
  fbEspiar->setObjectName(QStringLiteral("fbEspiar"));
  fbEntrar = RowButton(QStringLiteral("Entrar"), QStringLiteral("Entrar na sala selecionada"), bar);
  fbEntrar->setObjectName(QStringLiteral("fbEntrar"));
  connect(fbEspiar, &QToolButton::clicked, this, &TfSalas::SpySelected);
  connect(fbEntrar, &QToolButton::clicked, this, &TfSalas::EnterSelected);
  bar->addWidget(fbEspiar);
  bar->addWidget(fbEntrar);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(bar);
  layout->addWidget(lbTema);
  layout->addWidget(lvSalas, 1);
}

void TfSalas::BuildList() {
  lbTema = new QLabel(this);
  lbTema->setObjectName(QStringLiteral("lbTema"));
  QFont bold = lbTema->font();
  bold.setBold(true);
  lbTema->setFont(bold);

  lvSalas = new QTreeWidget(this);
  lvSalas->setObjectName(QStringLiteral("lvSalas"));
  lvSalas->setColumnCount(3);
  lvSalas->setHeaderLabels({QStringLiteral("Sala"), QStringLiteral("Pessoas"), QStringLiteral("NodeID")});
  lvSalas->setRootIsDecorated(false);
  lvSalas->setUniformRowHeights(true);
  lvSalas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvSalas->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvSalas->setSelectionMode(QAbstractItemView::SingleSelection);
  lvSalas->setContextMenuPolicy(Qt::CustomContextMenu);
  QHeaderView* header = lvSalas->header();
  // Header clicks do nothing, so rows keep the order in which the listing delivered them.
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->resizeSection(ColumnName, kNameWidth);
  header->resizeSection(ColumnPeople, kPeopleWidth);
  header->resizeSection(ColumnNodeId, kNodeWidth);
  lvSalas->headerItem()->setTextAlignment(ColumnPeople, Qt::AlignCenter);
  lvSalas->headerItem()->setTextAlignment(ColumnNodeId, Qt::AlignCenter);
  // Keeps the name column at least 150 wide: dragging it to 120 snaps it back to 150; the resize
  // this triggers reports 150, which passes the test, so it does not repeat.
  connect(header, &QHeaderView::sectionResized, this, [header](int section, int, int size) {
    if (section == ColumnName && size < kNameMinWidth) header->resizeSection(ColumnName, kNameMinWidth);
  });

  pmSalas = new QMenu(this);
  pmSalas->setObjectName(QStringLiteral("pmSalas"));
  miEntrar = pmSalas->addAction(QStringLiteral("Entrar"), this, &TfSalas::EnterSelected);
  pmSalas->addSeparator();
  miEspiar = pmSalas->addAction(QStringLiteral("Espiar"), this, &TfSalas::SpySelected);
  pmSalas->addSeparator();
  miFavoritos = pmSalas->addAction(QStringLiteral("Adicionar aos Favoritos"), this, &TfSalas::AddSelectedToFavourites);
  connect(pmSalas, &QMenu::aboutToShow, this, &TfSalas::PrepareContextMenu);
  connect(lvSalas, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmSalas->popup(lvSalas->viewport()->mapToGlobal(at)); });

  connect(lvSalas, &QTreeWidget::itemSelectionChanged, this, &TfSalas::SelectionChanged);
  connect(lvSalas, &QTreeWidget::itemDoubleClicked, this, [this] {
    EnterSelected();
    // After a double-click has entered the room the buttons are switched off even though the row
    // stays selected.
    fbEntrar->setEnabled(false);
    fbEspiar->setEnabled(false);
  });
}

void TfSalas::LoadThemeMenus() {
  // Both menus share one callback; the chosen ThemeChoice itself carries the listing mode and
  // NodeID.
  const auto choose = [this](const ThemeChoice& theme) { ChooseTheme(theme); };
  FillThemeMenu(pmChatUOL, LoadRoomMenu(Folders::Program() + QStringLiteral("uol.zmb")), choose);
  FillThemeMenu(pmChatBOL, LoadRoomMenu(Folders::Program() + QStringLiteral("bol.zmb")), choose);
}

// ---- listing ----

void TfSalas::ChooseTheme(const ThemeChoice& theme) {
  theme_ = theme;
  themeChosen_ = true;
  // This header text is also the prefix of the names that AddSelectedToFavourites builds.
  lbTema->setText(ListingHeader(theme.mode, theme.caption));
  lvSalas->clear();
  fbEntrar->setEnabled(false);
  fbEspiar->setEnabled(false);
  LogLine(QStringLiteral("salas"), LoadingLogText(theme.mode));
  Fetch();
}

void TfSalas::Refresh() {
  // Before any theme has been chosen there is nothing to fetch, so Atualizar does nothing.
  if (!themeChosen_) return;
  lvSalas->clear();
  Fetch();
}

void TfSalas::Fetch() {
  const RoomListRequest request = ListingRequest(theme_.mode, theme_.nodeId);
  // The mode goes to the worker and back as an int, so each answer is read with the mode it was
  // requested for even if another theme was chosen meanwhile.
  new TSalaTh(Host(request.host), request.path, static_cast<int>(theme_.mode), this,
              [this](int mode, const QString& page) { ShowListing(ServerKindFromInt(mode), page); });
}

void TfSalas::ShowListing(ServerKind mode, const QString& page) {
  // The answer is parsed with the engine's current definitions; the rows then take listing.mode as
  // parsed.
  const RoomListing listing = ParseRoomList(mode, page, engine_.Definitions());
  const QIcon picture = ServerIcon(static_cast<int>(listing.mode));
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(listing.rows.size()));
  for (const RoomRow& row : listing.rows) {
    auto* item = new QTreeWidgetItem({row.name, row.people, row.nodeId});
    item->setIcon(ColumnName, picture);
    // Storing the kind per row lets RowMode recover it for enter, spy and favourite without
    // consulting the current theme.
    item->setData(ColumnName, kModeRole, static_cast<int>(listing.mode));
    item->setTextAlignment(ColumnPeople, Qt::AlignCenter);
    item->setTextAlignment(ColumnNodeId, Qt::AlignCenter);
    items.append(item);
  }
  // Rows are appended in one batch; clearing happens only in ChooseTheme and Refresh.
  lvSalas->addTopLevelItems(items);
  LogListing(listing);
  // Emitted after LogListing, with the number of rows just added.
  emit listingShown(listing.mode, int(items.size()));
}

ServerKind TfSalas::RowMode(const QTreeWidgetItem* row) {
  return ServerKindFromInt(row->data(ColumnName, kModeRole).toInt());
}

// ---- row commands ----

QTreeWidgetItem* TfSalas::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvSalas->selectedItems();
  // Selection mode is single, so the first selected item is the only one.
  return selected.isEmpty() ? nullptr : selected.first();
}

void TfSalas::SelectionChanged() {
  const bool selected = SelectedRow() != nullptr;
  fbEntrar->setEnabled(selected);
  // Espiar needs both a selected row and a spy callback; Entrar needs only the row.
  fbEspiar->setEnabled(selected && actions_.spy);
}

// Runs as the menu opens, setting the menu items and re-syncing the toolbar buttons from the same
// selection test.
void TfSalas::PrepareContextMenu() {
  const bool selected = SelectedRow() != nullptr;
  for (QAction* item : {miEntrar, miFavoritos}) item->setEnabled(selected);
  miEspiar->setEnabled(selected && actions_.spy);
  fbEntrar->setEnabled(selected);
  fbEspiar->setEnabled(selected && actions_.spy);
}

void TfSalas::EnterSelected() {
  const QTreeWidgetItem* row = SelectedRow();
  if (!row) return;
  // The NodeID is trimmed; an empty one, or an empty enter callback, means nothing is entered.
  const QString node = row->text(ColumnNodeId).trimmed();
  if (!node.isEmpty() && actions_.enter) actions_.enter(RowMode(row), node);
}

void TfSalas::SpySelected() {
  const QTreeWidgetItem* row = SelectedRow();
  if (!row || !actions_.spy) return;
  const QString node = row->text(ColumnNodeId).trimmed();
  if (node.isEmpty()) return;
  // For a room named "Sala 1" with NodeID 42 the caption is "Espiando - Sala 1 - NodeID 42".
  actions_.spy(RowMode(row), node,
               QStringLiteral("Espiando - ") + row->text(ColumnName) + QStringLiteral(" - NodeID ") + node);
}

void TfSalas::AddSelectedToFavourites() {
  // This uses the current item rather than the selection, unlike entering and spying.
  const QTreeWidgetItem* row = lvSalas->currentItem();
  if (!row || !actions_.favourite) return;
  const QString name = lbTema->text() + QStringLiteral(" - ") + row->text(ColumnName);
  // The name is the header text, " - " and the room name, with every '&' removed from the whole
  // copy: header "A&B" and room "X" give "AB - X".
  actions_.favourite(RowMode(row), QString(name).remove(u'&'), row->text(ColumnNodeId).trimmed());
}

}  // namespace zumbio
