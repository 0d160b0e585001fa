#pragma once

#include <QWidget>

namespace seven {

class TControl;

// The surface a window's controls sit on, painted in the window's colour. It
// is as large as its shown controls need, so that the window scrolls when it
// is made smaller: it watches each control's own Qt events, so its size
// follows a control however that control was moved, resized, shown or hidden.
class FormClientArea final : public QWidget {
public:
    FormClientArea(TControl const& form, QWidget* parent);

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToControls();

    TControl const& m_form;
};

}
