/*
 * Looks in the environment first, where an empty variable counts as unset, then counts down by
 * one: port 1 becomes /dev/ttyS0.
 */
#include "gui/port_device.h"

#include <QtGlobal>

namespace tess::gui {

QString PortDeviceName(int port) {
  const QByteArray variable = "TESSALORAN_COM" + QByteArray::number(port);
  const QString named = qEnvironmentVariable(variable.constData());
  if (!named.isEmpty()) {
    return named;
  }
  return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

}  // namespace tess::gui
