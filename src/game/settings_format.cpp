#include "game/settings_format.h"

#include "platform/whole_file.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace kvr {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ---- writing -------------------------------------------------------------------

// A key or section name: letters, digits and "_-." as they are, '/' as '\', any other
// character as %XX, or %UXXXX beyond Latin-1.
void appendKey(QStringView key, QByteArray& out) {
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch / 16];
            out += kHexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(ch >> shift) & 0xF];
        }
    }
}

// One string value: control characters, quotes and backslashes escaped, UTF-8 otherwise (a
// Qt value text, "@ByteArray(...)", "@Variant(...)" or "@DateTime(...)", keeps Latin-1
// escaped instead), and the whole in quotes when it holds ';' ',' '=' or starts or ends
// with a space. The characters go one by one through one UTF-8 encoder, so that a
// surrogate pair split by an escape still makes one character, and a lone one a U+FFFD.
void appendString(const QString& text, QByteArray& out) {
    const bool utf8 = !text.startsWith(QLatin1String("@ByteArray(")) && !text.startsWith(QLatin1String("@Variant(")) &&
                      !text.startsWith(QLatin1String("@DateTime("));
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;  // "\x1" followed by "2" would read as "\x12"
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
            case '\0': out += "\\0"; escapeNextIfDigit = true; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\':
                out += '\\';
                out += char(ch);
                break;
            default:
                if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                    out += "\\x" + QByteArray::number(ch, 16);
                    escapeNextIfDigit = true;
                } else if (utf8) {
                    out += encoder.encode(QStringView(&qch, 1));
                } else {
                    out += char(ch);
                }
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The text one value, or one item of a list, stands for in the file: a string that starts
// with '@' gets a second one (a single '@' starts a typed value), one that holds a NUL
// becomes "@String(...)", no value "@Invalid()", bytes "@ByteArray(...)"; a typed value
// kept from the file (bytes that start with '@') is its own text.
QString valueText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return bytes.startsWith('@') ? QString::fromUtf8(bytes)
                                         : QLatin1String("@ByteArray(") + QString::fromLatin1(bytes) + QLatin1Char(')');
        }
        default: {
            const QString text = value.toString();
            if (text.contains(QChar::Null)) return QLatin1String("@String(") + text + QLatin1Char(')');
            return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
        }
    }
}

void appendValue(const QVariant& value, QByteArray& out) {
    const bool list = value.typeId() == QMetaType::QStringList ||
                      (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        appendString(valueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) out += "@Invalid()";  // an empty list, told apart from a list of one empty text
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        appendString(valueText(items[i]), out);
    }
}

bool writeSettingsFile(QIODevice& device, const QSettings::SettingsMap& values) {
    return writeWhole(device, settingsFileText(values));
}

// ---- reading -------------------------------------------------------------------
//
// The text is read as QSettings reads its INI files, step for step, so that a file reads
// the same whichever of the two wrote it or an editor touched it; see the header for the
// few places where it reads differently.

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One line of the text from `pos` on: blanks and line breaks before it skipped, running to
// a line break or a ';' outside quotes. A '"' opens or closes quotes, within which a line
// break does not end the line; a '\' takes the next character along (a CR LF or LF CR as
// one); a ';' that starts a line makes it a comment, skipped with the blanks after it.
// `equals` is the line's first '=' outside quotes, or -1. False when no line is left.
// Unlike QSettings, a quote never closed ends at the first line break after it, instead of
// taking the rest of the text into its line.
bool nextLine(QByteArrayView text, qsizetype& pos, qsizetype& lineStart, qsizetype& lineLength, qsizetype& equals) {
    const qsizetype size = text.size();
    bool inQuotes = false;
    qsizetype breakInQuotes = -1;  // the first line break since the quote last opened
    equals = -1;
    lineStart = pos;
    while (lineStart < size && isLineSpace(text[lineStart])) ++lineStart;
    qsizetype i = lineStart;
    bool ended = false;
    while (i < size && !ended) {
        const char ch = text[i++];
        switch (ch) {
            case '=':
                if (!inQuotes && equals < 0) equals = i - 1;
                break;
            case '\n':
            case '\r':
                if (i == lineStart + 1) {
                    ++lineStart;
                } else if (!inQuotes) {
                    --i;
                    ended = true;
                } else if (breakInQuotes < 0) {
                    breakInQuotes = i - 1;
                }
                break;
            case '\\':
                if (i < size) {
                    const char next = text[i++];
                    if (i < size && ((next == '\n' && text[i] == '\r') || (next == '\r' && text[i] == '\n'))) ++i;
                }
                break;
            case '"':
                inQuotes = !inQuotes;
                breakInQuotes = -1;
                break;
            case ';':
                if (i == lineStart + 1) {
                    while (i < size && text[i] != '\n' && text[i] != '\r') ++i;
                    while (i < size && isLineSpace(text[i])) ++i;
                    lineStart = i;
                } else if (!inQuotes) {
                    --i;
                    ended = true;
                }
                break;
            default: break;
        }
    }
    if (!ended && inQuotes && breakInQuotes >= 0) i = breakInQuotes;
    pos = i;
    lineLength = i - lineStart;
    return lineLength > 0;
}

