/*
 * Polls for the active modal dialog every 100 ms from the event loop and answers it. A dialog
 * holding both login fields is filled with the stored user and password and accepted, and can be
 * photographed first. Any other dialog is recorded and rejected.
 */
#include "tools/demo/ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace demo {

ModalAnswerer::ModalAnswerer(QString user, QString password)
    : user_(std::move(user)), password_(std::move(password)) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::look);
    timer_.start();
}

void ModalAnswerer::look() {
    // Modal widgets that are not dialogs, and hidden dialogs, are left alone until a later poll.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    auto* user = dialog->findChild<QLineEdit*>(QStringLiteral("Text_LoginUser"));
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("Text_LoginPassword"));
    if (user && password) {
        // If saving fails, the path stays pending and the next login dialog is tried again.
        if (!loginShot_.isEmpty() && dialog->grab().save(loginShot_, "PNG")) {
            loginShotTaken_ = loginShot_;
            loginShot_.clear();
        }
        user->setText(user_);
        password->setText(password_);
        ++logins_;
        dialog->accept();
        return;
    }
    QString text = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) text += QStringLiteral(": ") + box->text();
    others_.append(text);
    dialog->reject();
}

}  // namespace demo
