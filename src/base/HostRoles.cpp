/*
 * Maps each host role to a host text. The constant kRoles gives every role its hosts.conf key,
 * default and group. Two value arrays share one mutex: g_file, filled from hosts.conf, and
 * g_local, built by SetLocalService. g_localActive picks which one Host reads, and an empty value
 * falls back to the default. Until LoadHostRoles runs, every role reads as its default. HostName,
 * HostPort and RoleAddress all derive from Host.
 */
#include "base/HostRoles.h"

#include <QFile>
#include <QMutex>
#include <array>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"

namespace zumbio {
namespace {

// Index casts a role to its position, so entries must stay in the enum's order; the array size
// comes from HostRole::Count.
constexpr std::array<HostRoleInfo, static_cast<size_t>(HostRole::Count)> kRoles = {{
    {HostRole::UolEntry, "UolEntry", "batepapo.uol.com.br", HostGroup::Uol},
    {HostRole::UolSend, "UolSend", "batepapo4.uol.com.br", HostGroup::Uol},
    {HostRole::UolStream, "UolStream", "batepapo4.uol.com.br", HostGroup::Stream},
    {HostRole::UolCode, "UolCode", "img.batepapo.uol.com.br", HostGroup::Uol},
    {HostRole::UolIcon, "UolIcon", "img.uol.com.br", HostGroup::Uol},
    {HostRole::UolPicture, "UolPicture", "imagem.uol.com.br", HostGroup::Uol},
    {HostRole::UolWebcam, "UolWebcam", "webcam.uol.com.br", HostGroup::Uol},
    {HostRole::UolLogin, "UolLogin", "acesso.uol.com.br", HostGroup::Login},
    {HostRole::VisitorLogin, "VisitorLogin", "visitante.acesso.uol.com.br", HostGroup::Login},
    {HostRole::UolProfile, "UolProfile", "perfil.uol.com.br", HostGroup::Uol},
    {HostRole::AvatarDomain, "AvatarDomain", ".avatar.uol.com.br", HostGroup::Text},
    {HostRole::UolPlus, "UolPlus", "mais.uol.com.br", HostGroup::Web},
    {HostRole::UolSearch, "UolSearch", "batepapo.uol.com.br", HostGroup::Uol},
    {HostRole::UolErrorDomain, "UolErrorDomain", "http://batepapo.uol.com.br", HostGroup::Text},
    {HostRole::UolRadio, "UolRadio", "radio.uol.com.br", HostGroup::Web},
    {HostRole::UolMailDomain, "UolMailDomain", "@uol.com.br", HostGroup::Text},
    {HostRole::BolEntry, "BolEntry", "batepapo.bol.uol.com.br", HostGroup::Bol},
    {HostRole::BolSend, "BolSend", "batepapo2.bol.uol.com.br", HostGroup::Bol},
    {HostRole::BolStream, "BolStream", "batepapo2.bol.uol.com.br", HostGroup::Stream},
    {HostRole::BolCode, "BolCode", "img.batepapo.bol.uol.com.br", HostGroup::Bol},
    {HostRole::BolIcon, "BolIcon", "img.bol.uol.com.br", HostGroup::Bol},
    {HostRole::BolWebcam, "BolWebcam", "webcam.bol.uol.com.br", HostGroup::Bol},
    {HostRole::BolSearch, "BolSearch", "batepapo.bol.uol.com.br", HostGroup::Bol},
    {HostRole::MakerChat, "MakerChat", "chat.zumbio.net", HostGroup::Maker},
    {HostRole::MakerSite, "MakerSite", "www.zumbio.net", HostGroup::Maker},
    {HostRole::MakerForum, "MakerForum", "forum.zumbio.net", HostGroup::Maker},
    {HostRole::MakerImage, "MakerImage", "img.zumbio.net", HostGroup::Maker},
    {HostRole::MakerMicroblog, "MakerMicroblog", "twitter.com/zumbio", HostGroup::Web},
    {HostRole::VideoSite, "VideoSite", "youtube.com", HostGroup::Text},
    {HostRole::LyricsSite, "LyricsSite", "letras.mus.br", HostGroup::Web},
    {HostRole::WebSearch, "WebSearch", "www.google.com", HostGroup::Web},
    {HostRole::Microblog, "Microblog", "twitter.com", HostGroup::Web},
}};

QMutex g_mutex;  // roles are read from worker threads too
std::array<QString, kRoles.size()> g_file;   // values from hosts.conf (or defaults)
std::array<QString, kRoles.size()> g_local;  // values under the local switch
bool g_localActive = false;

size_t Index(HostRole role) { return static_cast<size_t>(role); }

QString HostsFile() { return Folders::Config() + QStringLiteral("hosts.conf"); }

void ReadFile() {
  // Defaults are reset first, so a role absent from the file, or a reread, never keeps a stale
  // value.
  for (const auto& info : kRoles) g_file[Index(info.role)] = QString::fromLatin1(info.fallback);
  const QString path = HostsFile();
  // A missing file is written with every default and then left unread; g_file already holds those
  // defaults.
  if (!QFile::exists(path)) {
    QStringList lines{QStringLiteral("# Host behind each role of the chat service and of the maker's server."),
                      QStringLiteral("# Role=host or Role=host:port. Lines starting with # are ignored.")};
    for (const auto& info : kRoles)
      lines << QString::fromLatin1(info.key) + u'=' + QString::fromLatin1(info.fallback);
    WriteLines(path, lines);
    return;
  }
  const auto lines = ReadLines(path);
  // An unreadable file is logged, and the defaults set above stay.
  if (!lines) {
    LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível ler hosts.conf; usando os endereços padrão"));
    return;
  }
  for (const QString& raw : *lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype eq = line.indexOf(u'=');
    // Without "=" the index is -1 and left() returns the whole line, so the key is the entire line
    // and the value is empty. "UolSend=host:8080" gives key "UolSend" and value "host:8080".
    const QString key = line.left(eq).trimmed();
    const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    bool known = false;
    for (const auto& info : kRoles) {
      if (key == QLatin1String(info.key)) {
        // A known key with an empty value keeps the default and is not logged. Keys compare
        // case-sensitively.
        if (!value.isEmpty()) g_file[Index(info.role)] = value;
        known = true;
      }
    }
    // Both an unknown key and a line without "=" are logged.
    if (!known || eq < 0) LogLine(QStringLiteral("erro"), QStringLiteral("hosts.conf: linha ignorada: ") + line);
  }
}

}  // namespace

const HostRoleInfo& InfoOf(HostRole role) { return kRoles[Index(role)]; }

int LocalPortOffset(HostGroup group) {
  // With base port 9000, the Bol roles get host:9001 and the Web roles host:9004. Stream and Text
  // return 0, but SetLocalService never adds an offset for them.
  switch (group) {
    case HostGroup::Uol: return 0;
    case HostGroup::Bol: return 1;
    case HostGroup::Maker: return 2;
    case HostGroup::Login: return 3;
    case HostGroup::Web: return 4;
    case HostGroup::Stream:
    case HostGroup::Text: return 0;
  }
  return 0;
}

void SetLocalService(const QString& host, int basePort) {
  QMutexLocker lock(&g_mutex);
  // An empty host only clears the flag; g_local keeps its values, but Host reads g_file again.
  g_localActive = !host.isEmpty();
  if (!g_localActive) return;
  const QString uol = host + u':' + QString::number(basePort + LocalPortOffset(HostGroup::Uol));
  for (const auto& info : kRoles) {
    QString& value = g_local[Index(info.role)];
    switch (info.group) {
      // Stream roles get the bare host. Text roles keep their defaults unless they are overridden
      // below.
      case HostGroup::Stream: value = host; break;
      case HostGroup::Text: value = QString::fromLatin1(info.fallback); break;
      default: value = host + u':' + QString::number(basePort + LocalPortOffset(info.group)); break;
    }
  }
  // Texts matched inside the service's pages follow the local service too.
  g_local[Index(HostRole::AvatarDomain)] = QStringLiteral(".avatar.localhost:") +
                                           QString::number(basePort + LocalPortOffset(HostGroup::Web));
  g_local[Index(HostRole::UolErrorDomain)] = QStringLiteral("http://") + uol;
  g_local[Index(HostRole::VideoSite)] = QStringLiteral("video.localhost:") +
                                        QString::number(basePort + LocalPortOffset(HostGroup::Web));
  // The webcam action's address puts "i" + a number in front of the host name.
  g_local[Index(HostRole::UolWebcam)] = QStringLiteral("webcam.localhost:") +
                                        QString::number(basePort + LocalPortOffset(HostGroup::Uol));
  g_local[Index(HostRole::BolWebcam)] = QStringLiteral("webcam.localhost:") +
                                        QString::number(basePort + LocalPortOffset(HostGroup::Bol));
}

bool LocalServiceActive() {
  QMutexLocker lock(&g_mutex);
  return g_localActive;
}

void LoadHostRoles() {
  {
    QMutexLocker lock(&g_mutex);
    // The file is read under the lock; SetLocalService then takes the lock again on its own.
    ReadFile();
  }
  const QString env = qEnvironmentVariable("ZUMBIO_LOCAL_SERVICE");
  // With no variable set, the local switch is left as it was.
  if (env.isEmpty()) return;
  // Only the last colon splits host from port, so a host text may contain colons.
  const qsizetype colon = env.lastIndexOf(u':');
  bool ok = false;
  const int port = colon < 0 ? 0 : env.mid(colon + 1).toInt(&ok);
  // colon == 0 rejects an empty host. With the largest offset of 4, the ceiling of 65530 keeps
  // every port at or below 65534.
  if (colon <= 0 || !ok || port <= 0 || port > 65530) {
    LogLine(QStringLiteral("erro"), QStringLiteral("ZUMBIO_LOCAL_SERVICE deve ser HOST:PORTA; ignorado: ") + env);
    return;
  }
  SetLocalService(env.left(colon), port);
}

QString Host(HostRole role) {
  QMutexLocker lock(&g_mutex);
  const QString& value = g_localActive ? g_local[Index(role)] : g_file[Index(role)];
  // An empty value, for example one set by SetHost(role, ""), reads as the role's default.
  return value.isEmpty() ? QString::fromLatin1(InfoOf(role).fallback) : value;
}

QString HostName(HostRole role) {
  const QString host = Host(role);
  // The split is at the last colon. "host:8080" gives "host" and port 8080; a port that does not
  // parse gives 0.
  const qsizetype colon = host.lastIndexOf(u':');
  return colon < 0 ? host : host.left(colon);
}

int HostPort(HostRole role) {
  const QString host = Host(role);
  const qsizetype colon = host.lastIndexOf(u':');
  return colon < 0 ? 0 : host.mid(colon + 1).toInt();
}

QString RoleAddress(HostRole role, const QString& path) {
  // The flag and the host are read under separate locks.
  const QString scheme = LocalServiceActive() ? QStringLiteral("http://") : QStringLiteral("https://");
  return scheme + Host(role) + u'/' + path;
}

void SetHost(HostRole role, const QString& value) {
  // Only the active array changes, and only in memory; switching the local service on or off shows
  // the other array's value.
  QMutexLocker lock(&g_mutex);
  (g_localActive ? g_local : g_file)[Index(role)] = value;
}

}  // namespace zumbio
