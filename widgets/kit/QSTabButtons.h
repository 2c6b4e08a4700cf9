#pragma once

#include "widgets/kit/QSRadioButtons.h"
#include "widgets/kit/QSTab.h"

#include <memory>
#include <vector>

namespace vispel {

/// A row of tab buttons that shows one page at a time in a container. The owner keeps the pages and lays them out.
class QSTabButtons : public juce::Component, public QSRadioButtonDelegate, public QSBackgroundElement {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void tabSelected(QSTabButtons*, QSTab* page) = 0;
    };

    void addTab(std::unique_ptr<QSRadioButtons::RadioButton>, float width, float height, float gap, QSTab* page);

    /// Makes the tab's page the container's topmost child, and takes the others out. Tells nobody. An index that no
    /// tab has leaves no page.
    void setSelectedTab(int index);

    void resized() override;

    Delegate* delegate = nullptr;
    juce::Component* container = nullptr;
    bool vertical = false;

private:
    struct TabEntry {
        std::unique_ptr<QSRadioButtons::RadioButton> button;
        QSTab* page;
    };

    void radioClicked(int index) override;

    std::vector<TabEntry> tabs;
};

} // namespace vispel
