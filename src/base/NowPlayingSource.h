#pragma once
// Where a now-playing title comes from: another desktop player (in the role
// Winamp had), the program's own media player, the now-playing plug-in.
// The frame's relay collects them; rooms announce them.

namespace zumbio {

enum class NowPlayingSource { Winamp = 0, ZumbioPlayer = 1, Plugin = 2 };
constexpr int kNowPlayingSources = 3;

}  // namespace zumbio