// A key or section name as appendKey wrote it; a '%' that starts no escape stands for itself.
QString keyFromText(QByteArrayView text) {
    const QString decoded = QString::fromUtf8(text);
    QString key;
    key.reserve(decoded.size());
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded.at(i);
        if (ch == QLatin1Char('\\')) {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('%') || i == decoded.size() - 1) {
            key += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits <= decoded.size() ? decoded.sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

void chopTrailingBlanks(QString& s, qsizetype limit) {
    qsizetype n = s.size();
    while (n > limit && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QLatin1Char('\t'))) --n;
    s.truncate(n);
}

// A value's text undone: leading blanks skipped, unquoted trailing blanks dropped, escapes
// undone, quotes removed; an unquoted comma splits it into a list. The bytes between the
// escapes, quotes and commas go through one UTF-8 decoder, so that the value decodes as
// one piece (a byte-order mark only at its very start is dropped, a sequence cut at its
// end is dropped). Returns the items of a list, or the one text.
QStringList unescapedValue(QByteArrayView text, bool& isList) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString current;
    QStringList items;
    isList = false;
    bool inQuotes = false;
    bool quoted = false;  // the current item had quotes: its trailing blanks stay
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    qsizetype chopLimit = 0;  // what an escape, a quote or a comma left stays, blanks too
    bool chop = true;         // a value ending in a lone "\" or "\x" keeps its trailing blanks
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\\') {
            ++i;
            if (i >= text.size()) {
                chop = false;
                break;
            }
            const char e = text[i++];
            static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                   {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                   {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            if (e == 'x' && i >= text.size()) {
                chop = false;
                break;
            }
            const auto named = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                            [e](const char(&code)[2]) { return code[0] == e; });
            const bool hex = e == 'x' && isHexDigit(char32_t(uchar(text[i])));
            const bool octal = e >= '0' && e <= '7';
            if (named != std::end(kEscapes)) {
                current += QLatin1Char((*named)[1]);
            } else if (hex || octal) {
                // A 16-bit code: more digits than fit shift the first ones out.
                char16_t code = octal ? char16_t(e - '0') : 0;
                while (i < text.size()) {
                    const int d = hex ? hexValue(text[i]) : (text[i] >= '0' && text[i] <= '7' ? text[i] - '0' : -1);
                    if (d < 0) break;
                    code = char16_t((code << (hex ? 4 : 3)) + d);
                    ++i;
                }
                current += QChar(code);
            } else if ((e == '\n' || e == '\r') && i < text.size() && (text[i] == '\n' || text[i] == '\r') &&
                       text[i] != e) {
                ++i;  // a line continued after "\" ends in "\r\n" or "\n\r"
            }
            // Any other escaped character is dropped.
            chopLimit = current.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted) chopTrailingBlanks(current, chopLimit);
            isList = true;
            items.append(std::exchange(current, QString()));
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < text.size() && text[j] != '\\' && text[j] != '"' && text[j] != ',') ++j;
            current += decoder.decode(text.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted && chop) chopTrailingBlanks(current, chopLimit);
    items.append(current);
    return items;
}

