#pragma once

#include <QImage>

namespace r08 {

class TFDConnection;

// The logo of the connection's current company, or a null image when there
// is none or anything fails on the way (no connection included).
QImage GetLogotipoEmpresa(TFDConnection* connection);

} // namespace r08
