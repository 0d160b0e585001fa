#pragma once

#include "platform/TControl.h"
#include "platform/TPicture.h"

#include <QWidget>

namespace seven {

// Shows a picture in its box: stretched to fill it, centred, or at its own
// size from the top-left corner.
class TImage final : public QWidget, public TControl {
public:
    explicit TImage(TComponent* owner);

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
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetFlag(bool& flag, bool value);

    TPicture m_picture;
    bool m_stretch { false };
    bool m_center { false };
    bool m_proportional { false };
};

}
