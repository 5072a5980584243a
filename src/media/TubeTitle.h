#pragma once
// What the video player makes of a video link and of the video site's page:
// the watch path and link of a "/v/" address, the title found in the page,
// and the tab's caption for it. The site's host is the VideoSite role.
#include <QString>

namespace zumbio {

// The user agent the title request sends (the site answered this browser
// with the page that carries the title meta element).
inline constexpr char kTubeTitleAgent[] =
    "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.1; WOW64; Trident/5.0; SLCC2; .NET CLR 2.0.50727; "
    ".NET CLR 3.5.30729; .NET CLR 3.0.30729; Media Center PC 6.0; BRI/2; InfoPath.3; .NET4.0C)";

// "/watch?v=" + the text after the first "/v/" of the link (nothing after
// it, or no "/v/" at all, gives an empty id).
QString TubeWatchPath(const QString& link);
// "http://" + the video site's host + the watch path.
QString TubeWatchLink(const QString& watchPath);

// The title of a video page, as the request gave it (one character per
// byte): the first <meta name="title" content="..."> (letter case ignored)
// up to its first '">', with "&amp;", "&quot;" and "&#39;" decoded and the
// bytes then read as UTF-8; "Untitled" when there is none or it is empty.
QString TubeTitleFromPage(const QString& page);

// The tab's caption: the title whole up to 35 characters, else its first 35
// and "..." (a pair of surrogates is never cut in two).
QString TubeTabCaption(const QString& title);

}  // namespace zumbio
