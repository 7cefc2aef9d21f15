/*
 * The constructor's three passes run in a fixed order: readObjects indexes every "N 0 obj …
 * endobj" body by its number, inflating Flate streams; readFonts builds a code-to-text map for
 * each object naming a ToUnicode map; readPages then walks the first page tree and decodes each
 * page's content stream through those maps. Each pass reads only what the earlier ones filled in.
 * A file that cannot be opened leaves every member empty, so valid() is false and pages has no
 * entries.
 */
#pragma once
// Reads back what the program's printer wrote into a PDF file: the number of pages, each
// page's size in points and the texts drawn on it, decoded through the fonts' character
// maps. Enough for the files this program's printer writes (compressed content streams,
// fonts with a ToUnicode map, text shown with Tj or TJ); not a general PDF reader.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QVector>

namespace kvrtest {

// size stays an empty QSizeF when the page has no MediaBox, and texts stays empty when it has no
// single /Contents reference.
struct PdfPage {
    QSizeF size;       // points
    QStringList texts;  // in drawing order
};

class PdfText {
public:
    // readFonts looks up CMap streams in objects_, and readPages needs fonts_, so this order
    // cannot change.
    explicit PdfText(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return;
        data_ = f.readAll();
        readObjects();
        readFonts();
        readPages();
    }
    // A whole file: its header, its end and at least one page.
    bool valid() const { return data_.startsWith("%PDF-") && data_.trimmed().endsWith("%%EOF") && !pages.isEmpty(); }
    QVector<PdfPage> pages;

private:
    struct Object {
        QByteArray dict;
        QByteArray stream;  // decompressed
    };

    static QByteArray inflate(const QByteArray& raw) {
        // qUncompress wants the expected length first; any large enough value serves.
        QByteArray framed;
        // The hint only has to be at least the inflated size, e.g. 1000 raw bytes give 1000 * 64 +
        // 4096 = 68096; it goes first as four big-endian bytes. A stream that does not inflate
        // yields an empty array.
        const quint32 hint = quint32(raw.size()) * 64 + 4096;
        framed.append(char(hint >> 24)).append(char(hint >> 16)).append(char(hint >> 8)).append(char(hint));
        framed.append(raw);
        return qUncompress(framed);
    }

    void readObjects() {
        // Only generation-0 objects are found. Latin-1 keeps one character per byte, so match
        // offsets index data_ directly.
        static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj"));
        qsizetype at = 0;
        while (true) {
            const auto m = start.match(QString::fromLatin1(data_), at);
            if (!m.hasMatch()) break;
            const qsizetype begin = m.capturedEnd();
            const qsizetype end = data_.indexOf("endobj", begin);
            if (end < 0) break;
            QByteArray body = data_.mid(begin, end - begin);
            Object o;
            const qsizetype s = body.indexOf("stream");
            // The dictionary is what precedes the keyword; one CR and one LF after it are skipped,
            // and the data runs to the last "endstream" of the body.
            if (s >= 0 && body.indexOf("endstream") > s) {
                o.dict = body.left(s);
                qsizetype ds = s + 6;
                if (body[ds] == '\r') ++ds;
                if (body[ds] == '\n') ++ds;
                QByteArray raw = body.mid(ds, body.lastIndexOf("endstream") - ds);
                o.stream = o.dict.contains("/FlateDecode") ? inflate(raw) : raw;
            } else {
                o.dict = body;
            }
            // An object number seen twice keeps the later body.
            objects_[m.captured(1).toInt()] = o;
            // The next search starts at this object's endobj, so the next object's header is found
            // after it.
            at = end;
        }
    }

    // Spaces and line breaks are removed, then the digits are cut into width-long codes; a shorter
    // tail is dropped. "0041 0042" with width 4 gives 0x41, 0x42.
    static QVector<int> hexCodes(const QByteArray& hex, int width) {
        QVector<int> out;
        QByteArray h = hex;
        h.replace(' ', "").replace('\n', "").replace('\r', "");
        for (qsizetype i = 0; i + width <= h.size(); i += width) out.push_back(h.mid(i, width).toInt(nullptr, 16));
        return out;
    }

