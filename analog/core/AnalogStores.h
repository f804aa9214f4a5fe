#pragma once

#include "analog/core/KorvexChannelClass.h"

namespace analog {

// The three stores of an analog monitor window: one per input and the combined one.
struct AnalogStores {
    AnalogStores() {
        Ch0.setName(QStringLiteral("Ch0"));
        Ch1.setName(QStringLiteral("Ch1"));
        ChAll.setName(QStringLiteral("ChAll"));
    }

    KorvexChannelClass& channel(int number) { return number == 0 ? Ch0 : Ch1; }

    KorvexChannelClass Ch0;
    KorvexChannelClass Ch1;
    KorvexChannelClass ChAll;
};

}  // namespace analog
