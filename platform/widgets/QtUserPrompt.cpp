/*
 * Qt version of the UserPrompt interface. Each method builds a dialog with owner_ as parent, runs
 * it modally with exec, and turns the outcome into the interface's types. The helpers in the
 * anonymous namespace map the interface's icon and button sets onto QMessageBox values and map the
 * pressed button back. A cancel becomes std::nullopt for input, the pickers and login, and
 * PromptAnswer::Cancel for messages. Texts from callers are shown as plain text, never as rich
 * text.
 */
#include "platform/widgets/QtUserPrompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "platform/widgets/WrappedLabel.h"

namespace platform {
namespace {

// PromptIcon::None, and any value outside the listed cases, falls through to QMessageBox::NoIcon.
QMessageBox::Icon toQt(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Critical:
            return QMessageBox::Critical;
        case PromptIcon::Exclamation:
            return QMessageBox::Warning;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A value outside the listed cases falls back to a lone Ok button.
QMessageBox::StandardButtons toQt(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return QMessageBox::Ok;
        case PromptButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case PromptButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// exec returns the standard button that closed the box. Ok, Yes, No and Retry map one to one, and
// every other code, Cancel included, maps to Cancel.
PromptAnswer fromQt(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        case QMessageBox::Retry:
            return PromptAnswer::Retry;
        default:
            return PromptAnswer::Cancel;
    }
}

}  // namespace

PromptAnswer QtUserPrompt::message(const QString& text, const QString& title, PromptIcon icon,
                                   PromptButtons buttons) {
    // Stack object: it lives only for this call, and exec blocks until the user answers.
    QMessageBox box(toQt(icon), title, text, toQt(buttons), owner_);
    // Without PlainText, Qt's automatic detection could render text that looks like markup as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    return fromQt(box.exec());
}

std::optional<QString> QtUserPrompt::input(const QString& text, const QString& title,
                                           const QString& initial) {
    // ok stays false when the dialog is cancelled. An accepted empty text still comes back as an
    // empty value, not as nullopt.
    bool ok = false;
    const QString value =
        QInputDialog::getText(owner_, title, text, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<QString> QtUserPrompt::pickFolder(const QString& description,
                                                bool showNewFolderButton,
                                                const QString& startFolder) {
    QFileDialog dialog(owner_, description, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // ReadOnly is turned on only when the caller asks for no new-folder button; a read-only dialog
    // does not let the user create folders.
    dialog.setOption(QFileDialog::ReadOnly, !showNewFolderButton);
    // The isEmpty test guards constFirst against an empty selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtUserPrompt::openFile(const QString& title, const QString& folder,
                                              const QString& filter) {
    // Qt returns an empty path on cancel, so an empty result maps to nullopt.
    const QString path = QFileDialog::getOpenFileName(owner_, title, folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtUserPrompt::saveFile(const QString& title, const QString& proposedPath,
                                              const QString& filter) {
    // proposedPath seeds the dialog's folder and file name; an empty return means cancel.
    const QString path = QFileDialog::getSaveFileName(owner_, title, proposedPath, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<LoginAnswer> QtUserPrompt::login(const QString& title, const QString& text,
                                               const QString& user) {
    // Every widget and layout below is created with new and owned by this stack dialog, so all of
    // them are destroyed when the call returns.
    QDialog dialog(owner_);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    label->setTextFormat(Qt::PlainText);
    fitWrappedLabel(label, 480);
    layout->addWidget(label);
    auto* form = new QFormLayout;
    auto* userEdit = new QLineEdit(user, &dialog);
    userEdit->setObjectName(QStringLiteral("Text_LoginUser"));
    auto* passwordEdit = new QLineEdit(&dialog);
    passwordEdit->setObjectName(QStringLiteral("Text_LoginPassword"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // addRow reparents the edit boxes into the form's layout; the form itself is adopted by
    // addLayout.
    form->addRow(QStringLiteral("ユーザー名:"), userEdit);
    form->addRow(QStringLiteral("パスワード:"), passwordEdit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The user name comes in prefilled, so focus starts on the password box.
    passwordEdit->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Both texts are read after exec returns, while the dialog still exists.
    return LoginAnswer{userEdit->text(), passwordEdit->text()};
}

}  // namespace platform
