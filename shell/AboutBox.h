#pragma once

class QWidget;

namespace shell {

// The modal about box, with the version of this build.
void showAboutBox(QWidget* parent);

}  // namespace shell
