#pragma once
// The pages of the transparent background wizard's preview: the
// instructions shown first, and one message line drawn the way a room draws
// it, on the room's background with the new picture behind the message.
#include <QString>

namespace zumbio {

// What the preview takes from the room's look: the background picture as a
// file address (empty: none), the body's font name and font colour.
struct PreviewLook {
  QString background;
  QString fontName;
  QString fontColour;
};

// The look as saved in the settings (section "HTML").
PreviewLook SavedPreviewLook();

QString PngInstructionsPage();

// pictureAddress: where the page finds the new picture.
QString PngPreviewPage(const PreviewLook& look, const QString& pictureAddress);

}  // namespace zumbio
