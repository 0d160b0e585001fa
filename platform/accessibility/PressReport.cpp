#include "platform/accessibility/PressReport.h"

#include "platform/accessibility/SpokenNotice.h"
#include "platform/forms/VisibilityNotices.h"

#include <QWidget>

#include <algorithm>

namespace seven {

PressReport::PressReport(QWidget& window)
    : QObject(&window)
{
}

PressReport* PressReport::Of(QWidget const& control)
{
    return control.window()->findChild<PressReport*>(QString(), Qt::FindDirectChildrenOnly);
}

void PressReport::NoteCaption(QString const& text)
{
    if (!text.isEmpty())
        m_captions.push_back(text);
}

void PressReport::NoteVisibility(QWidget const& control, bool visible)
{
    QString notice = VisibilityNotices::Of(*control.window()).For(control, visible);
    if (notice.isEmpty())
        return;
    // Shown and hidden again in one press, it is told as it ends up.
    auto const earlier = std::find_if(m_visibility.begin(), m_visibility.end(), [&](auto const& note) { return note.first == &control; });
    if (earlier != m_visibility.end())
        earlier->second = std::move(notice);
    else
        m_visibility.emplace_back(&control, std::move(notice));
}

QString PressReport::Text() const
{
    QStringList sentences;
    if (!m_captions.isEmpty())
        sentences.push_back(m_captions.join(QStringLiteral(", ")));
    for (auto const& note : m_visibility)
        sentences.push_back(note.second);
    return sentences.join(QStringLiteral(". "));
}

void PressReport::Tell()
{
    QString text = Text();
    if (!text.isEmpty())
        SpokenNotice::Of(*static_cast<QWidget*>(parent())).Tell(std::move(text));
}

}
