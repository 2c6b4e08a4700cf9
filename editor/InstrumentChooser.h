#pragma once

#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/QSList.h"

namespace vispel {

/// The header's instrument button, and the popup of eighteen that it opens. A row's key is the engine's index.
struct InstrumentChooser {
    /// Adds the button to `window`, which is also where the popup opens.
    InstrumentChooser(AssetArchive&, juce::Component& window, QSList::Delegate&);

    QSListButton button;
    QSList list;
};

} // namespace vispel
