#pragma once

#include <QString>

namespace zol {

// True when ip is a dotted IPv4 address text the device accepts: four parts
// of one to three digits, each 0 to 255, joined by single dots; "0.0.0.0"
// itself is refused.
bool isGoodAddress(const QString& ip);

} // namespace zol
