#pragma once
// A one-line label of the checker's progress panel that never asks for more width than
// its place. A text too long for it keeps its head whole - the words up to and including
// a record counter, as in "Importing Sudoku : 3 of 20 from " - and loses the middle of
// what follows (a path, a level's name); a text without a counter loses its end (the
// technique of a scan, the end of a caption). The whole text is then its tool tip.
#include <QLabel>

namespace kvr {

class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, QWidget* parent);
    void setFullText(const QString& t);
    // The text as it is drawn at the label's present width.
    QString shownText() const;
    // `text` shortened to at most `width` pixels of `fm`.
    static QString elide(const QString& text, const QFontMetrics& fm, int width);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void updateTip();
};

}  // namespace kvr
