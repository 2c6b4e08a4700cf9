#pragma once

#include "editor/shared/EditorStyles.h"
#include "widgets/kit/QSTooltip.h"

namespace vispel {

/// The tooltip that names a control of the page while the mouse is over it.
class HelpBubble : public QSTooltip {
public:
    struct Help {
        const char* text;
        int width;
    };

    explicit HelpBubble(int height) : bubbleHeight(height) {}

    void setup(AssetArchive& archive) { font = EditorStyles::regularFont(archive, font.getHeight()); }

    void showAbove(juce::Component& target, Help help) {
        constexpr float margin = 10;
        showFor(&target, help.width, bubbleHeight, QSPlacement::above, margin);
        setText(help.text);
    }

private:
    int bubbleHeight;
};

} // namespace vispel
