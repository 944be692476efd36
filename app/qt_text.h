// The window's two text edges: Windows-1251 texts of the core shown as QString,
// and the operator's input (chosen paths, typed dates) handed back in Windows-1251.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace k19 {

QString ToQ(const std::string& cp1251);

// nullopt when the text holds a character that Windows-1251 cannot store.
std::optional<std::string> FromQ(const QString& text);

}  // namespace k19
