#pragma once
// The chat service's hosts are addressed by role, never by name: every
// request names its role and the host behind it comes from here.
//
// The names live in "hosts.conf" in the configuration folder (written with
// the defaults when missing; one "Role=host[:port]" line per role). The local
// chat service switch (command line --local-service HOST:PORT or the
// environment variable ZUMBIO_LOCAL_SERVICE=HOST:PORT) points every role at
// the local service instead: each group of roles gets its own port, counted
// from PORT as LocalPortOffset() says, and the stream roles get the bare host
// (their port comes from the room page). Roles whose host name gets a prefix
// or is matched inside pages (the video site, the webcam hosts, the avatar
// domain) get names below "localhost", which resolve to the loopback address.
#include <QString>

namespace zumbio {

enum class HostRole {
  // UOL and the classic UOL chat share these.
  UolEntry,        // room lists, entry page, spy page
  UolSend,         // entry post, room page, send endpoint
  UolStream,       // the listen and spy streams (port from the room page)
  UolCode,         // security-code picture and sound
  UolIcon,         // the service's message icons
  UolPicture,      // the service's picture host inside messages
  UolWebcam,       // private video rooms
  UolLogin,        // subscriber login (TLS)
  VisitorLogin,    // UOL+ login for accounts outside UOL (TLS)
  UolProfile,      // profile pages
  AvatarDomain,    // domain of the profile pictures: "http://" + id + AvatarDomain + "/avatar.jpg"
  UolPlus,         // UOL+ home page
  UolSearch,       // people and room search
  UolErrorDomain,  // domain in front of "/erro.jhtm?erro=15"
  UolRadio,        // web radio station pages
  UolMailDomain,   // text that marks a UOL mail address
  // BOL.
  BolEntry,
  BolSend,
  BolStream,
  BolCode,
  BolIcon,
  BolWebcam,
  BolSearch,
  // The maker's server and the sites the program links to.
  MakerChat,   // spam list, announcements
  MakerSite,   // site, engine file
  MakerForum,
  MakerImage,  // logo pictures
  MakerMicroblog,
  VideoSite,   // the video site's domain (video links)
  LyricsSite,
  WebSearch,   // "/search?q=" of the body menu
  Microblog,   // the microblog service
  Count
};

enum class HostGroup { Uol, Bol, Maker, Login, Web, Stream, Text };

struct HostRoleInfo {
  HostRole role;
  const char* key;        // name in hosts.conf
  const char* fallback;   // default host name
  HostGroup group;
};

const HostRoleInfo& InfoOf(HostRole role);

// The host of a role: "name" or "name:port".
QString Host(HostRole role);
// The name without a port, and the port (0 when none was given).
QString HostName(HostRole role);
int HostPort(HostRole role);

// Reads hosts.conf (writing it with the defaults when missing) and then the
// local service switch from the environment. Called once at start; safe to
// call again (tests).
void LoadHostRoles();

// Points every role at the local chat service (see above); an empty host
// turns the switch off and restores the file's values.
void SetLocalService(const QString& host, int basePort);
bool LocalServiceActive();

// Port of a group on the local service, counted from its base port.
int LocalPortOffset(HostGroup group);

// An address on the host of a role (the maker's sites and the pages the
// program links to): "https://host/" + path, or plain http while the local
// chat service stands in for the hosts.
QString RoleAddress(HostRole role, const QString& path = {});

// For tests: set one role directly.
void SetHost(HostRole role, const QString& value);

}  // namespace zumbio