    void readFonts() {
        static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
        static const QRegularExpression bfchar(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        static const QRegularExpression bfrange(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        static const QRegularExpression bfarray(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression hexItem(QStringLiteral("<([0-9A-Fa-f]+)>"));
        // The map is keyed by the number of the object holding /ToUnicode, which is the number a
        // font resource name points to.
        for (auto it = objects_.begin(); it != objects_.end(); ++it) {
            const auto m = toUnicode.match(QString::fromLatin1(it->dict));
            if (!m.hasMatch()) continue;
            const QString cmap = QString::fromLatin1(objects_.value(m.captured(1).toInt()).stream);
            QMap<int, QString> map;
            for (const QString& block : sections(cmap, "beginbfchar", "endbfchar")) {
                auto i = bfchar.globalMatch(block);
                while (i.hasNext()) {
                    const auto c = i.next();
                    // Only the first four hex digits of the target are used, so each code maps to
                    // one UTF-16 unit; <0003> <0020> maps code 3 to a space.
                    map[c.captured(1).toInt(nullptr, 16)] = QChar(c.captured(2).left(4).toInt(nullptr, 16));
                }
            }
            for (const QString& block : sections(cmap, "beginbfrange", "endbfrange")) {
                auto i = bfrange.globalMatch(block);
                while (i.hasNext()) {
                    const auto c = i.next();
                    const int lo = c.captured(1).toInt(nullptr, 16), hi = c.captured(2).toInt(nullptr, 16);
                    const int u = c.captured(3).toInt(nullptr, 16);
                    // <0010> <0012> <0041> maps 0x10, 0x11 and 0x12 to A, B and C.
                    for (int g = lo; g <= hi; ++g) map[g] = QChar(u + g - lo);
                }
                // <lo> <hi> [<u> <u> ...]: one code a glyph
                auto a = bfarray.globalMatch(block);
                while (a.hasNext()) {
                    const auto c = a.next();
                    // Targets are given to consecutive codes from lo; hi is not checked.
                    int g = c.captured(1).toInt(nullptr, 16);
                    auto u = hexItem.globalMatch(c.captured(3));
                    while (u.hasNext()) map[g++] = QChar(u.next().captured(1).left(4).toInt(nullptr, 16));
                }
            }
            fonts_[it.key()] = map;
        }
    }

    // Each section runs from the opening keyword up to, not including, the closing one; an opening
    // with no close ends the search.
    static QStringList sections(const QString& text, const char* open, const char* close) {
        QStringList out;
        qsizetype at = 0;
        while ((at = text.indexOf(QLatin1String(open), at)) >= 0) {
            const qsizetype end = text.indexOf(QLatin1String(close), at);
            if (end < 0) break;
            out << text.mid(at, end - at);
            at = end;
        }
        return out;
    }

    // Resource name -> font object, from every font dictionary of the file.
    QMap<QString, int> fontNames() const {
        QMap<QString, int> names;
        // Entries come from every object's font dictionary in object-number order, so a name used
        // twice keeps the entry of the higher-numbered object.
        static const QRegularExpression fontDict(QStringLiteral("/Font\\s*<<([^>]*)>>"));
        static const QRegularExpression entry(QStringLiteral("/(\\S+)\\s+(\\d+) 0 R"));
        for (const Object& o : objects_) {
            auto i = fontDict.globalMatch(QString::fromLatin1(o.dict));
            while (i.hasNext()) {
                auto e = entry.globalMatch(i.next().captured(1));
                while (e.hasNext()) {
                    const auto c = e.next();
                    names[c.captured(1)] = c.captured(2).toInt();
                }
            }
        }
        return names;
    }

    void readPages() {
        // Only the first object, by number, with a /Pages /Kids array is read (see the break), and
        // each reference in it is taken as a page.
        static const QRegularExpression kids(QStringLiteral("/Type\\s*/Pages.*?/Kids\\s*\\[([^\\]]*)\\]"),
                                             QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
        static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+) 0 R"));
        const QMap<QString, int> names = fontNames();
        for (const Object& o : objects_) {
            const auto k = kids.match(QString::fromLatin1(o.dict));
            if (!k.hasMatch()) continue;
            auto r = ref.globalMatch(k.captured(1));
            while (r.hasNext()) {
                const Object page = objects_.value(r.next().captured(1).toInt());
                PdfPage p;
                const auto b = box.match(QString::fromLatin1(page.dict));
                // A box [0 0 595 842] gives a 595 × 842 point page.
                if (b.hasMatch()) p.size = QSizeF(b.captured(3).toDouble() - b.captured(1).toDouble(),
                                                  b.captured(4).toDouble() - b.captured(2).toDouble());
                const auto c = contents.match(QString::fromLatin1(page.dict));
                // Only a single indirect /Contents reference is matched.
                if (c.hasMatch()) p.texts = texts(objects_.value(c.captured(1).toInt()).stream, names);
                pages << p;
            }
            break;
        }
    }

    // One text a BT .. ET block (the printer shows each text as one block, glyph by glyph).
    QStringList texts(const QByteArray& content, const QMap<QString, int>& names) const {
        // Every BT .. ET block adds one string, empty when it shows no text.
        static const QRegularExpression block(QStringLiteral("\\bBT\\b(.*?)\\bET\\b"),
                                              QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression op(
            QStringLiteral("/(\\S+)\\s+[-\\d.]+\\s+Tf|<([0-9A-Fa-f\\s]*)>\\s*Tj|\\[([^\\]]*)\\]\\s*TJ"));
        static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f\\s]*)>"));
        QStringList out;
        QMap<int, QString> font;
        auto b = block.globalMatch(QString::fromLatin1(content));
        while (b.hasNext()) {
            QString text;
            auto i = op.globalMatch(b.next().captured(1));
            while (i.hasNext()) {
                const auto m = i.next();
                // A Tf sets the font for all later text, also in the following blocks; an unknown
                // resource name selects an empty map, so its glyphs read "?".
                if (!m.captured(1).isEmpty()) {
                    font = fonts_.value(names.value(m.captured(1), -1));
                    continue;
                }
                auto decode = [&](const QString& h) {
                    // The printer's maps give the space as a tab.
                    for (int g : hexCodes(h.toLatin1(), 4)) text += font.value(g, QStringLiteral("?")).replace('\t', ' ');
                };
                // Capture 2 holds a Tj string, capture 3 a TJ array; numbers in the array are
                // skipped and only its hex strings are decoded, four hex digits a code.
                if (m.capturedStart(2) >= 0) {
                    decode(m.captured(2));
                } else {
                    auto h = hex.globalMatch(m.captured(3));
                    while (h.hasNext()) decode(h.next().captured(1));
                }
            }
            out << text;
        }
        return out;
    }

    // The raw file bytes, empty when it could not be opened.
    QByteArray data_;
    // Every object by its number, with decompressed streams.
    QMap<int, Object> objects_;
    // Font object number to its code-to-text map.
    QMap<int, QMap<int, QString>> fonts_;
};

}  // namespace kvrtest
