#pragma once

#include "FileFormat.h"

#include <QString>

#include <optional>

namespace zolcfg {

// What zolcfg set takes for a line: value as its field takes it when the
// user types it and leaves the field, or nothing when the field cannot take
// it (why then says why, after the key: "takes 1 or 0"). current is the
// setting's value before. Where a keyboard's field would silently drop a
// character, set refuses the value instead.
std::optional<QString> typedValue(const zol::FormatLine& line, const QString& current,
                                  const QString& value, QString& why);

// Why a value set for a line may end up other than it was set, said after
// the key ("is set only on an enabled channel"); empty where it always stays.
QString mayNotStayReason(const zol::FormatLine& line);

} // namespace zolcfg
