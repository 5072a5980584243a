#pragma once
// Shared by the body tests: texts shown as text in failures, the program
// folder and hosts the expected markup names, and room events as the stream
// parsers fill them.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "common/QStringPrinter.h"
#include "room/RoomEvent.h"

namespace zumbio::test {

// A fixed program folder and host names, restored afterwards.
class BodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::SetProgramFolder("/opt/zumbio/");
    for (const auto& [role, host] : kHosts) SetHost(role, host);
  }
  void TearDown() override {
    Folders::SetProgramFolder(QString());
    for (const auto& [role, host] : kHosts) SetHost(role, QString());
  }

 private:
  static inline const std::pair<HostRole, const char*> kHosts[] = {
      {HostRole::UolPicture, "fotos.uol.example"}, {HostRole::UolIcon, "icones.uol.example"},
      {HostRole::BolIcon, "icones.bol.example"},   {HostRole::UolProfile, "perfil.uol.example"},
      {HostRole::AvatarDomain, ".avatar.uol.example"}, {HostRole::VideoSite, "video.example"},
      {HostRole::MakerSite, "site.zumbio.example"}, {HostRole::MakerForum, "forum.zumbio.example"},
      {HostRole::MakerImage, "img.zumbio.example"},
  };
};

// A public message "fala para Todos" of kind `kind` from Ana, as parsed.
inline RoomEvent Message(ServerKind kind, const QString& text = "oi gente") {
  RoomEvent e;
  e.server = kind;
  e.Time = "12:00";
  e.SenderBlock = "<font color=\"#FF0000\">Ana</font>";
  e.SenderColor = "#FF0000";
  e.Sender = "Ana";
  e.Action = "fala para";
  e.Target = "Todos";
  e.Text = text;
  e.MessageCell = kind == ServerKind::Classic ? text : QString();
  return e;
}

}  // namespace zumbio::test
