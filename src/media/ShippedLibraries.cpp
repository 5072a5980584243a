/*
 * Lists the libraries shown with name, version, licence and a list of strings, which is empty for
 * some entries. Qt, Chromium, libcurl and libpng report their version at run time, and TagLib's
 * comes from its compile-time macros. The other entries have no version.
 */
#include "media/ShippedLibraries.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <curl/curl.h>
#include <taglib/taglib.h>
#include <png.h>

namespace zumbio {

QList<ShippedLibrary> ShippedLibraries() {
  // curl may return a null pointer, in which case its version is left empty.
  const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
  return {
      {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral("GNU LGPL 3.0"),
       {QStringLiteral("libQt6")}},
      {QStringLiteral("Chromium (no Qt WebEngine)"), QString::fromLatin1(qWebEngineChromiumVersion()),
       QStringLiteral("BSD 3-Clause e outras"), {}},
      {QStringLiteral("libcurl"), curl ? QString::fromLatin1(curl->version) : QString(),
       QStringLiteral("curl (do tipo MIT)"), {QStringLiteral("libcurl")}},
      {QStringLiteral("libpng"), QString::fromLatin1(png_get_libpng_ver(nullptr)), QStringLiteral("libpng (PNG Reference Library License)"),
       {QStringLiteral("libpng")}},
      {QStringLiteral("QtKeychain"), QString(), QStringLiteral("BSD 2-Clause"), {QStringLiteral("libqt6keychain")}},
      {QStringLiteral("libxcb, xcb-util-keysyms"), QString(), QStringLiteral("MIT/X11"),
       {QStringLiteral("libxcb")}},
      {QStringLiteral("libX11, libXss"), QString(), QStringLiteral("MIT/X11"),
       {QStringLiteral("libX11"), QStringLiteral("libXss")}},
      // The media player reads the songs' tags with it.
      {QStringLiteral("TagLib"),
       QStringLiteral("%1.%2.%3").arg(TAGLIB_MAJOR_VERSION).arg(TAGLIB_MINOR_VERSION).arg(TAGLIB_PATCH_VERSION),
       QStringLiteral("GNU LGPL 2.1 ou MPL 1.1"), {QStringLiteral("libtag")}},
      // Qt Multimedia plays sounds, songs and MIDI through it at run time; the
      // MIDI songs through FluidSynth and a General MIDI soundfont.
      {QStringLiteral("FluidSynth (no GStreamer)"), QString(), QStringLiteral("GNU LGPL 2.1 ou posterior"), {}},
      {QStringLiteral("GStreamer"), QString(), QStringLiteral("GNU LGPL 2.1 ou posterior"), {}},
  };
}

}  // namespace zumbio
