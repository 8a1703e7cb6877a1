#include "app/HistoryLocation.h"

#include <QStandardPaths>

namespace app {

std::string defaultHistoryFile() {
  // The generic location with the program's own name, whatever name the running
  // executable has.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return (data + QStringLiteral("/mivex/game-history.tsv")).toStdString();
}

}  // namespace app