// One text as a value: "@@..." is text that starts with '@', "@String(...)" text, and
// "@Invalid()" no value. Qt's typed values ("@ByteArray(...)", "@Variant(...)" and the
// like) are kept as the text that stood in the file, as UTF-8 bytes.
QVariant valueFromString(const QString& s) {
    if (!s.startsWith(QLatin1Char('@'))) return s;
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@String("))) return s.sliced(8, s.size() - 9);
        if (s == QLatin1String("@Invalid()")) return {};
        for (const char* typed : {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (s.startsWith(QLatin1String(typed))) return s.toUtf8();
    }
    return s.startsWith(QLatin1String("@@")) ? s.sliced(1) : s;
}

// A list: text items, each "@@..." undoubled; a list with an item that starts with a single
// '@' holds each item as a value of its own.
QVariant valueFromList(QStringList items) {
    for (const QString& item : items)
        if (item.startsWith(QLatin1Char('@')) && !item.startsWith(QLatin1String("@@"))) {
            QVariantList values;
            for (const QString& each : items) values.append(valueFromString(each));
            return values;
        }
    for (QString& item : items)
        if (item.startsWith(QLatin1Char('@'))) item.remove(0, 1);
    return items;
}

// The keys and values of one section's lines.
void parseSection(const QString& section, QByteArrayView text, QSettings::SettingsMap& values) {
    qsizetype pos = 0, lineStart = 0, lineLength = 0, equals = -1;
    while (nextLine(text, pos, lineStart, lineLength, equals)) {
        if (equals < 0) continue;  // not a key and value: skipped
        const QString key = section + keyFromText(text.sliced(lineStart, equals - lineStart).trimmed());
        bool isList = false;
        const QStringList items = unescapedValue(text.sliced(equals + 1, lineStart + lineLength - equals - 1), isList);
        values.insert(key, isList ? valueFromList(items) : valueFromString(items.front()));
    }
}

bool readSettingsFile(QIODevice& device, QSettings::SettingsMap& values) {
    values = parseSettingsFileText(device.readAll());
    return true;  // what cannot be read is skipped: it is no reason to stop writing the file
}

}  // namespace

QByteArray settingsFileText(const QSettings::SettingsMap& values) {
    QByteArray out;
    const auto header = [&out](const QByteArray& name) {
        if (!out.isEmpty()) out += '\n';
        out += '[' + name + "]\n";
    };
    const auto entry = [&out](QStringView key, const QVariant& value) {
        appendKey(key, out);
        out += '=';
        appendValue(value, out);
        out += '\n';
    };
    // The sections in the order of their names, keys without a section first, under
    // [General]; within a section its keys in key order.
    std::map<QString, std::vector<QSettings::SettingsMap::const_iterator>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : it.key().left(slash)].push_back(it);
    }
    for (const auto& [section, entries] : sections) {
        QByteArray name;
        if (section.isEmpty())
            name = "General";
        else if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            name = "%General";  // [General], in any case, holds the keys without a section
        else
            appendKey(section, name);
        header(name);
        const qsizetype skip = section.isEmpty() ? 0 : section.size() + 1;
        for (const auto& it : entries) entry(QStringView(it.key()).sliced(skip), it.value());
    }
    return out;
}

QSettings::SettingsMap parseSettingsFileText(const QByteArray& text) {
    // First the section headers: each section's lines are gathered, a section that appears
    // twice with its lines in the order they stand. A byte-order mark at the start is passed
    // over (the lines before the first header still hold it: a key decoded from UTF-8 drops it).
    std::map<QString, QByteArray> sections;  // "" or "Name/" → its lines
    QString section;
    qsizetype sectionStart = 0;
    qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype lineStart = 0, lineLength = 0, equals = -1;
    const auto endSection = [&](qsizetype end) {
        QByteArray& lines = sections[section];
        if (!lines.isEmpty()) lines += '\n';
        lines += text.sliced(sectionStart, end - sectionStart);
    };
    while (nextLine(text, pos, lineStart, lineLength, equals)) {
        const QByteArrayView line = QByteArrayView(text).sliced(lineStart, lineLength);
        if (!line.startsWith('[')) continue;
        endSection(lineStart);
        const qsizetype close = line.indexOf(']');
        const QByteArray name = line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed().toByteArray();
        if (name.compare("general", Qt::CaseInsensitive) == 0) {
            section.clear();
        } else {
            section = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.sliced(1))
                                                                         : keyFromText(name);
            section += QLatin1Char('/');
        }
        sectionStart = pos;
    }
    endSection(text.size());
    // Then the sections' lines, the sections in the order of their names.
    QSettings::SettingsMap values;
    for (const auto& [name, lines] : sections) parseSection(name, lines, values);
    return values;
}

QSettings::Format settingsFileFormat() {
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), readSettingsFile, writeSettingsFile);
    return format;
}

}  // namespace kvr
