#pragma once
// A printer for tests that prints nothing, named "Test Printer": its engine keeps the
// printer's settings (an A4 sheet without margins at 72 dots an inch, unless the test gives
// another sheet and resolution), counts the pages begun and what is drawn on them, keeps the
// texts drawn and where, and takes every run, to end it idle, or in its error state (as a
// printer out of paper does). A PrinterServices that makes these puts them behind a window's
// Print.
#include <QPaintEngine>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QString>
#include <QTransform>
#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace kvrtest {

// A text as drawn: on which page (counted from 1) and where its baseline starts, in the
// printer's dots as the painter draws in them: counted from the top left corner of the
// printable part of the sheet (the part inside the margins), or from the sheet's corner when
// the printer is set to print on the full page.
struct PrintedText {
    int page = 0;
    QPointF at;
    QString text;
};

// What a test printer was given: the pages begun, the things drawn on them, the texts among
// them in drawing order, the printable part of the sheet as the run began (in the same dots
// as the texts' places) and whether the run was ended.
struct PrinterLog {
    int pages = 0;
    int drawn = 0;
    std::vector<PrintedText> texts;
    QRect printable;
    bool ended = false;
};

class TestPrinterEngine : public QPaintEngine, public QPrintEngine {
public:
    // `atEnd`: the state the printer is in once a run has ended.
    TestPrinterEngine(std::shared_ptr<PrinterLog> log, QPrinter::PrinterState atEnd, const QPageLayout& sheet,
                      int resolution)
        : QPaintEngine(QPaintEngine::AllFeatures),
          log_(std::move(log)),
          atEnd_(atEnd),
          layout_(sheet),
          resolution_(resolution) {
        values_[PPK_PrinterName] = QStringLiteral("Test Printer");
        values_[PPK_CopyCount] = 1;
        values_[PPK_CollateCopies] = true;
        values_[PPK_SupportsMultipleCopies] = true;
        values_[PPK_PageOrder] = int(QPrinter::FirstPageFirst);
    }

    bool begin(QPaintDevice*) override {
        state_ = QPrinter::Active;
        ++log_->pages;
        const QRect inside = layout_.fullRectPixels(resolution_).marginsRemoved(layout_.marginsPixels(resolution_));
        log_->printable = layout_.mode() == QPageLayout::FullPageMode ? inside : QRect(QPoint(), inside.size());
        return true;
    }
    bool end() override {
        state_ = atEnd_;
        log_->ended = true;
        return true;
    }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++log_->drawn; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++log_->drawn; }
    void drawPath(const QPainterPath&) override { ++log_->drawn; }
    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++log_->drawn; }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        ++log_->drawn;
        log_->texts.push_back({log_->pages, transform_.map(at), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        switch (key) {
        case PPK_QPageLayout: layout_ = value.value<QPageLayout>(); break;
        case PPK_QPageSize: layout_.setPageSize(value.value<QPageSize>()); break;
        case PPK_PageSize: layout_.setPageSize(QPageSize(QPageSize::PageSizeId(value.toInt()))); break;
        case PPK_Orientation: layout_.setOrientation(QPageLayout::Orientation(value.toInt())); break;
        case PPK_FullPage: layout_.setMode(value.toBool() ? QPageLayout::FullPageMode : QPageLayout::StandardMode); break;
        case PPK_Resolution: resolution_ = value.toInt(); break;
        default: values_[key] = value;
        }
    }
    QVariant property(PrintEnginePropertyKey key) const override {
        switch (key) {
        case PPK_QPageLayout: return QVariant::fromValue(layout_);
        case PPK_QPageSize: return QVariant::fromValue(layout_.pageSize());
        case PPK_PageSize: return int(layout_.pageSize().id());
        case PPK_Orientation: return int(layout_.orientation());
        case PPK_FullPage: return layout_.mode() == QPageLayout::FullPageMode;
        case PPK_Resolution: return resolution_;
        default: {
            const auto v = values_.find(key);
            return v == values_.end() ? QVariant() : v->second;
        }
        }
    }
    bool newPage() override {
        ++log_->pages;
        return true;
    }
    bool abort() override {
        state_ = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        const QRect dots = layout_.paintRectPixels(resolution_);
        const QRectF mm = layout_.paintRect(QPageLayout::Millimeter);
        switch (m) {
        case QPaintDevice::PdmWidth: return dots.width();
        case QPaintDevice::PdmHeight: return dots.height();
        case QPaintDevice::PdmWidthMM: return qRound(mm.width());
        case QPaintDevice::PdmHeightMM: return qRound(mm.height());
        case QPaintDevice::PdmNumColors: return INT_MAX;
        case QPaintDevice::PdmDepth: return 32;
        case QPaintDevice::PdmDevicePixelRatio: return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return resolution_;  // the dots an inch, logical and physical
        }
    }
    QPrinter::PrinterState printerState() const override { return state_; }

private:
    std::shared_ptr<PrinterLog> log_;
    QPrinter::PrinterState atEnd_;
    std::map<PrintEnginePropertyKey, QVariant> values_;
    QPageLayout layout_;
    int resolution_;
    QPrinter::PrinterState state_ = QPrinter::Idle;
    QTransform transform_;
};

// A printer (no output file) on the engine above, named "Test Printer"; the engine outlives
// the printer. Unless told otherwise, it ends every run in its error state, and prints on an
// A4 sheet without margins at 72 dots an inch.
struct TestPrinterDevice {
    TestPrinterEngine engine;
};
class TestPrinter : private TestPrinterDevice, public QPrinter {
public:
    explicit TestPrinter(std::shared_ptr<PrinterLog> log, QPrinter::PrinterState atEnd = QPrinter::Error,
                         const QPageLayout& sheet = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                                QMarginsF()),
                         int resolution = 72)
        : TestPrinterDevice{TestPrinterEngine(std::move(log), atEnd, sheet, resolution)} {
        setEngines(&engine, &engine);
    }
};

}  // namespace kvrtest
