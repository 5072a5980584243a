// The search window in the main frame against the local chat service:
// opened by F3 once, people and rooms found on UOL and BOL, entering, spying
// and adding a favourite from the results, hostile names, its settings and
// a request that fails.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"
#include "common/ModalDialog.h"
#include "entry/SearchParsers.h"
#include "entry/TfConector.h"
#include "entry/TfEspiar.h"
#include "entry/TfProcurar.h"
#include "frame/FavouritesMenu.h"
#include "listeditor/TfPoly.h"
#include "ui/entry/LivelyFrame.h"

namespace zumbio {
namespace {

// Runs against a frame from LivelyFrame and reaches the search window through its children, so
// each test drives the window as the frame created it.
class SearchWindow : public test::LivelyFrame {
 protected:
  // Triggers the frame's search action and returns the first TfProcurar child, or null when none
  // was made. Calling it twice shows whether the frame reuses its window.
  TfProcurar* Open() {
    frame->Actions().search->trigger();
    const auto windows = Children<TfProcurar>();
    return windows.isEmpty() ? nullptr : windows.first();
  }
  // Searches as the user does and waits for the answer.
  void Search(TfProcurar* search, ServerKind service, SearchMode mode, const QString& text) {
    (service == ServerKind::Bol ? search->BolButton() : search->UolButton())->setChecked(true);
    (mode == SearchMode::Rooms ? search->RoomsRadio() : search->PeopleRadio())->setChecked(true);
    // Sets the service button and mode radio before typing, the same order a user follows.
    search->SearchBox()->setText(text);
    // SearchesDone is read before the click, so the wait ends only on this search's completion and
    // once the results view is idle, not on an earlier one.
    const int done = search->SearchesDone();
    search->SearchButton()->click();
    ASSERT_TRUE(test::WaitUntil([&] { return search->SearchesDone() > done && search->Results()->Idle(); }));
  }
  static QString Rows(TfProcurar* search) {
    // Script inside the results page joins each row's trimmed cell texts with "|" and the rows
    // with "\n". Link cells have no text, so they show as empty fields, as in "Rock||||".
    return test::RunInBody(*search->Results(),
                           "Array.prototype.map.call(document.querySelectorAll('tr'), function (r) {"
                           "  return Array.prototype.map.call(r.cells, function (c) { return c.textContent.trim(); }).join('|');"
                           "}).join('\\n')")
        .toString();
  }
  // Clicks the link of a result's cell (0 enter, 1 spy, 2 favourite).
  static void Click(TfProcurar* search, int row, int link) {
    // Clicks the link of the given column in row 'row'. Row 0 is the header, so the first result
    // is row 1, and the script ends on a plain value.
    test::RunInBody(*search->Results(), QStringLiteral("document.querySelectorAll('tr')[%1].querySelectorAll('a[onclick]')[%2]"
                                                       ".click(); 1")
                                            .arg(row)
                                            .arg(link));
  }
};

TEST_F(SearchWindow, FindsAPersonAndARoomOnEachService) {
  Inject(554740, "nick=Zefirina&type=entry");
  Inject(354740, "nick=Zefirina&type=entry");
  TfProcurar* search = Open();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->windowTitle(), "Procurar");
  // Opening the search window again returns the same window instead of a second one.
  EXPECT_EQ(Open(), search);  // F3 again: still the one window
  EXPECT_EQ(frame->CountChildren(ChildKind::Search), 1);

  Search(search, ServerKind::Uol, SearchMode::People, "zefir");
  EXPECT_EQ(search->StatusBand()->text(), "Foi encontrada 1 correspondência");
  QString rows = Rows(search);
  // A people search on UOL adds a "UOL+" column before the room columns. The found row carries the
  // nick, its room, three empty link cells, a count and the node.
  EXPECT_TRUE(rows.startsWith("UOL+|Nick|Sala|Entrar|Espiar|Favoritos|Pessoas|ID\n")) << rows.toStdString();
  EXPECT_TRUE(rows.contains(QRegularExpression("\\|Zefirina\\|Rock\\|\\|\\|\\|\\d+\\|554740"))) << rows.toStdString();

