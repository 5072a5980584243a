// The theme menus that ship, the local chat service's listing pages and the
// room list's readers agree: every theme of "uol.zmb" and "bol.zmb" is listed
// by the service in its kind, every room of the service is listed by a theme,
// and the head counts are the rooms' people, following entries and exits.
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "common/LocalChatService.h"
#include "datafiles/EngineDefinitions.h"
#include "datafiles/RoomMenuFile.h"
#include "entry/RoomList.h"
#include "net/Workers.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// One leaf theme of a shipped menu: the server kind its item kind maps to, the nodeid taken from
// the item's tag, and its caption for failure messages.
struct MenuTheme {
  ServerKind mode;
  QString nodeId, caption;
};

// Walks the menu tree depth first. Only leaves whose kind ThemeModeOfKind maps to a mode become
// themes, and recursing into an empty children list adds nothing.
void CollectThemes(const std::vector<RoomMenuItem>& items, std::vector<MenuTheme>& out) {
  for (const RoomMenuItem& item : items) {
    if (item.children.empty()) {
      if (const auto mode = ThemeModeOfKind(item.kind)) out.push_back({*mode, item.tag, item.caption});
    }
    CollectThemes(item.children, out);
  }
}

// Themes from both shipped menu files in the program folder, uol.zmb first, in menu order.
std::vector<MenuTheme> ShippedThemes() {
  std::vector<MenuTheme> themes;
  for (const char* file : {"uol.zmb", "bol.zmb"})
    CollectThemes(LoadRoomMenu(Folders::Program() + QLatin1String(file)).items, themes);
  return themes;
}

// The kind prefix the service uses in its room keys, so a listing row can be looked up in Rooms();
// every kind other than Bol and Classic maps to "uol".
const char* KindName(ServerKind mode) {
  return mode == ServerKind::Bol ? "bol" : mode == ServerKind::Classic ? "cla" : "uol";
}

class RoomListServiceTest : public ::testing::Test {
 protected:
  // One service serves the whole suite, with quiet bots and a fixed seed so rooms and occupants
  // are the same on every run. A failed start is stored in started_ and reported by each test's
  // SetUp rather than here.
  static void SetUpTestSuite() {
    service_ = new test::LocalChatService({QStringLiteral("--bots"), QStringLiteral("quiet"), QStringLiteral("--seed"),
                                           QStringLiteral("7")});
    started_ = service_->Start();
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started_) << service_->Error().toStdString();
    // Points the program's hosts at the local service for one test; TearDown clears them with an
    // empty host and zero.
    SetLocalService(service_->Host(), service_->Base());
  }
  void TearDown() override { SetLocalService({}, 0); }

  // The listing of a theme, fetched by a room-list worker and read by the
  // reader of the mode the worker carried back.
  static RoomListing Fetch(ServerKind mode, const QString& nodeId) {
    const RoomListRequest request = ListingRequest(mode, nodeId);
    QObject receiver;
    std::optional<RoomListing> listing;
    // The worker hands back the mode it was given as an int, and the page is read with that
    // carried mode. A mode lost on the way therefore shows up as a mode mismatch in the listing.
    new TSalaTh(Host(request.host), request.path, static_cast<int>(mode), &receiver,
                [&](int carried, const QString& page) {
                  // The reader uses the built-in definitions, never an engine file.
                  listing = ParseRoomList(ServerKindFromInt(carried), page, ParseEngineText({}));
                });
    // If no answer arrives, the failure names the theme and an empty listing is returned, so the
    // caller's checks still run.
    EXPECT_TRUE(test::WaitUntil([&] { return listing.has_value(); })) << nodeId.toStdString();
    return listing.value_or(RoomListing());
  }
  // The service's rooms by kind and NodeID.
  static QMap<QString, QJsonObject> Rooms() {
    QMap<QString, QJsonObject> rooms;
    // A key looks like "uol/554710": the service's kind, a slash and its numeric nodeid, the same
    // shape the first test builds from a row.
    for (const QJsonValue& room : service_->Control("GET", "/rooms").array())
      rooms.insert(room["kind"].toString() + u'/' + QString::number(room["nodeid"].toInt()), room.toObject());
    return rooms;
  }

  static inline test::LocalChatService* service_ = nullptr;
  static inline bool started_ = false;
};

