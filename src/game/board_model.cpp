/*
 * Holds the main window's controls as data: label properties in one flat slot table, the command
 * and digit buttons, the text boxes, the strong and weak link lines, and a bottom-to-top stacking
 * order used by hitTest. Grid captions and candidate visibility are not stored here; they are read
 * from and written to the MainBoard, and the constructor registers this model as that board's
 * observer. Every setter compares before writing and tells the listener only of a real change, and
 * of none while batch_ is nonzero. The grid-wide commands each run as one beginUpdate/endUpdate
 * batch that ends in a single everythingChanged.
 */
#include "game/board_model.h"

#include <algorithm>

#include "core/geometry.h"

namespace kvr {

namespace {

// Slot layout of the flat label table.
constexpr int kGridBase = 0;
// Slots run Grid 0..80, Mark 81..809, LabelRow 810..818, LabelColumn 819..827, Well 828..908,
// RowWell 909..989, ColumnWell 990..1070 and LabelColor 1071..1080, then Clock 1081 and
// StepCounter 1082.
constexpr int kMarkBase = kGridBase + 81;           // (digit-1)*81 + cell
constexpr int kRowBase = kMarkBase + 729;
constexpr int kColumnBase = kRowBase + 9;
constexpr int kWellBase = kColumnBase + 9;
constexpr int kRowWellBase = kWellBase + 81;
constexpr int kColumnWellBase = kRowWellBase + 81;
constexpr int kColorBase = kColumnWellBase + 81;
constexpr int kClockSlot = kColorBase + 10;
constexpr int kStepSlot = kClockSlot + 1;
// Fails to compile if the layout and kLabelCount (1083) disagree.
static_assert(kStepSlot + 1 == BoardModel::kLabelCount);

constexpr OleColor kWellGreen = 0x00C000;
constexpr OleColor kWellDarkRed = 0x0000C0;
constexpr OleColor kWellRed = 0x0000FF;
constexpr OleColor kWellGrey = 0x808080;
constexpr OleColor kWhite = 0xFFFFFF;
constexpr OleColor kBlack = 0x000000;
constexpr OleColor kOrange = 0x0080FF;

// Indexed by FontId converted to size_t, so the row order must follow FontId's values.
const std::array<FontSpec, kFontCount> kFonts = {{
    {"MS Sans Serif", 8.25, false},
    {"Arial", 30.0, true},
    {"Arial", 20.25, true},
    {"MS Sans Serif", 8.25, true},
    {"MS Sans Serif", 13.5, false},
    {"MS Sans Serif", 12.0, false},
    {"MS Sans Serif", 13.5, true},
}};

// Meant for 0..9; '0' + d gives the one-character digit.
QString digitCaption(int d) { return QString(QChar('0' + d)); }

}  // namespace

const FontSpec& fontSpec(FontId id) { return kFonts[size_t(id)]; }

// Builds the control name of each label, e.g. Mark3(40) for digit 3's candidate label in cell 40.
QString LabelRef::name() const {
    const QString i = QString::number(index);
    switch (kind) {
        case LabelKind::None: return QStringLiteral("Main");
        case LabelKind::Grid: return QStringLiteral("Grid(%1)").arg(i);
        case LabelKind::Mark: return QStringLiteral("Mark%1(%2)").arg(digit).arg(i);
        case LabelKind::LabelRow: return QStringLiteral("LabelRow(%1)").arg(i);
        case LabelKind::LabelColumn: return QStringLiteral("LabelColumn(%1)").arg(i);
        case LabelKind::Well: return QStringLiteral("Well(%1)").arg(i);
        case LabelKind::RowWell: return QStringLiteral("RowWell(%1)").arg(i);
        case LabelKind::ColumnWell: return QStringLiteral("ColumnWell(%1)").arg(i);
        case LabelKind::LabelColor: return QStringLiteral("LabelColor(%1)").arg(i);
        case LabelKind::Clock: return QStringLiteral("LabelTijd");
        case LabelKind::StepCounter: return QStringLiteral("LabelStap");
    }
    return {};
}

// Checks the index and digit ranges per kind. None is never valid, and Clock and StepCounter have
// no index to check.
bool BoardModel::valid(const LabelRef& l) {
    switch (l.kind) {
        case LabelKind::None: return false;
        case LabelKind::Grid: return l.index >= 0 && l.index < 81;
        case LabelKind::Mark: return l.index >= 0 && l.index < 81 && l.digit >= 1 && l.digit <= 9;
        case LabelKind::LabelRow:
        case LabelKind::LabelColumn: return l.index >= 0 && l.index < 9;
        case LabelKind::Well:
        case LabelKind::RowWell:
        case LabelKind::ColumnWell: return l.index >= 0 && l.index < 81;
        case LabelKind::LabelColor: return l.index >= 0 && l.index < 10;
        case LabelKind::Clock:
        case LabelKind::StepCounter: return true;
    }
    return false;
}

// Does no range check, so l is expected to pass valid. Example: Mark with digit 3 and cell 40 maps
// to 81 + 2*81 + 40 = 283; None gives -1.
int BoardModel::slotOf(const LabelRef& l) {
    switch (l.kind) {
        case LabelKind::Grid: return kGridBase + l.index;
        case LabelKind::Mark: return kMarkBase + (l.digit - 1) * 81 + l.index;
        case LabelKind::LabelRow: return kRowBase + l.index;
        case LabelKind::LabelColumn: return kColumnBase + l.index;
        case LabelKind::Well: return kWellBase + l.index;
        case LabelKind::RowWell: return kRowWellBase + l.index;
        case LabelKind::ColumnWell: return kColumnWellBase + l.index;
        case LabelKind::LabelColor: return kColorBase + l.index;
        case LabelKind::Clock: return kClockSlot;
        case LabelKind::StepCounter: return kStepSlot;
        case LabelKind::None: break;
    }
    return -1;
}

// Inverse of slotOf for slots 0..1082, tested from the lowest base up. Slot 283 gives Mark digit
// (202 / 81) + 1 = 3 and cell 202 % 81 = 40; any slot past 1081 gives the step label.
LabelRef BoardModel::labelAtSlot(int s) {
    if (s < kMarkBase) return LabelRef::grid(s - kGridBase);
    if (s < kRowBase) return LabelRef::mark((s - kMarkBase) / 81 + 1, (s - kMarkBase) % 81);
    if (s < kColumnBase) return LabelRef::labelRow(s - kRowBase);
    if (s < kWellBase) return LabelRef::labelColumn(s - kColumnBase);
    if (s < kRowWellBase) return LabelRef::well(s - kWellBase);
    if (s < kColumnWellBase) return LabelRef::rowWell(s - kRowWellBase);
    if (s < kColorBase) return LabelRef::columnWell(s - kColumnWellBase);
    if (s < kClockSlot) return LabelRef::labelColor(s - kColorBase);
    if (s == kClockSlot) return LabelRef::clockLabel();
    return LabelRef::stepLabel();
}

BoardModel::BoardModel(MainBoard& board) : board_(board) {
    initialState();
    // A new window shows every candidate label and empty cell labels.
    board_.CandidateMask.fill(MainBoard::kAll);
    board_.Caption.fill(0);
    // The destructor clears this only while it still points at this model.
    board_.observer = this;
}

BoardModel::~BoardModel() {
    if (board_.observer == this) board_.observer = nullptr;
}

// The window as it is created: every control with its design place, size, caption,
// colours and state.
void BoardModel::initialState() {
    for (int cell = 0; cell < 81; ++cell) {
        // Places and sizes are TwipRect values; each cell label is 735 square.
        const int x = cellX(cell % 9), y = cellY(cell / 9);
        LabelProps& g = mut(LabelRef::grid(cell));
        g = LabelProps{};
        g.rect = {x, y, 735, 735};
        g.font = FontId::CellDigit;
        for (int k = 1; k <= 9; ++k) {
            LabelProps& m = mut(LabelRef::mark(k, cell));
            m = LabelProps{};
            // Candidate k sits in a 3 by 3 pattern inside its cell at steps of 240, in column
            // (k-1) % 3 and row (k-1) / 3: digit 5 is at x + 240, y + 240.
            m.rect = {x + 240 * ((k - 1) % 3), y + 240 * ((k - 1) / 3), 255, 255};
            m.caption = digitCaption(k);
        }
    }
    for (int i = 0; i < 9; ++i) {
        LabelProps& r = mut(LabelRef::labelRow(i));
        r = LabelProps{};
        r.rect = {120, cellY(i) + 120, 510, 510};
        // Rows are lettered from RowLetter; columns are numbered 1..9.
        r.caption = QString(QChar(char(RowLetter[i])));
        r.border = true;
        r.font = FontId::Indicator;
        LabelProps& c = mut(LabelRef::labelColumn(i));
        c = LabelProps{};
        c.rect = {cellX(i) + 120, 120, 510, 510};
        c.caption = digitCaption(i + 1);
        c.backColor = kOrange;
        c.border = true;
        c.font = FontId::Indicator;
    }
    // The nine pads of digit d, one per box, tile its 510-square column indicator at
    // (cellX(d-1)+120, 120): offsets 0, 165, 345 with sizes 165, 180, 165 end at exactly 510.
    static constexpr int kPadOffset[3] = {0, 165, 345};
    static constexpr int kPadSize[3] = {165, 180, 165};
    for (int d = 1; d <= 9; ++d) {
        for (int b = 0; b < 9; ++b) {
            // Well index (d-1)*9 + b, the same digit-and-box index SetupWells uses.
            LabelProps& w = mut(LabelRef::well((d - 1) * 9 + b));
            w = LabelProps{};
            w.rect = {cellX(d - 1) + 120 + kPadOffset[b % 3], 120 + kPadOffset[b / 3], kPadSize[b % 3],
                      kPadSize[b / 3]};
            w.backColor = kWellGreen;
        }
        for (int i = 0; i < 9; ++i) {
            const int q = d - 1;
            LabelProps& rw = mut(LabelRef::rowWell(q * 9 + i));
            rw = LabelProps{};
            // Example: in row i, digit 1 (q 0) sits at (8880, cellY(i) - 120) and digit 5 (q 4) at
            // (9120, cellY(i) + 240).
            rw.rect = {8880 + 240 * (q % 3), cellY(i) - 120 + 120 * (q % 3) + 240 * (q / 3), 225, 225};
            LabelProps& cw = mut(LabelRef::columnWell(q * 9 + i));
            cw = LabelProps{};
            cw.rect = {cellX(i) - 120 + 240 * (q % 3) + 120 * (q / 3), 8880 + 240 * (q / 3), 225, 225};
            // Row and column wells share one look: grey, white digit, opaque and bordered.
            for (LabelProps* p : {&rw, &cw}) {
                p->caption = digitCaption(d);
                p->backColor = kWellGrey;
                p->foreColor = kWhite;
                p->opaque = true;
                p->border = true;
                p->font = FontId::WellDigit;
            }
        }
    }
    struct Entry {
        int left, top;
        OleColor back, fore;
        const char* caption;
    };
    // Entries 0..3 and 6..9 are swatches without a caption; 4 and 5 carry captions and get the
    // PaletteCommand font below.
    static constexpr Entry kPalette[10] = {
        {8040, 10200, 0x00FF00, kBlack, ""},         // 0 candidate colours
        {8400, 10200, 0xFFFF00, kBlack, ""},         // 1
        {8040, 10560, 0x00FFFF, kBlack, ""},         // 2
        {8400, 10560, 0x0000FF, kBlack, ""},         // 3
        {7680, 10200, kWhite, kWindowText, "Off"},   // 4 leave paint mode
        {7680, 10560, kWhite, kWindowText, "Clr"},   // 5 erase all colours
        {6960, 10200, 0x00FFFF, kBlack, ""},         // 6 cell colours
        {7320, 10200, 0x0080FF, kWhite, ""},         // 7
        {6960, 10560, 0xFF00FF, kBlack, ""},         // 8
        {7320, 10560, 0x00FF00, kBlack, ""},         // 9
    };
    for (int i = 0; i < 10; ++i) {
        LabelProps& p = mut(LabelRef::labelColor(i));
        p = LabelProps{};
        p.rect = {kPalette[i].left, kPalette[i].top, 375, 375};
        p.backColor = kPalette[i].back;
        p.foreColor = kPalette[i].fore;
        p.caption = QString::fromLatin1(kPalette[i].caption);
        p.opaque = true;
        p.border = true;
        p.align = Align::Left;
        p.font = (i == 4 || i == 5) ? FontId::PaletteCommand : FontId::PaletteColour;
    }
    LabelProps& clock = mut(LabelRef::clockLabel());
    clock = LabelProps{};
    clock.rect = {120, 120, 855, 375};
    clock.caption = QStringLiteral("00:00");
    clock.backColor = 0xC0FFC0;
    clock.opaque = true;
    clock.border = true;
    clock.font = FontId::Counter;
    clock.toolTip = QStringLiteral("Elapsed time");
    LabelProps& steps = mut(LabelRef::stepLabel());
    // Starts as a copy of the clock label, so font, border and opacity match; place, caption,
    // colour and tip then differ.
    steps = clock;
    steps.rect = {120, 600, 615, 375};
    steps.caption = QStringLiteral("0");
    steps.backColor = 0xC0C0FF;
    steps.toolTip = QStringLiteral("Step counter");

    struct Btn {
        const char* name;
        int left, top, width, height;
        const char* caption;
        OleColor face;
        bool enabled;
    };
    // buttons_ entries 0..10 are filled in this order, so it must match the ButtonId values of
    // these buttons; only the first five start enabled.
    static constexpr Btn kButtons[11] = {
        {"cmdSLink", 120, 8640, 615, 255, "SLink", kButtonFace, true},
        {"cmdWLink", 120, 9000, 615, 255, "WLink", kButtonFace, true},
        {"cmdRemove", 120, 9360, 855, 255, "Wipe links", kButtonFace, true},
        {"cmdOpen", 120, 9720, 1095, 375, "Open...", 0xFFFF80, true},
        {"cmdNext", 1320, 9720, 1095, 375, "Next", 0xFFFF80, true},
        {"CommandRestart", 2520, 9720, 1095, 375, "Restart", 0x80FF80, false},
        {"CommandUndo", 3720, 9720, 1095, 375, "Undo", 0xFF80FF, false},
        {"CommandRedo", 4920, 9720, 1095, 375, "Redo", 0xFF80FF, false},
        {"CommandResetCell", 6120, 9720, 1095, 375, "Reset Cell", 0x80C0FF, false},
        {"CommandHint", 7320, 9720, 1095, 375, "Hint", 0x80FFFF, false},
        {"CommandSolution", 8520, 9720, 1095, 375, "Solution", 0x8080FF, false},
    };
    for (int i = 0; i < 11; ++i) {
        ButtonProps& b = buttons_[size_t(i)];
        b = ButtonProps{};
        b.name = QString::fromLatin1(kButtons[i].name);
        b.rect = {kButtons[i].left, kButtons[i].top, kButtons[i].width, kButtons[i].height};
        b.caption = QString::fromLatin1(kButtons[i].caption);
        b.face = kButtons[i].face;
        b.enabled = kButtons[i].enabled;
    }
    // The digit buttons sit in a 3 by 3 pad at (8880, 10200), 240 apart, and stay disabled until
    // EnableGrid.
    for (int k = 1; k <= 9; ++k) {
        ButtonProps& b = buttons_[size_t(digitButton(k))];
        b = ButtonProps{};
        b.name = QStringLiteral("Command1(%1)").arg(k);
        b.rect = {8880 + 240 * ((k - 1) % 3), 10200 + 240 * ((k - 1) / 3), 255, 255};
        b.caption = digitCaption(k);
        b.enabled = false;
        // ClearGrid later resets this to "On" for digits 1..9.
        b.stateText = QStringLiteral("On");
    }

    TextBoxProps& hint = texts_[size_t(TextBoxId::TextHint)];
    hint = TextBoxProps{};
    hint.name = QStringLiteral("TextHint");
    hint.rect = {120, 10200, 6735, 765};
    hint.backColor = 0xFFFFC0;
    hint.multiLine = true;
    hint.readOnly = true;
    hint.text = QStringLiteral(
        "Use the  left mousebutton to assign a candidate to a cell.\r\n"
        "Use the right mousebutton to discard a candidate from a cell.\r\n"
        "Press [Hint] if you get stuck !!! Minimize window to pause.\r\n");
    TextBoxProps& sud = texts_[size_t(TextBoxId::MakeBox)];
    sud = TextBoxProps{};
    sud.name = QStringLiteral("SudTekst");
    sud.rect = {120, 11040, 9495, 285};
    sud.readOnly = true;

    // Each link vector keeps one fixed line at index 0, which removeLinks leaves in place.
    sLinks_.assign(1, LineProps{840, 720, 1680, 720, true});
    wLinks_.assign(1, LineProps{3480, 720, 4320, 720, true});

    // Stacking, bottom to top. The counters, row indicators, palette and the row and
    // column wells overlap nothing but each other's coinciding frames; the pads of
    // wells lie under their column indicator; candidate labels lie above their cell
    // label, a higher digit above a lower one. The grid lines come next, above the
    // cell and candidate labels.
    stacking_.clear();
    stacking_.push_back(LabelRef::clockLabel());
    stacking_.push_back(LabelRef::stepLabel());
    for (int i = 0; i < 9; ++i) stacking_.push_back(LabelRef::labelRow(i));
    // Palette: the entry further right (then further down) lies above its neighbour.
    std::array<int, 10> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Sorted by top, then left. The order comes out 6, 7, 4, 0, 1 for top 10200, then 8, 9, 5, 2,
    // 3 for 10560. Because the 375-twip swatches sit 360 apart, neighbours overlap, and the later
    // one lies on top.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const TwipRect ra = props(LabelRef::labelColor(a)).rect, rb = props(LabelRef::labelColor(b)).rect;
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    for (int i : order) stacking_.push_back(LabelRef::labelColor(i));
    for (int i = 0; i < 81; ++i) stacking_.push_back(LabelRef::rowWell(i));
    for (int i = 0; i < 81; ++i) stacking_.push_back(LabelRef::columnWell(i));
    for (int i = 0; i < 81; ++i) stacking_.push_back(LabelRef::well(i));
    for (int i = 0; i < 9; ++i) stacking_.push_back(LabelRef::labelColumn(i));
    for (int cell = 0; cell < 81; ++cell) {
        stacking_.push_back(LabelRef::grid(cell));
        for (int k = 1; k <= 9; ++k) stacking_.push_back(LabelRef::mark(k, cell));
    }
    // stacking_ holds all 1083 labels, so this count places the grid lines above every label.
    gridLinesAbove_ = int(stacking_.size());
}

QString BoardModel::caption(const LabelRef& l) const {
    if (l.kind == LabelKind::Grid) {
        const int d = board_.Caption[size_t(l.index)];
        // Board digit 0 shows an empty caption; the props caption of a cell label is not used.
        return d ? digitCaption(d) : QString();
    }
    return props(l).caption;
}

bool BoardModel::visible(const LabelRef& l) const {
    // A candidate label's visibility is the board's candidate state; its props.visible is ignored.
    if (l.kind == LabelKind::Mark) return board_.hasCandidate(l.digit, l.index);
    return props(l).visible;
}

void BoardModel::notify(const LabelRef& l) {
    // Suppressed while a batch is open; endUpdate then reports everything at once.
    if (listener_ && !batch_) listener_->labelChanged(l);
}

void BoardModel::notifyButton(ButtonId id) {
    if (listener_ && !batch_) listener_->buttonChanged(id);
}

void BoardModel::setCaption(const LabelRef& l, const QString& caption) {
    if (l.kind == LabelKind::Grid) {
        // Only a single character '1'..'9' sets a digit; anything else, including an empty string,
        // clears the cell to 0.
        const int d = caption.size() == 1 && caption[0] >= QChar('1') && caption[0] <= QChar('9')
                          ? caption[0].unicode() - '0'
                          : 0;
        // The board reports this change itself, so there is no notify here.
        if (board_.Caption[size_t(l.index)] != d) board_.setCaption(l.index, d);  // notifies via the board
        return;
    }
    LabelProps& p = mut(l);
    // Setters compare before writing, so an unchanged value sends nothing.
    if (p.caption == caption) return;
    p.caption = caption;
    notify(l);
}

void BoardModel::setVisible(const LabelRef& l, bool v) {
    if (l.kind == LabelKind::Mark) {
        // Shows or hides through the board only when the state differs.
        if (board_.hasCandidate(l.digit, l.index) == v) return;
        if (v)
            board_.showCandidate(l.digit, l.index);
        else
            board_.hideCandidate(l.digit, l.index);
        return;
    }
    LabelProps& p = mut(l);
    if (p.visible == v) return;
    p.visible = v;
    notify(l);
}

void BoardModel::setEnabled(const LabelRef& l, bool v) {
    LabelProps& p = mut(l);
    if (p.enabled == v) return;
    p.enabled = v;
    notify(l);
}

void BoardModel::setOpaque(const LabelRef& l, bool v) {
    LabelProps& p = mut(l);
    if (p.opaque == v) return;
    p.opaque = v;
    notify(l);
}

void BoardModel::setBackColor(const LabelRef& l, OleColor c) {
    LabelProps& p = mut(l);
    if (p.backColor == c) return;
    p.backColor = c;
    notify(l);
}

void BoardModel::setForeColor(const LabelRef& l, OleColor c) {
    LabelProps& p = mut(l);
    if (p.foreColor == c) return;
    p.foreColor = c;
    notify(l);
}

void BoardModel::setButtonCaption(ButtonId id, const QString& caption) {
    ButtonProps& b = buttons_[size_t(id)];
    if (b.caption == caption) return;
    b.caption = caption;
    notifyButton(id);
}

void BoardModel::setButtonEnabled(ButtonId id, bool enabled) {
    ButtonProps& b = buttons_[size_t(id)];
    if (b.enabled == enabled) return;
    b.enabled = enabled;
    notifyButton(id);
}

void BoardModel::setDigitState(int k, const QString& state) {
    buttons_[size_t(digitButton(k))].stateText = state;  // not displayed
}

void BoardModel::setText(TextBoxId id, const QString& text) {
    TextBoxProps& t = texts_[size_t(id)];
    if (t.text == text) return;
    t.text = text;
    if (listener_ && !batch_) listener_->textBoxChanged(id);
}

void BoardModel::setReadOnly(TextBoxId id, bool readOnly) {
    TextBoxProps& t = texts_[size_t(id)];
    if (t.readOnly == readOnly) return;
    t.readOnly = readOnly;
    if (listener_ && !batch_) listener_->textBoxChanged(id);
}

void BoardModel::setAcceptDrops(TextBoxId id, bool accept) {
    TextBoxProps& t = texts_[size_t(id)];
    if (t.acceptDrops == accept) return;
    t.acceptDrops = accept;
    if (listener_ && !batch_) listener_->textBoxChanged(id);
}

int BoardModel::addLink(LinkKind k, int x1, int y1, int x2, int y2) {
    std::vector<LineProps>& v = k == LinkKind::Strong ? sLinks_ : wLinks_;
    v.push_back(LineProps{x1, y1, x2, y2, true});
    if (listener_ && !batch_) listener_->linesChanged();
    // Returns the index within its vector, at least 1 because entry 0 always stays.
    return int(v.size()) - 1;
}

void BoardModel::removeLinks(LinkKind k) {
    std::vector<LineProps>& v = k == LinkKind::Strong ? sLinks_ : wLinks_;
    // Only lines added after the fixed first one are dropped; when there are none, nothing is
    // sent.
    if (v.size() <= 1) return;
    v.resize(1);
    if (listener_ && !batch_) listener_->linesChanged();
}

BoardModel::Hit BoardModel::hitTest(int x, int y) const {
    // Walks from top to bottom, so the uppermost hit wins; disabled or hidden labels let the point
    // pass to those below.
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        const LabelProps& p = props(*it);
        if (!p.rect.contains(x, y) || !p.enabled || !visible(*it)) continue;
        // A hit returns coordinates relative to the label's top-left corner; a miss returns None
        // with x and y unchanged.
        return {*it, x - p.rect.left, y - p.rect.top};
    }
    return {LabelRef::none(), x, y};
}

