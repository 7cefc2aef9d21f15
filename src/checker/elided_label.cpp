#include "checker/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace kvr {

namespace {

// The length of the head that a shortened text keeps whole: up to and including the
// first " from " when a number stands right before it (the record counter of a run's
// progress text; what follows is a path or a level's name); 0 for a text without one.
qsizetype counterHead(const QString& text) {
    static const QString from = QStringLiteral(" from ");
    const qsizetype at = text.indexOf(from);
    return at > 0 && text[at - 1].isDigit() ? at + from.size() : 0;
}

}  // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& t) {
    if (t == text()) return;
    setText(t);
    updateTip();
}

QString ElidedLabel::elide(const QString& text, const QFontMetrics& fm, int width) {
    if (fm.horizontalAdvance(text) <= width) return text;
    if (const qsizetype head = counterHead(text)) {
        const QString kept = text.left(head);
        const QString rest = fm.elidedText(text.mid(head), Qt::ElideMiddle, width - fm.horizontalAdvance(kept));
        // Too narrow for even a part of the rest: the head is shortened like any text.
        if (!rest.isEmpty()) return kept + rest;
    }
    return fm.elidedText(text, Qt::ElideRight, width);
}

QString ElidedLabel::shownText() const { return elide(text(), fontMetrics(), contentsRect().width()); }

void ElidedLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    updateTip();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::updateTip() {
    setToolTip(fontMetrics().horizontalAdvance(text()) > contentsRect().width() ? text() : QString());
}

}  // namespace kvr
