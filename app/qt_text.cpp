// Conversions between the core's Windows-1251 texts and Qt's strings.
#include "app/qt_text.h"

#include "platform/cp1251.h"

namespace k19 {

QString ToQ(const std::string& cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

std::optional<std::string> FromQ(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

}  // namespace k19
