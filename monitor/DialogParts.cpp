/*
 * Builds the small widgets and strings that the monitor settings dialogs share. Each maker creates
 * a child of the given parent, sets its object name so it can be found by name, and sets one or
 * two properties. The key and name helpers join a base name and an index. setGrey and isGrey keep
 * a caption's colour in the widget's own palette, onPress hangs a press callback on a widget, and
 * addSaveAndCancel ends a button row.
 */
#include "monitor/DialogParts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/IniFileMdl.h"

namespace monitor::dialogparts {

namespace {

// isGrey compares the active WindowText colour with this exact value, so setGrey must use it
// unchanged for the two to agree.
const QColor kGrey(150, 150, 150);
const QColor kBlack(0, 0, 0);

// Calls its action on each mouse press of the widget it watches; a child of that widget.
class PressFilter : public QObject {
  public:
    PressFilter(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press is only observed: the base filter's answer is returned, so the widget still
        // receives the press as usual.
        if (event->type() == QEvent::MouseButtonPress) action_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

}  // namespace

void onPress(QWidget* widget, std::function<void()> action) {
    // No pointer is kept; calling this twice on one widget installs two filters, and both actions
    // run on each press.
    new PressFilter(widget, std::move(action));  // owned by the widget
}

QString indexedKey(const char* name, int index) {
    // For example, "Text_LogDataSize_Ch" and 0 give the key "Text_LogDataSize_Ch(0)"; indexedName
    // gives the same without brackets.
    return QLatin1String(name) + u'(' + QString::number(index) + u')';
}

QString indexedName(const char* name, int index) {
    return QLatin1String(name) + QString::number(index);
}

QString channelLabel(int channel) {
    return QStringLiteral("入力") + QString::number(channel);
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit* makeText(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(name);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Plain text, so a caption that holds angle brackets is shown as typed, not parsed as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Off, so a button does not become the default just by taking focus; addSaveAndCancel sets
    // only the save button as default, which keeps Enter tied to saving.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeSectionLabel(QWidget* parent, const QString& section) {
    // Every section label gets this same object name; the section text tells them apart.
    QLabel* label = makeLabel(parent, QStringLiteral("Label_SectionIP"), section);
    label->setAccessibleName(section);
    label->setAccessibleDescription(QStringLiteral("Label_SectionIP"));
    return label;
}

void setGrey(QWidget* widget, bool grey) {
    QPalette palette = widget->palette();
    // All three colour groups are set, so the caption keeps its colour when the window is inactive
    // or the widget is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, grey ? kGrey : kBlack);
        palette.setColor(group, QPalette::ButtonText, grey ? kGrey : kBlack);
        palette.setColor(group, QPalette::Text, grey ? kGrey : kBlack);
    }
    widget->setPalette(palette);
}

bool isGrey(const QWidget* widget) {
    // Reads only the Active WindowText entry, which setGrey sets together with the other roles.
    return widget->palette().color(QPalette::Active, QPalette::WindowText) == kGrey;
}

QPushButton* addSaveAndCancel(QWidget* dialog, QBoxLayout* row) {
    QPushButton* save =
        makeButton(dialog, QStringLiteral("Command_Save"), QStringLiteral("設定を保存"));
    QPushButton* cancel =
        makeButton(dialog, QStringLiteral("Command_Cancel"), QStringLiteral("キャンセル"));
    // Enter saves, Escape cancels (QDialog rejects, which closes it as the button does).
    save->setDefault(true);
    row->addStretch();
    row->addWidget(save);
    row->addWidget(cancel);
    // Only cancel is wired here; save is returned unconnected for the caller to wire to its own
    // handler.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QWidget::close);
    return save;
}

}  // namespace monitor::dialogparts
