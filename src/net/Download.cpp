/*
 * Fetches an address whole into memory through one CurlTransfer, then either writes the bytes to a
 * file or appends them to a caller's buffer; the two paths differ only in agent, no-cache header
 * and destination.
 */
#include "net/Download.h"

#include "base/CodePage.h"
#include "base/FileTrouble.h"
#include "base/TextFile.h"
#include "net/CurlTransfer.h"
#include "net/UserAgent.h"

namespace zumbio {
namespace {

bool Fetch(const QString& address, const char* agent, bool noCache, QByteArray& bytes) {
  CurlTransfer transfer(UrlBytes(address));
  if (!transfer.Valid()) return false;
  curl_easy_setopt(transfer.Handle(), CURLOPT_USERAGENT, agent);
  if (noCache) transfer.AddHeader("Pragma: no-cache");
  const TransferResult result = transfer.Perform(&bytes);
  // An error page or a cut answer fails here just as a failed connection does, so neither caller
  // ever keeps partial bytes.
  return result.code == CURLE_OK && result.answered && result.status < 400;
}

}  // namespace

bool DownloadToFile(const QString& address, const QString& fileName) {
  QByteArray bytes;
  if (!Fetch(address, kDownloadFileAgent, false, bytes)) return false;
  if (WriteFileAtomically(fileName, bytes)) return true;
  ReportSaveFailure(fileName, QStringLiteral("não foi possível gravar ") + fileName +
                                  QStringLiteral("; confira o espaço livre e as permissões da pasta."));
  return false;
}

bool DownloadToStream(const QString& address, QByteArray& stream) {
  QByteArray bytes;
  if (!Fetch(address, ToAnsi(ApplicationUserAgent()).constData(), true, bytes)) return false;
  stream += bytes;
  return true;
}

}  // namespace zumbio
