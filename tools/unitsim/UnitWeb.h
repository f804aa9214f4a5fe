/*
 * Declares the per-unit web front end. It holds a non-owning Unit pointer and reads its Options by
 * reference. Its own work schedule and the HttpServer it creates call back into handle().
 */
#pragma once

#include <QObject>
#include <optional>

#include "tools/unitsim/HttpMessage.h"
#include "tools/unitsim/Options.h"
#include "tools/unitsim/PageCharset.h"
#include "tools/unitsim/Unit.h"

namespace unitsim {

class HttpServer;

// The web pages of one unit: routing, the root login, and the task buttons' effects.
class UnitWeb : public QObject {
    Q_OBJECT
  public:
    UnitWeb(Unit* unit, const Options& options, QObject* parent = nullptr);

    bool listen(quint16 port, QString* error);
    std::optional<HttpResponse> handle(const HttpRequest& request);

  private:
    bool authorized(const HttpRequest& request) const;
    void applyForm(const QByteArray& path, const QByteArray& form);
    void click(Task task, bool start);
    HttpResponse htmlResponse(int status, const QString& html) const;

    Unit* unit_;
    // A reference, so the Options must outlive this object. Simulator passes its own member.
    const Options& options_;
    PageCharset charset_;
    // Starts as a copy of options.schedule and changes per unit when the schedule form is saved.
    WorkSchedule schedule_;
    HttpServer* server_;
};

}  // namespace unitsim
