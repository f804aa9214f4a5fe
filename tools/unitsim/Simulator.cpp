/*
 * Builds each configured unit with its web pages and command session, then the optional search
 * responder and control port. Every object is parented to the simulator, so they live as long as
 * it does. Units come first because the search responder takes the unit list and the control port
 * takes the (unit, session) targets. The first socket that fails to listen ends start() with false
 * and an error naming it. Objects already created stay alive.
 */
#include "tools/unitsim/Simulator.h"

#include "tools/unitsim/CommandSession.h"
#include "tools/unitsim/ControlPort.h"
#include "tools/unitsim/SearchResponder.h"
#include "tools/unitsim/Unit.h"
#include "tools/unitsim/UnitWeb.h"

namespace unitsim {

Simulator::Simulator(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

bool Simulator::start(QString* error) {
    std::vector<Unit*> units;
    std::vector<ControlPort::Target> targets;
    for (const UnitSpec& setup : options_.units) {
        auto* unit = new Unit(setup, options_.sessionPassword, this);
        const QString where = setup.address.toString();
        auto* web = new UnitWeb(unit, options_, this);
        QString why;
        // The same web port is used for every unit, which works because each unit listens on its
        // own address.
        if (!web->listen(options_.webPort, &why)) {
            *error = QString("web %1:%2: %3").arg(where).arg(options_.webPort).arg(why);
            return false;
        }
        auto* session = new CommandSession(unit, options_, this);
        if (!session->listen(&why)) {
            *error =
                QString("command session %1:%2: %3").arg(where).arg(CommandSession::kPort).arg(why);
            return false;
        }
        unit->log(QString("%1 unit \"%2\" web port %3")
                      .arg(setup.kind == UnitKind::Analog ? "analog" : "counter", setup.name)
                      .arg(options_.webPort));
        // Starting Command plus Adc for analog units, or Stream for counter units, is exactly what
        // Unit::streaming() needs, so these units stream from the start.
        if (options_.has("already-running")) {
            unit->setRunning(Task::Command, true);
            unit->setRunning(unit->kind() == UnitKind::Analog ? Task::Adc : Task::Stream, true);
        }
        units.push_back(unit);
        targets.emplace_back(unit, session);
    }
    if (options_.search) {
        auto* search = new SearchResponder(units, this);
        if (!search->listen(error)) return false;
    }
    if (options_.controlPort != 0) {
        auto* control = new ControlPort(targets, this);
        connect(control, &ControlPort::quitRequested, this, &Simulator::quitRequested);
        if (!control->listen(options_.controlPort, error)) return false;
    }
    return true;
}

}  // namespace unitsim
