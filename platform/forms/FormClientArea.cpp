#include "platform/forms/FormClientArea.h"

#include "platform/controls/TControl.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace seven {

FormClientArea::FormClientArea(TControl const& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
}

void FormClientArea::childEvent(QChildEvent* event)
{
    // A control is announced while it is being made, before it has a box.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    else if (event->removed())
        FitToControls();
    QWidget::childEvent(event);
}

bool FormClientArea::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        FitToControls();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FormClientArea::FitToControls()
{
    QRect extent;
    for (auto* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden())
            extent |= control->geometry();
    }
    setMinimumSize(std::max(0, extent.right() + 1), std::max(0, extent.bottom() + 1));
}

void FormClientArea::paintEvent(QPaintEvent* event)
{
    // The colour is looked up at every paint, so a system colour follows the
    // desktop's scheme.
    QColor const fill = m_form.Color().Resolve();
    TControl::NoteDrawnColours({ fill });
    QPainter(this).fillRect(event->rect(), fill);
}

}