void BoardModel::endUpdate() {
    // With no batch open this does nothing. Otherwise it reports only when batch_ falls back to 0,
    // and then even if nothing changed.
    if (batch_ > 0 && --batch_ == 0 && listener_) listener_->everythingChanged();
}

void BoardModel::cellChanged(int cell) {
    if (listener_ && !batch_) listener_->cellChanged(cell);
}

void BoardModel::historyChanged() {
    const MoveHistory& h = board_.history;
    // Going through the setters, the label and buttons notify only on change, all before the
    // listener's historyChanged.
    setCaption(LabelRef::stepLabel(), QString::number(h.StepNumber));
    setButtonEnabled(ButtonId::CommandRestart, h.commands.restart);
    setButtonEnabled(ButtonId::CommandUndo, h.commands.undo);
    setButtonEnabled(ButtonId::CommandRedo, h.commands.redo);
    if (listener_ && !batch_) listener_->historyChanged();
}

void BoardModel::ClearGrid() {
    beginUpdate();
    for (int i = 0; i < 81; ++i) {
        // CandidateMask and Caption are written directly rather than through the board's setters,
        // so the everythingChanged at the end of the batch is what reports them.
        board_.CandidateMask[size_t(i)] = MainBoard::kAll;
        for (int k = 1; k <= 9; ++k) setBackColor(LabelRef::mark(k, i), kWindowBackground);
        const LabelRef g = LabelRef::grid(i);
        board_.Caption[size_t(i)] = 0;
        setForeColor(g, kWindowText);
        setBackColor(g, kWindowBackground);
        for (int k = 1; k <= 9; ++k) setCaption(LabelRef::mark(k, i), digitCaption(k));
        for (int k = 1; k <= 9; ++k) setOpaque(LabelRef::mark(k, i), false);
        setOpaque(g, false);
        // The cell loop doubles as a counter for digit buttons 1..9.
        if (i >= 1 && i <= 9) setDigitState(i, QStringLiteral("On"));
    }
    setCaption(LabelRef::stepLabel(), QStringLiteral("0"));
    setButtonCaption(ButtonId::CommandHint, QStringLiteral("Hint"));
    setButtonEnabled(ButtonId::CommandHint, false);
    // Removes the opaque mark that SetupWells gives a column indicator whose digit is complete.
    for (int c = 0; c < 9; ++c) setOpaque(LabelRef::labelColumn(c), false);
    endUpdate();
}

