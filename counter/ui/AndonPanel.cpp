/*
 * Builds the Andon panel's child widgets once in the constructor, fills their texts from the
 * counter stores, and re-places and re-sizes them whenever the panel's size changes. Value texts
 * go through the LabelUpdater member, handed over by showText or, for resetValues, by showTextNow;
 * when it reports that a label's text changed, fitFont shrinks that label's font if the text no
 * longer fits. relayout takes geometry and designed point sizes from andonLayout and keeps the
 * sizes in valuePoints_ and timestampPoints_, which later fitFont calls read. nameTooLong_
 * records, per input, that the name box was given more text than it holds, until the user edits
 * that box.
 */
#include "counter/ui/AndonPanel.h"

#include <QLabel>
#include <QLineEdit>

#include "counter/core/CounterStores.h"
#include "counter/ui/AndonLayout.h"

namespace counter {

namespace {

// Shown wherever no value exists: at construction, before an input's first sample, and after
// resetValues.
const QString kNone = QStringLiteral("---");
// Row indices into each values_ column, in the same order as headers_ and kValueNames.
constexpr int kTargetRow = 0;
constexpr int kResultsRow = 1;
constexpr int kDiffRow = 2;

// Builds a style-sheet colour, e.g. colour(227, 227, 227) gives "rgb(227, 227, 227)".
QString colour(int r, int g, int b) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(r).arg(g).arg(b);
}
const QString kPanelColour = colour(227, 227, 227);
const QString kTextColour = colour(51, 51, 51);
// Index 0 colours input 0's shape, name box and value labels; index 1 does the same for input 1.
const std::array<QString, 2> kInputColours = {colour(228, 152, 163), colour(152, 160, 228)};

// Plain text only: values and names come from the unit and the settings file.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text,
                  const QString& background) {
    // The label is parented to the panel, so it is deleted with it; its accessible name is taken
    // from the text at creation and its accessible description from the object name.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(text);
    label->setAccessibleDescription(name);
    label->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(background, kTextColour));
    return label;
}

// A point size of 0 or below leaves the font unchanged, which is how andonLayout's 0 keeps the
// default font.
QFont withPoints(QFont font, int points) {
    if (points > 0) font.setPointSize(points);
    return font;
}

}  // namespace

AndonPanel::AndonPanel(QWidget* parent) : QFrame(parent), labels_(this) {
    setObjectName(QStringLiteral("Frame_Andon"));
    setAccessibleName(objectName());
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // The ID selector matches only this frame, so the child labels keep their own style-sheet
    // backgrounds.
    setStyleSheet(QStringLiteral("#Frame_Andon { background-color: %1; }").arg(kPanelColour));
    setMinimumSize(200, 150);

    Label_Timestamp_ = makeLabel(this, QStringLiteral("Label_Timestamp"), kNone, kPanelColour);
    static const char* const kHeaderNames[3] = {"Label_TargetValue", "Label_NowValue",
                                                "Label_Diff"};
    static const char* const kHeaderTexts[3] = {"目標値", "実績", "差異"};
    for (int r = 0; r < 3; ++r) {
        headers_[r] = makeLabel(this, QString::fromLatin1(kHeaderNames[r]),
                                QString::fromUtf8(kHeaderTexts[r]), kPanelColour);
    }
    static const char* const kValueNames[3] = {"Label_TargetValueCh", "Label_NowValueCh",
                                               "Label_DiffCh"};
    // Object names get the input digit appended, e.g. input 1's results label becomes
    // "Label_NowValueCh1" and its name box "Text_Ch1".
    for (int i = 0; i < 2; ++i) {
        const QString digit = QString::number(i);
        // The shape first: the name box is drawn over its upper half.
        Shape_Ch_[i] = new QFrame(this);
        Shape_Ch_[i]->setObjectName(QStringLiteral("Shape_Ch") + digit);
        Shape_Ch_[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: none;").arg(kInputColours[i]));

        Text_Ch_[i] = new QLineEdit(QStringLiteral("入力") + digit, this);
        Text_Ch_[i]->setObjectName(QStringLiteral("Text_Ch") + digit);
        Text_Ch_[i]->setAccessibleName(Text_Ch_[i]->objectName());
        // QLineEdit cuts text set beyond this length, so a longer stored name shows cut;
        // setInputName records that in nameTooLong_ before setting it.
        Text_Ch_[i]->setMaxLength(kInputNameMaxLength);
        Text_Ch_[i]->setAlignment(Qt::AlignCenter);
        Text_Ch_[i]->setFrame(false);
        Text_Ch_[i]->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border: none;")
                                       .arg(kInputColours[i], kTextColour));
        // textEdited fires only on user edits, not on setText, so only typing in the box makes a
        // cut name savable again.
        connect(Text_Ch_[i], &QLineEdit::textEdited, this, [this, i] { nameTooLong_[i] = false; });

        for (int r = 0; r < 3; ++r) {
            values_[i][r] = makeLabel(this, QString::fromLatin1(kValueNames[r]) + digit, kNone,
                                      kInputColours[i]);
        }
    }
    // A value that changed its text may need a smaller font to fit.
    connect(&labels_, &monitor::LabelUpdater::textChanged, this,
            [this](QLabel* label) { fitFont(label); });
    // Places everything for the starting size; resizeEvent repeats this for later sizes.
    relayout();
}

