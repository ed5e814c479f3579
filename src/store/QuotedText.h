#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Texts of any kind in an INI file, kept exactly: the file service trims
// values and ends them at a line break, so a text that must come back as it
// was typed (blanks around it, quotes, backslashes, line breaks, any script)
// is written in double quotes with these escapes:
//   \"  a double quote       \\  a backslash
//   \uXXXX  a control character (below U+0020, and U+007F) or a lone
//           surrogate, as four hexadecimal digits
// Everything else is written as it is, as UTF-8.
namespace quoted {

QString encode(QStringView text);

// The text of a value written by encode(); nothing for a value that starts
// with a double quote but is not such a text (no closing quote, an unknown
// escape, a quote left bare inside).
std::optional<QString> decode(QStringView value);

// What a value means where a person may have written it by hand: a quoted
// text as decode() reads it, anything else as it stands.
QString read(QStringView value);

} // namespace quoted
