#include "QuotedText.h"

namespace quoted {
namespace {

// The C0 controls U+0000 to U+001F and DEL, U+007F.
bool needsEscape(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The value of one hexadecimal digit in either letter case, or -1 for any other character.
// encode() writes upper case only, but a hand-edited lower-case escape still reads.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString encode(QStringView text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    // Two more for the quotes; escapes make the string grow past this.
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate is written as it stands only as half of a pair; a lone
        // one has no UTF-8 form and would come back as U+FFFD.
        const bool pairStart =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const bool pairEnd = c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate();
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (needsEscape(c) || (c.isSurrogate() && !pairStart && !pairEnd)) {
            const char16_t u = c.unicode();
            out += QLatin1StringView("\\u");
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(hex[(u >> shift) & 0xf]);
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

std::optional<QString> decode(QStringView value)
{
    // A lone `"` fails here too, because its one quote cannot be both the opening and the closing
    // quote.
    if (value.size() < 2 || value.front() != u'"' || value.back() != u'"')
        return std::nullopt;
    const QStringView inner = value.sliced(1, value.size() - 2);
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c == u'"')
            return std::nullopt; // bare: the text ended before the end of the value
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == inner.size())
            return std::nullopt; // the closing quote was escaped
        const QChar escaped = inner.at(i);
        if (escaped == u'"' || escaped == u'\\') {
            out += escaped;
        } else if (escaped == u'u') {
            char16_t code = 0;
            // There must be exactly four digits. A short or non-hex run refuses the whole value,
            // so nothing is half decoded.
            for (int k = 1; k <= 4; ++k) {
                if (i + k >= inner.size())
                    return std::nullopt;
                const int digit = hexDigit(inner.at(i + k));
                if (digit < 0)
                    return std::nullopt;
                code = char16_t(code * 16 + digit);
            }
            out += QChar(code);
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// A refused value keeps its quotes. `"abc` comes back as `"abc`.
QString read(QStringView value)
{
    if (std::optional<QString> text = decode(value))
        return *text;
    return value.toString();
}

} // namespace quoted