// The target is always shown; results and difference need a non-empty newest time stamp. Example:
// target 120 and results 95 show 120, 95 and -25, the difference being results minus target.
void AndonPanel::refresh(const CounterStores& stores) {
    for (int i = 0; i < 2; ++i) {
        const CTChannelClass& channel = stores.channels[static_cast<std::size_t>(i)];
        const std::int64_t target = stores.targets.getTargetSetting_Current_Target_Value(i);
        showText(values_[i][kTargetRow], QString::number(target));
        // Before the first sample there are no results to compare, rather than a result of 0.
        if (channel.getTimeStamp(0).empty()) {
            showText(values_[i][kResultsRow], kNone);
            showText(values_[i][kDiffRow], kNone);
            continue;
        }
        const std::int64_t results = channel.getResults(0);
        showText(values_[i][kResultsRow], QString::number(results));
        showText(values_[i][kDiffRow], QString::number(results - target));
    }
    // The shared time stamp is input 0's; its bytes are read as Latin-1, with the length passed
    // explicitly.
    const std::string_view stamp = stores.channels[0].getTimeStamp(0);
    showText(Label_Timestamp_,
             stamp.empty()
                 ? kNone
                 : QString::fromLatin1(stamp.data(), static_cast<qsizetype>(stamp.size())));
}

// Only the values and the time stamp are blanked; headers and input names stay.
void AndonPanel::resetValues() {
    for (auto& column : values_) {
        for (QLabel* label : column) showTextNow(label, kNone);
    }
    showTextNow(Label_Timestamp_, kNone);
}

// The flag is set from the full name before setText cuts it; input must be 0 or 1, as it indexes
// the arrays directly.
void AndonPanel::setInputName(int input, const QString& name) {
    nameTooLong_[input] = name.size() > kInputNameMaxLength;
    Text_Ch_[input]->setText(name);
}

QString AndonPanel::inputName(int input) const {
    return Text_Ch_[input]->text();
}

// Withholding a cut name keeps it from overwriting the longer one in the settings.
std::optional<QString> AndonPanel::inputNameToSave(int input) const {
    if (nameTooLong_[input]) return std::nullopt;
    return Text_Ch_[input]->text();
}

void AndonPanel::showText(QLabel* label, const QString& text) {
    labels_.setText(label, text);
}

void AndonPanel::showTextNow(QLabel* label, const QString& text) {
    labels_.setTextNow(label, text);
}

// The designed size, unless the text would not fit: then as large as still fits.
void AndonPanel::fitFont(QLabel* label) {
    // The point size is scaled by room over measured width in integer arithmetic, never below 1.
    // Example: designed 24, room 196 px, text 294 px wide gives 24 * 196 / 294 = 16 points. A
    // designed size of 0 keeps the default font with no shrinking.
    const int designed = label == Label_Timestamp_ ? timestampPoints_ : valuePoints_;
    QFont font = withPoints(label->font(), designed);
    const int room = label->width() - 4;
    if (designed > 0 && room > 0) {
        const int wide = QFontMetrics(font).horizontalAdvance(label->text());
        if (wide > room) font.setPointSize(std::max(1, designed * room / wide));
    }
    label->setFont(font);
}

void AndonPanel::relayout() {
    // The point sizes are stored before the fitFont calls below, which read them.
    const AndonLayout layout = andonLayout(size());
    valuePoints_ = layout.valueFontPoints;
    timestampPoints_ = layout.timestampFontPoints;

    Label_Timestamp_->setGeometry(layout.timestamp);
    fitFont(Label_Timestamp_);
    for (int r = 0; r < 3; ++r) {
        headers_[r]->setGeometry(layout.headers[r]);
        fitFont(headers_[r]);
    }
    for (int i = 0; i < 2; ++i) {
        Shape_Ch_[i]->setGeometry(layout.shapes[i]);
        Text_Ch_[i]->setGeometry(layout.names[i]);
        // The name boxes take the value size directly, without fitFont.
        Text_Ch_[i]->setFont(withPoints(Text_Ch_[i]->font(), valuePoints_));
        for (int r = 0; r < 3; ++r) {
            values_[i][r]->setGeometry(layout.values[i][r]);
            fitFont(values_[i][r]);
        }
    }
}

// The base handler runs first, then everything is placed for the new size().
void AndonPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    relayout();
}

}  // namespace counter
