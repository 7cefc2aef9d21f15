#include "game/settings_format.h"

#include "platform/whole_file.h"

#include <QIODevice>
#include <QStringList>
#include <utility>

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
// Qt value text, "@ByteArray(...)" or "@Variant(...)", keeps Latin-1 escaped instead), and
// the whole in quotes when it holds ';' ',' '=' or starts or ends with a space.
void appendString(const QString& text, QByteArray& out) {
    const bool utf8 = !text.startsWith(QLatin1String("@ByteArray(")) && !text.startsWith(QLatin1String("@Variant("));
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;  // "\x1" followed by "2" would read as "\x12"
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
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
                    // A surrogate pair goes out as one character.
                    const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                                         text.at(i + 1).isLowSurrogate()) ? 2 : 1;
                    out += QStringView(text).sliced(i, n).toUtf8();
                    i += n - 1;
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

// A string that starts with '@' gets a second one: a single '@' starts a typed value.
QString stringText(const QString& s) { return s.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + s : s; }

void appendValue(const QVariant& value, QByteArray& out) {
    switch (value.typeId()) {
        case QMetaType::UnknownType: out += "@Invalid()"; return;
        case QMetaType::QByteArray: {
            // A typed value kept from the file, or bytes of someone else's making.
            const QByteArray bytes = value.toByteArray();
            appendString(bytes.startsWith('@') ? QString::fromLatin1(bytes)
                                               : QLatin1String("@ByteArray(") + QString::fromLatin1(bytes) + QLatin1Char(')'),
                         out);
            return;
        }
        case QMetaType::QStringList: {
            const QStringList items = value.toStringList();
            if (items.isEmpty()) out += "@Invalid()";
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (i > 0) out += ", ";
                appendString(stringText(items[i]), out);
            }
            return;
        }
        default: {
            const QString text = value.toString();
            // A string that holds a NUL goes as QSettings writes it: "@String(...)".
            appendString(text.contains(QChar::Null) ? QLatin1String("@String(") + text + QLatin1Char(')') : stringText(text),
                         out);
        }
    }
}

bool writeSettingsFile(QIODevice& device, const QSettings::SettingsMap& values) {
    return writeWhole(device, settingsFileText(values));
}

// ---- reading -------------------------------------------------------------------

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

// A value text: leading blanks skipped, unquoted trailing blanks dropped, escapes undone,
// quotes removed; an unquoted comma makes it a list.
QVariant valueFromText(QByteArrayView text) {
    QString current;
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;  // the current item had quotes: its blanks stay
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    qsizetype chopLimit = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\\') {
            ++i;
            if (i >= text.size()) break;
            const char e = text[i++];
            static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                   {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                   {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool named = false;
            for (const auto& code : kEscapes)
                if (e == code[0]) {
                    current += QLatin1Char(code[1]);
                    named = true;
                    break;
                }
            if (!named) {
                const bool hex = e == 'x' && i < text.size() && isHexDigit(char32_t(uchar(text[i])));
                const bool octal = e >= '0' && e <= '7';
                if (hex || octal) {
                    char32_t code = octal ? char32_t(e - '0') : 0;
                    while (i < text.size()) {
                        const int d = hex ? hexValue(text[i]) : (text[i] >= '0' && text[i] <= '7' ? text[i] - '0' : -1);
                        if (d < 0) break;
                        code = (code << (hex ? 4 : 3)) + char32_t(d);
                        if (code > 0x10FFFF) code = 0xFFFD;
                        ++i;
                    }
                    current += QString::fromUcs4(&code, 1);
                } else if ((e == '\n' || e == '\r') && i < text.size() &&
                           (text[i] == '\n' || text[i] == '\r') && text[i] != e) {
                    ++i;  // a line continued after "\" ends in "\r\n" or "\n\r"
                }
                // Any other escaped character is dropped.
            }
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
            current += QString::fromUtf8(text.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted) chopTrailingBlanks(current, chopLimit);
    const auto unDoubled = [](QString s) { return s.startsWith(QLatin1String("@@")) ? s.sliced(1) : s; };
    if (isList) {
        items.append(current);
        for (QString& item : items) item = unDoubled(item);
        return items;
    }
    if (current == QLatin1String("@Invalid()")) return {};
    if (current.startsWith(QLatin1String("@String(")) && current.endsWith(QLatin1Char(')')))
        return current.sliced(8, current.size() - 9);
    if (current.startsWith(QLatin1Char('@')) && !current.startsWith(QLatin1String("@@"))) return current.toLatin1();
    return unDoubled(current);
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
    // Keys without a section first, under [General]; then the sections, whose keys lie
    // together in key order.
    bool general = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().contains(QLatin1Char('/'))) continue;
        if (!std::exchange(general, true)) header("General");
        entry(it.key(), it.value());
    }
    QString current;
    bool inSection = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0) continue;
        const QString section = it.key().left(slash);
        if (!inSection || section != current) {
            QByteArray name;
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) name += '%';
            appendKey(section, name);
            header(name);
            current = section;
            inSection = true;
        }
        entry(QStringView(it.key()).sliced(slash + 1), it.value());
    }
    return out;
}

QSettings::SettingsMap parseSettingsFileText(const QByteArray& text) {
    QSettings::SettingsMap values;
    QString section;  // "" or "Name/"
    qsizetype pos = 0;
    while (pos < text.size()) {
        // One line, from its first non-blank to its end; a "\" carries the next character
        // (a line break too) into it, a ';' outside quotes ends its content.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
        const qsizetype start = pos;
        qsizetype contentEnd = -1;
        qsizetype equals = -1;
        bool inQuotes = false;
        while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') {
            const char ch = text[pos++];
            if (contentEnd >= 0) continue;
            if (ch == '\\') {
                if (pos < text.size()) {
                    const char next = text[pos++];
                    if (pos < text.size() && ((next == '\n' && text[pos] == '\r') || (next == '\r' && text[pos] == '\n')))
                        ++pos;
                }
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (ch == ';' && !inQuotes) {
                contentEnd = pos - 1;
            } else if (ch == '=' && equals < 0) {
                equals = pos - 1 - start;
            }
        }
        const QByteArrayView line = QByteArrayView(text).sliced(start, (contentEnd >= 0 ? contentEnd : pos) - start);
        if (line.isEmpty()) continue;
        if (line[0] == '[') {
            const qsizetype close = line.indexOf(']');
            const QByteArray name = line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed().toByteArray();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                section = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.sliced(1))
                                                                             : keyFromText(name);
                section += QLatin1Char('/');
            }
            continue;
        }
        if (equals < 0 || equals >= line.size()) continue;  // not a key and value: skipped
        const QString key = keyFromText(line.first(equals).trimmed());
        if (key.isEmpty()) continue;
        const QVariant value = valueFromText(line.sliced(equals + 1));
        if (value.isValid()) values.insert(section + key, value);
        else values.remove(section + key);
    }
    return values;
}

QSettings::Format settingsFileFormat() {
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), readSettingsFile, writeSettingsFile);
    return format;
}

}  // namespace kvr