  Search(search, ServerKind::Bol, SearchMode::People, "Zefirina");
  EXPECT_TRUE(Rows(search).contains(QRegularExpression("\\|Zefirina\\|Rock\\|\\|\\|\\|\\d+\\|354740")))
      << Rows(search).toStdString();

  // Row 2 is the second result, because row 0 is the header. It gets the class "cor", and the
  // comment says every other row is marked.
  Search(search, ServerKind::Uol, SearchMode::Rooms, "o");  // several rooms: every other row marked
  rows = Rows(search);
  EXPECT_TRUE(rows.startsWith("Sala|Entrar|Espiar|Favoritos|Pessoas|ID\n")) << rows.toStdString();
  EXPECT_TRUE(rows.contains("Rock||||")) << rows.toStdString();
  EXPECT_EQ(test::RunInBody(*search->Results(), "document.querySelectorAll('tr')[2].className").toString(), "cor");
  EXPECT_TRUE(search->StatusBand()->text().startsWith("Foram encontradas ")) << search->StatusBand()->text().toStdString();

  Search(search, ServerKind::Bol, SearchMode::Rooms, "ninguem tem esse nome");
  // A search that finds nothing leaves no rows in the page at all, not even the header.
  EXPECT_EQ(search->StatusBand()->text(), "Não foi encontrada nenhuma corrêspondência à sua busca");
  EXPECT_EQ(test::RunInBody(*search->Results(), "document.querySelectorAll('tr').length").toInt(), 0);
  EXPECT_TRUE(log.lines.contains("procura|postando informações..."));
  EXPECT_TRUE(log.lines.contains("busca|completada."));
  // Undoes the entries injected at the start of the test.
  Inject(554740, "nick=Zefirina&type=exit");
  Inject(354740, "nick=Zefirina&type=exit");
}

TEST_F(SearchWindow, EntersAndSpiesOnTheSearchsService) {
  TfConector& connector = *frame->Connector();
  connector.SetService(ServerKind::Uol);
  TfProcurar* search = Open();
  Search(search, ServerKind::Bol, SearchMode::Rooms, "Rock");
  ASSERT_EQ(search->StatusBand()->text(), "Foi encontrada 1 correspondência");

  // The spy link opens a spy window on the search's service, BOL, whatever service the connector
  // is on.
  Click(search, 1, 1);  // spy
  ASSERT_TRUE(test::WaitUntil([&] { return !Children<TfEspiar>().isEmpty(); }));
  TfEspiar* spy = Children<TfEspiar>().first();
  EXPECT_EQ(spy->windowTitle(), "Espiando - NodeID 354740");
  EXPECT_EQ(spy->Session()->Kind(), ServerKind::Bol);

  // Entering switches the connector to the row's service and fills its node box. The wait for the
  // fetch line being logged twice counts both logs this test produces.
  Click(search, 1, 0);  // enter: on BOL, though the connector was on UOL
  ASSERT_TRUE(test::WaitUntil([&] { return connector.Service() == ServerKind::Bol; }));
  EXPECT_EQ(connector.NodeIdBox()->value(), 354740);
  EXPECT_TRUE(test::WaitUntil([&] { return log.lines.count("conector|buscando informações.") == 2; }));
}

TEST_F(SearchWindow, AFavouriteKeepsAHostileNameWholeAndThePageRunsNothingOfIt) {
  TfProcurar* search = Open();
  search->RoomsRadio()->setChecked(true);
  // The name mixes quotes, "&", a tag with an onerror handler, a backslash and closing table tags.
  // It is put into an answer shaped like a UOL room listing.
  const QString name = QStringLiteral("Sala \"A&B\" <img src=x onerror=alert(1)> 'q' \\ script</td></tr>");
  const QString answer = QStringLiteral("<th><span>OCUPANTES</span></th>\r\n<tr>\r\n<th><a href=\"goroom.html?nodeid=554799\" "
                                        "rel=\"nofollow\">") +
                         name + QStringLiteral("</a></th>\r\n<td>2</td>\r\n</tr>\r\n</tbody>");
  const SearchRows rows = ParseSearchAnswer(ServerKind::Uol, SearchMode::Rooms, answer);
  ASSERT_EQ(rows.count, 1);
  // The page is built straight from the parsed rows, so no request to the service is made.
  search->Results()->Start(SearchPage(SearchMode::Rooms, {}, rows.Html()), false);
  ASSERT_TRUE(test::WaitUntil([&] { return search->Results()->Idle(); }));
  // The only handlers are the page's own three links; the table kept its shape.
  EXPECT_EQ(test::RunInBody(*search->Results(),
                            "Array.prototype.filter.call(document.querySelectorAll('*'), function (e) {"
                            "  return Array.prototype.some.call(e.attributes, function (a) { return /^on/i.test(a.name); });"
                            "}).length")
                .toInt(),
            3);
  // Two rows, the header and the one room, show that the name's "</td></tr>" did not split the
  // table.
  EXPECT_EQ(test::RunInBody(*search->Results(), "document.querySelectorAll('tr').length").toInt(), 2);

  // The favourites manager opens with the room in its fields.
  QString shownName, shownNode, shownServer;
  // The handler runs when the favourites manager opens as a modal dialog. It copies the fields and
  // cancels, so nothing is saved; managed turns true once it ran.
  const auto managed = test::WhenModal<TfPoly>([&](TfPoly& manager) {
    shownServer = manager.cbbServer->currentText();
    shownName = manager.feWord->text();
    shownNode = manager.feNodeID->text();
    manager.btCancel->click();
  });
  Click(search, 1, 2);
  ASSERT_TRUE(test::WaitUntil([&] { return *managed; }));
  // The name arrives whole; the frame's candidate drops only "&", as it does for every room.
  EXPECT_EQ(shownName, QString(name).remove(u'&'));
  EXPECT_EQ(shownNode, "554799");
  EXPECT_EQ(shownServer, "UOL");
}

TEST_F(SearchWindow, ServiceAndModeAreKeptInTheSettings) {
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Search::Server, 1);
    cfg.Write(Keys::Search::Mode, 1);
  }
  TfProcurar* search = Open();
  EXPECT_TRUE(search->UolButton()->isChecked());
  EXPECT_TRUE(search->PeopleRadio()->isChecked());
  search->BolButton()->setChecked(true);
  search->RoomsRadio()->setChecked(true);
  QPointer<QMdiSubWindow> window = frame->SearchWindow();
  window->close();
  // The settings are read back only after the subwindow is gone, when the test expects them saved.
  // The stored 2 and 2 then stand for BOL and Rooms.
  ASSERT_TRUE(test::WaitGone(window));
  {
    TXMLConfig cfg;
    EXPECT_EQ(cfg.Read(Keys::Search::Server), 2);
    EXPECT_EQ(cfg.Read(Keys::Search::Mode), 2);
  }
  search = Open();
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->BolButton()->isChecked());
  EXPECT_TRUE(search->RoomsRadio()->isChecked());
  // A freshly opened window with no search running has Cancelar off.
  EXPECT_FALSE(search->CancelButton()->isEnabled());
}

