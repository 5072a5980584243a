#pragma once
// GStreamer's MIDI decoder (fluiddec) loads, whole and for every song, the
// first soundfont it finds in "sounds/sf2/" below the system's data folders.
// Debian's FluidR3 General MIDI soundfont weighs 140 MB: half a second or
// more before a song starts and that much memory while it plays. When the
// small General MIDI soundfont TimGM6mb is installed, the program puts a
// folder of its own, holding only that soundfont, first in XDG_DATA_DIRS.
// It runs before the application object, which is when the data folders are
// read once for the whole process.
#include <QString>

namespace zumbio {

// The soundfont the program prefers, where its package installs it.
inline constexpr const char* kLightSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// `runtimeFolder`: where the program's soundfont folder may be made. True
// when the light soundfont is preferred from now on.
bool PreferLightSoundfont(const QString& runtimeFolder);

}  // namespace zumbio