void BoardModel::DisableGrid() {
    beginUpdate();
    for (int i = 0; i < 81; ++i) {
        for (int k = 1; k <= 9; ++k) setEnabled(LabelRef::mark(k, i), false);
        // Within the same loop, i 1..9 covers the nine digit buttons and i 0..9 the ten palette
        // entries.
        if (i >= 1 && i <= 9) setButtonEnabled(digitButton(i), false);
        if (i <= 9) setEnabled(LabelRef::labelColor(i), false);
    }
    endUpdate();
}

void BoardModel::EnableGrid() {
    beginUpdate();
    for (int i = 0; i < 81; ++i) {
        for (int k = 1; k <= 9; ++k) setEnabled(LabelRef::mark(k, i), true);
        if (i >= 1 && i <= 9) setButtonEnabled(digitButton(i), true);
        if (i <= 9) setEnabled(LabelRef::labelColor(i), true);
    }
    endUpdate();
}

void BoardModel::SetupWells() {
    // count[d-1][box]: how often digit d stands in the box.
    int16_t count[9][9] = {};
    for (int d = 1; d <= 9; ++d)
        for (int br = 0; br < 3; ++br)
            for (int bc = 0; bc < 3; ++bc) {
                // first is the top-left cell of box (br, bc): box 4 starts at 27 + 3 = 30.
                const int first = 27 * br + 3 * bc, box = 3 * br + bc;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        if (board_.CellValues[size_t(first + 9 * r + c)] == d) ++count[d - 1][box];
            }
    // 0 occurrences gives grey with a white digit, 1 gives green and 2 or more gives red, both
    // with a black digit.
    auto squareLook = [this](const LabelRef& l, int n) {
        setForeColor(l, n == 0 ? kWhite : kBlack);
        setBackColor(l, n == 0 ? kWellGrey : n == 1 ? kWellGreen : kWellRed);
    };
    beginUpdate();
    for (int d = 1; d <= 9; ++d) {
        int complete = 0;
        for (int b = 0; b < 9; ++b) {
            const int n = count[d - 1][b];
            // complete counts the boxes holding digit d exactly once; when all nine do, its column
            // indicator becomes opaque.
            if (n == 1) ++complete;
            const LabelRef w = LabelRef::well((d - 1) * 9 + b);
            // A box without the digit shows a transparent green pad; one occurrence gives opaque
            // green, and more than one gives opaque dark red.
            if (n == 0) {
                setBackColor(w, kWellGreen);
                setOpaque(w, false);
            } else {
                setOpaque(w, true);
                setBackColor(w, n == 1 ? kWellGreen : kWellDarkRed);
            }
        }
        setOpaque(LabelRef::labelColumn(d - 1), complete == 9);
    }
    for (int d = 1; d <= 9; ++d) {
        for (int r = 0; r < 9; ++r) {
            int n = 0;
            for (int c = 0; c < 9; ++c) n += board_.CellValues[size_t(9 * r + c)] == d;
            squareLook(LabelRef::rowWell((d - 1) * 9 + r), n);
        }
        for (int c = 0; c < 9; ++c) {
            int n = 0;
            for (int r = 0; r < 9; ++r) n += board_.CellValues[size_t(9 * r + c)] == d;
            squareLook(LabelRef::columnWell((d - 1) * 9 + c), n);
        }
    }
    endUpdate();
}

// Returns row and column wells to their created look and makes the pads transparent; the pads'
// back colours are left as they were.
void BoardModel::NeutralWells() {
    beginUpdate();
    for (int i = 0; i < 81; ++i) {
        setOpaque(LabelRef::well(i), false);
        setBackColor(LabelRef::rowWell(i), kWellGrey);
        setForeColor(LabelRef::rowWell(i), kWhite);
        setBackColor(LabelRef::columnWell(i), kWellGrey);
        setForeColor(LabelRef::columnWell(i), kWhite);
    }
    endUpdate();
}

}  // namespace kvr