TEST_F(SearchWindow, AFailedRequestShowsItsErrorAndFindsNothing) {
  // The UOL search host is pointed at a closed port, so the request fails.
  SetHost(HostRole::UolSearch, QStringLiteral("127.0.0.1:") + QString::number(test::ClosedPort()));
  TfProcurar* search = Open();
  search->UolButton()->setChecked(true);  // whatever an earlier window kept in the settings
  QString shown;
  QTimer poll;
  // The error box is modal and would block the test. The timer polls every 20 ms, keeps the box's
  // text and accepts it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  poll.start(20);
  search->SearchButton()->click();
  EXPECT_TRUE(search->CancelButton()->isEnabled());
  // The click returns with the search under way: Cancelar is on and the status shows the start
  // message.
  EXPECT_EQ(search->StatusBand()->text(), "Iniciando a busca. Aguarde...");
  search->CancelButton()->click();
  EXPECT_EQ(search->StatusBand()->text(), "Busca cancelada.");
  // Cancelling does not end the search on the spot. The test waits for it to count as done, and by
  // then the error has been shown and the status reads as if nothing was found.
  ASSERT_TRUE(test::WaitUntil([&] { return search->SearchesDone() == 1; }));
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(search->StatusBand()->text(), "Não foi encontrada nenhuma corrêspondência à sua busca");
  EXPECT_FALSE(search->CancelButton()->isEnabled());
}

}  // namespace
}  // namespace zumbio
