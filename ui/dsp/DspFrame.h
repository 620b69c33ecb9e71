#pragma once

#include <QFrame>

#include <utility>
#include <vector>

class QLabel;

// A building block of the DSP panel: a fixed group of named controls that the
// panel places several times. Every instance owns its controls, whose names
// repeat in every instance, so a control is found through its instance.
class DspFrame : public QFrame {
    Q_OBJECT

public:
    explicit DspFrame(QWidget* parent = nullptr);

    // The instance's own control (or panel or caption) with exactly this
    // name; nullptr when the instance has none. Parts inside a control, such
    // as the text field of a spin box, are not controls of the instance.
    QWidget* component(const QString& name) const;

    // The label that captions control above it, or nullptr; the panel
    // gives it the words of the control's line.
    QLabel* captionOf(const QWidget* control) const;

protected:
    // Each caption label of the form with the control it stands above.
    void setCaptions(std::vector<std::pair<QLabel*, const QWidget*>> captions) {
        m_captions = std::move(captions);
    }

private:
    std::vector<std::pair<QLabel*, const QWidget*>> m_captions;
};
