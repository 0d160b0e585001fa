#pragma once

#include "platform/controls/WidgetControl.h"
#include "platform/pictures/TPicture.h"

#include <QWidget>

namespace seven {

// Shows a picture in its box: stretched to fill it, centred, or at its own
// size from the top-left corner. Its own state is the picture and the three
// flags that place it, which Qt has no widget for.
class TImage final : public WidgetControl<QWidget> {
public:
    explicit TImage(QWidget* parent = nullptr);

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    TPicture& Picture() { return m_picture; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    void SetCenter(bool center);
    void SetProportional(bool proportional);

    // Where the picture goes inside the box.
    QRect DestRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetFlag(bool& flag, bool value);

    TPicture m_picture;
    bool m_stretch { false };
    bool m_center { false };
    bool m_proportional { false };
};

}
