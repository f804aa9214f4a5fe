#pragma once

#include <QObject>

#include "tools/unitsim/Options.h"

namespace unitsim {

// Every simulated unit of one run with its web pages and command session, plus the search
// answers and the optional control port.
class Simulator : public QObject {
    Q_OBJECT
  public:
    Simulator(Options options, QObject* parent = nullptr);

    // Binds every socket; on failure *error names the one that could not listen.
    bool start(QString* error);

  signals:
    void quitRequested();

  private:
    Options options_;
};

}  // namespace unitsim
