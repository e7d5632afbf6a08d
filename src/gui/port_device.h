// The device a port number stands for, as the window's port options show it.
#pragma once

#include <QString>

namespace tess::gui {

// TESSALORAN_COM<n> when set, else /dev/ttyS<n-1>.
QString PortDeviceName(int port);

}  // namespace tess::gui
