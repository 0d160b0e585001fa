#include "platform/accessibility/PressNarrator.h"

#include "platform/accessibility/PressReport.h"

#include <QWidget>

#include <memory>

namespace seven {

void PressNarrator::PressBegins(QWidget& window)
{
    // The window owns it, as its Qt parent, until the press ends.
    new PressReport(window);
}

void PressNarrator::PressEnds(QWidget& window, bool completed)
{
    // The press that ends is the last one begun.
    auto const reports = window.findChildren<PressReport*>(QString(), Qt::FindDirectChildrenOnly);
    if (reports.isEmpty())
        return;
    std::unique_ptr<PressReport> const report(reports.last());
    if (completed)
        report->Tell();
}

void PressNarrator::CaptionSet(QWidget const& control, QString const& text)
{
    if (auto* report = PressReport::Of(control))
        report->NoteCaption(text);
}

void PressNarrator::VisibilitySet(QWidget const& control, bool visible)
{
    if (auto* report = PressReport::Of(control))
        report->NoteVisibility(control, visible);
}

}