TEST_F(RoomListServiceTest, EveryShippedThemeListsTheServicesRoomsOfItsKind) {
  const std::vector<MenuTheme> themes = ShippedThemes();
  // A floor on the theme count, so an empty or unreadable menu file cannot pass with nothing
  // checked.
  ASSERT_GT(themes.size(), 25u);
  const QMap<QString, QJsonObject> rooms = Rooms();
  QSet<QString> listed;
  int subscribers = 0, empty = 0, busy = 0;
  for (const MenuTheme& theme : themes) {
    const std::string what = theme.caption.toStdString() + " " + theme.nodeId.toStdString();
    const RoomListing listing = Fetch(theme.mode, theme.nodeId);
    EXPECT_EQ(listing.mode, theme.mode) << what;
    subscribers += listing.subscribersTheme;
    empty += listing.emptyTheme;
    // A theme without rows must be flagged as empty; otherwise its listing was not read.
    EXPECT_TRUE(!listing.rows.empty() || listing.emptyTheme) << what << ": no rooms";
    for (const RoomRow& row : listing.rows) {
      const QString key = QLatin1String(KindName(theme.mode)) + u'/' + row.nodeId;
      ASSERT_TRUE(rooms.contains(key)) << what << ": " << key.toStdString();
      const QJsonObject room = rooms[key];
      EXPECT_EQ(row.name, room["name"].toString()) << what;
      // The people column must equal the number of occupants the service reports for that room.
      EXPECT_EQ(row.people.toInt(), room["occupants"].toArray().size()) << what << " " << row.name.toStdString();
      busy += row.people.toInt() > 0;
      listed.insert(key);
    }
  }
  // With this seed, two listings are subscribers' themes and one listing is an empty theme.
  EXPECT_EQ(subscribers, 2);
  EXPECT_EQ(empty, 1);
  EXPECT_GT(busy, 0) << "the quiet bots sit in the lively rooms";
  // The reverse check: every room the service holds must have been reached through some theme.
  for (const QString& key : rooms.keys())
    EXPECT_TRUE(listed.contains(key)) << key.toStdString() << " is in no theme of the menus";
}

TEST_F(RoomListServiceTest, HeadCountsFollowEntriesAndExits) {
  auto peopleIn = [](ServerKind mode, const char* theme, const QString& nodeId) {
    for (const RoomRow& row : Fetch(mode, QLatin1String(theme)).rows)
      if (row.nodeId == nodeId) return row.people.toInt();
    // -1 marks a room absent from its theme, which the assertion below rejects.
    return -1;
  };
  // One room per kind, paired with the theme that lists it; the last case is a second Uol theme.
  const struct {
    ServerKind mode;
    const char* theme;
    int nodeId;
  } cases[] = {{ServerKind::Uol, "310101", 554714}, {ServerKind::Bol, "440101", 354742},
               {ServerKind::Classic, "360104", 454760}, {ServerKind::Uol, "350101", 554780}};
  for (const auto& c : cases) {
    const QString node = QString::number(c.nodeId);
    const int before = peopleIn(c.mode, c.theme, node);
    ASSERT_GE(before, 0) << c.theme;
    // Two entries raise the count by two and one exit lowers it by one. The closing exit returns
    // the room to its start, since the service is shared by the later cases and tests.
    for (const char* nick : {"entra1", "entra2"})
      service_->Control("POST", "/inject?type=entry&nodeid=" + node.toLatin1() + "&nick=" + nick);
    EXPECT_EQ(peopleIn(c.mode, c.theme, node), before + 2) << c.theme;
    service_->Control("POST", "/inject?type=exit&nodeid=" + node.toLatin1() + "&nick=entra1");
    EXPECT_EQ(peopleIn(c.mode, c.theme, node), before + 1) << c.theme;
    service_->Control("POST", "/inject?type=exit&nodeid=" + node.toLatin1() + "&nick=entra2");
  }
}

TEST_F(RoomListServiceTest, AnUnknownThemeListsNothing) {
  for (ServerKind mode : {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic}) {
    // An unknown nodeid gives neither rows nor the empty-theme flag, which tells it apart from a
    // theme that exists but has no rooms.
    const RoomListing listing = Fetch(mode, QStringLiteral("999999"));
    EXPECT_TRUE(listing.rows.empty());
    EXPECT_FALSE(listing.emptyTheme);
  }
  // A BOL theme asked of the UOL host is unknown there.
  EXPECT_TRUE(Fetch(ServerKind::Uol, QStringLiteral("410101")).rows.empty());
}

}  // namespace
}  // namespace zumbio
