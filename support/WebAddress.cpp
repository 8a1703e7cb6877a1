#include "support/WebAddress.h"

namespace support {

QUrl webAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return {};
  // QUrl gives the scheme in lower case.
  if (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) return {};
  if (url.host().isEmpty()) return {};
  return url;
}

}  // namespace support
