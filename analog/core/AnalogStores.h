#pragma once

#include "analog/core/CombinedChannelStore.h"
#include "analog/core/KorvexChannelClass.h"

namespace analog {

// The three stores of an analog monitor window: one per input and the combined one.
struct AnalogStores {
    AnalogStores() {
        Ch0.setName(QStringLiteral("Ch0"));
        Ch1.setName(QStringLiteral("Ch1"));
    }

    KorvexChannelClass& channel(int number) { return number == 0 ? Ch0 : Ch1; }
    const KorvexChannelClass& channel(int number) const { return number == 0 ? Ch0 : Ch1; }

    // All three, as the history length and a reset concern them alike.
    void updateDataSize(int n) {
        Ch0.updateDataSize(n);
        Ch1.updateDataSize(n);
        ChAll.updateDataSize(n);
    }
    void Class_Initialize() {
        Ch0.Class_Initialize();
        Ch1.Class_Initialize();
        ChAll.Class_Initialize();
    }

    KorvexChannelClass Ch0;
    KorvexChannelClass Ch1;
    CombinedChannelStore ChAll;
};

}  // namespace analog
