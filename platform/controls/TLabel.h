#pragma once

#include "platform/controls/WidgetControl.h"

#include <QWidget>

namespace seven {

// An opaque text box: fills its box with its colour, then draws its caption
// from the top-left corner, tabs expanded and "&" underlining the next letter.
// Its own state is the caption, AutoSize and WordWrap: it draws its text
// itself, as a QLabel would not (opaque, clipped, tabs expanded).
class TLabel final : public WidgetControl<QWidget> {
public:
    explicit TLabel(QWidget* parent = nullptr);

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    QString const& Caption() const { return m_caption; }
    void SetCaption(QString caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);

    void Loaded() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void AppearanceChanged() override;

private:
    int TextFlags() const;
    void AdjustBounds();

    QString m_caption;
    bool m_autoSize { true };
    bool m_wordWrap { false };
};

}
