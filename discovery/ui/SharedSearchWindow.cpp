/*
 * Keeps one process-wide search window in a guarded pointer that clears itself when the window is
 * destroyed. sharedSearchWindow either retargets that window or builds a new one, and
 * openSharedSearchWindow only reads the pointer.
 */
#include "discovery/ui/SharedSearchWindow.h"

#include <QPointer>

namespace discovery {
namespace {

QPointer<Form_SearchedUnits>& shared() {
    static QPointer<Form_SearchedUnits> window;
    return window;
}

}  // namespace

Form_SearchedUnits* sharedSearchWindow(SearchOpener& target, const SearchWindowServices& services) {
    QPointer<Form_SearchedUnits>& window = shared();
    // A window that has been closed waits only for its deferred delete.
    if (window && window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        window->setObjectName(QString());
        // Dropping the pointer makes the next branch build a fresh window instead of retargeting
        // the dying one.
        window = nullptr;
    }
    if (window) {
        window->setTarget(&target);
    } else {
        window = new Form_SearchedUnits(SearchWindowMode::Shared, &target, services);
    }
    return window.data();
}

Form_SearchedUnits* openSharedSearchWindow() {
    return shared().data();
}

}  // namespace discovery
